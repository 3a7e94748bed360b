#include "calibration/calib_out.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "calibration/dialog_parts.h"
#include "calibration/output_trim.h"
#include "common/captions_apply.h"
#include "editor/form_builder.h"
#include "texts/captions.h"

namespace gnx::gui {
namespace {

constexpr int tick_every = 205;

}  // namespace

CalibOut::CalibOut(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCalib_Out");
    setWindowTitle("Ausgang kalibrieren");
    setModal(true);

    auto* box = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(make_cell("cmd_calout_dn:<", this, nullptr, 0, 0));
    track_ = new QSlider(Qt::Horizontal, this);
    track_->setObjectName("trk_cal_out");
    track_->setRange(1, 4095);
    track_->setTickInterval(tick_every);
    track_->setTickPosition(QSlider::TicksBelow);
    track_->setValue(1);
    // The keys move it as the buttons do: an arrow one count, Page Up/Down ten.
    track_->setSingleStep(1);
    track_->setPageStep(10);
    track_->setFocusPolicy(Qt::StrongFocus);
    track_->setMinimumWidth(420);
    row->addWidget(track_, 1);
    row->addWidget(make_cell("cmd_calout_up:>", this, nullptr, 0, 0));
    box->addLayout(row);

    // The setting the unit holds: hidden as on the unit's own form; the
    // number beside it is the track bar's position for the eye.
    auto* values = new QHBoxLayout;
    auto* raw = make_cell("pnl_raw", this, nullptr, 0, 0);
    raw->setVisible(false);
    values->addWidget(raw);
    auto* position = new QLabel(this);
    position->setObjectName("lbl_trk_position");
    position->setAlignment(Qt::AlignCenter);
    values->addWidget(position, 1);
    box->addLayout(values);
    add_subject_line(this, box);

    QPushButton* ok = add_save_abort_row(this, box);
    ok->setDefault(true);

    ui_.index(this);
    // Queued: a burst of moves ends in one send of the newest position.
    connect(track_, &QSlider::valueChanged, this, &CalibOut::scr_outChange, Qt::QueuedConnection);
    connect(track_, &QSlider::valueChanged, position, [position](int v) { position->setNum(v); });
    connect(ui_.button("cmd_calout_dn"), &QPushButton::clicked, this, &CalibOut::cmd_calout_dnClick);
    connect(ui_.button("cmd_calout_up"), &QPushButton::clicked, this, &CalibOut::cmd_calout_upClick);
    connect(ok, &QPushButton::clicked, this, [this] {
        scr_outChange();  // a move still waiting goes out before the setting is kept
        if (trim_) accept();
    });
}

void CalibOut::apply_language_calib_out(int language)
{
    if (!valid_language_index(language)) return;
    apply_captions_to(this, calib_out_captions(static_cast<Language>(language)));
}

void CalibOut::prepare(OutputTrim& trim, int language)
{
    apply_language_calib_out(language);
    trim_ = nullptr;  // placing the track bar sends nothing
    track_->setValue(trim.start_position());
    trim_ = &trim;
    ui_.label("lbl_trk_position")->setNum(track_->value());
    show_sent();
    show_subject(this, subject_);
    track_->setFocus();
}

int CalibOut::run(OutputTrim& trim, int language)
{
    prepare(trim, language);
    return exec();
}

void CalibOut::scr_outChange()
{
    if (!trim_) return;
    if (!trim_->request(track_->value())) {
        reject();
        return;
    }
    show_sent();
}

void CalibOut::show_sent()
{
    if (trim_) ui_.set_text("pnl_raw", QString::number(trim_->acknowledged()));
}

void CalibOut::cmd_calout_dnClick()
{
    if (track_->value() > track_->minimum()) track_->setValue(track_->value() - 1);
}

void CalibOut::cmd_calout_upClick()
{
    if (track_->value() < track_->maximum()) track_->setValue(track_->value() + 1);
}

void CalibOut::done(int result)
{
    trim_ = nullptr;  // moves still queued send nothing once the dialog has ended
    QDialog::done(result);
}

}  // namespace gnx::gui
