/*
 * Shows the live reading of one calibration point and stores it on Save. run prepares the
 * controls, starts the timer and enters the modal loop, in which each timeout calls Timer1Timer.
 * That asks the core for one capture tick and either leaves the display alone, ends the dialog or
 * shows the new value. Save and abort both end in done, which stops the timer and releases the
 * session's busy flag.
 */
#include "calibration/calib_full.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "calibration/dialog_parts.h"
#include "common/captions_apply.h"
#include "common/window_polled.h"
#include "unit/session.h"
#include "editor/form_builder.h"
#include "texts/captions.h"

namespace gnx::gui {

CalibFull::CalibFull(Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName("TCalib_Full");
    setWindowTitle("Calib Full");
    setModal(true);

    auto* box = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    make_cell("lbl_qmax:Rohwert", this, grid, 0, 0);
    auto* value = static_cast<QLabel*>(make_cell("pnl_qmax", this, grid, 0, 1));
    value->setMinimumWidth(160);
    auto* error = static_cast<QLabel*>(make_cell("lbl_sens_err:Sensorfehler!", this, grid, 1, 1));
    QFont bold = error->font();
    bold.setBold(true);
    error->setFont(bold);
    QPalette red = error->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    error->setPalette(red);
    grid->setColumnStretch(1, 1);
    box->addLayout(grid);
    add_subject_line(this, box);

    connect(add_save_abort_row(this, box), &QPushButton::clicked, this, &CalibFull::cmd_okClick);
    setMinimumWidth(340);

    timer_ = make_poll_timer(this, capture_tick_ms);
    connect(timer_, &QTimer::timeout, this, &CalibFull::Timer1Timer);
    // Indexed once the named cells and buttons exist, because the other methods reach them by name
    // through ui_.
    ui_.index(this);
}

void CalibFull::apply_language_calib_full(int language)
{
    if (!valid_language_index(language)) return;
    apply_captions_to(this, calib_full_captions(static_cast<Language>(language)));
}

void CalibFull::prepare(const CapturePoint& point, int language)
{
    point_ = point;
    ui_.enable("cmd_ok", false);
    ui_.set_text("pnl_qmax", {});
    ui_.show("lbl_sens_err", false);
    apply_language_calib_full(language);
    // Comes after the captions, since show_subject appends the subject to the window title it
    // finds.
    show_subject(this, subject_);
}

int CalibFull::run(const CapturePoint& point, int language)
{
    prepare(point, language);
    timer_->start();
    // The modal event loop is what delivers the timeouts; run returns only once the dialog has
    // ended.
    return exec();
}

void CalibFull::Timer1Timer()
{
    DeviceContext ctx = session_.device();
    const CaptureTick tick = capture_tick(ctx, session_.PollBusy, isVisible(), point_, session_.DecimalSeparator);
    switch (tick.result) {
    // A skipped tick leaves the last value, the error label and the state of Save as they were.
    case CaptureTick::Result::skipped: return;
    case CaptureTick::Result::lost: reject(); return;
    case CaptureTick::Result::shown: break;
    }
    ui_.set_text("pnl_qmax", qs(tick.value));
    // Save was switched off in prepare, so it becomes available only after a first reading has
    // been shown, and a sensor error does not switch it off again.
    ui_.enable("cmd_ok", true);
    ui_.show("lbl_sens_err", tick.sensor_error);
    announce_poll(this);
}

void CalibFull::cmd_okClick()
{
    // done stops the timer a second time through accept, which has no effect on a stopped timer.
    timer_->stop();
    store_capture(session_.image, point_);
    accept();
}

void CalibFull::done(int result)
{
    timer_->stop();
    // The flag belongs to the session, not to this dialog, so a value left set would outlast it.
    session_.PollBusy = false;
    QDialog::done(result);
}

}  // namespace gnx::gui
