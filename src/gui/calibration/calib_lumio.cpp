/*
 * Displays a running multi-point measurement as a grid of values for D, Q and V and stores it into
 * the chosen point on Save. The constructor derives the panel names from the tables below, and the
 * core's tick returns texts addressed by control name, so Timer1Timer needs no knowledge of the
 * layout. run expects the measurement to be started already; starting and stopping it is left to
 * the caller. Every exit goes through done, which ends the polling.
 */
#include "calibration/calib_lumio.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "calibration/dialog_parts.h"
#include "calibration/lumio_run.h"
#include "common/window_polled.h"
#include "unit/session.h"
#include "editor/form_builder.h"

namespace gnx::gui {
namespace {

// Heads and column_panels share the column index, and row_names and row_suffix share the row
// index, so each pair must keep the same order and length.
constexpr const char* column_heads[] = {"Raw value", " Average", "Quality[%]", "Q. Avg[%]", "Samples"};
constexpr const char* row_names[] = {"D", "Q", "V"};
constexpr const char* row_suffix[] = {"d", "q", "v"};
constexpr const char* column_panels[] = {"pnl_raw_", "pnl_avg_", "pnl_q_", "pnl_av_q_", "pnl_n_"};
constexpr int panel_width = 110;

}  // namespace

CalibLumio::CalibLumio(Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName("TCalib_Lumio");
    setWindowTitle("Calibration - Lumio");
    setModal(true);

    auto* box = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    for (int c = 0; c < 5; ++c) {
        auto* head = new QLabel(column_heads[c], this);
        head->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        grid->addWidget(head, 0, c + 1);
    }
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(new QLabel(row_names[r], this), r + 1, 0);
        for (int c = 0; c < 5; ++c) {
            // Row 1 and column 2 give "pnl_q_" + "q" = "pnl_q_q", placed at grid row 2, column 3,
            // because row 0 holds the heads and column 0 the row names.
            const std::string name = std::string(column_panels[c]) + row_suffix[r];
            make_cell(name, this, grid, r + 1, c + 1)->setMinimumWidth(panel_width);
        }
    }
    auto* total = new QLabel("Total Samples", this);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label spans grid columns 3 and 4, which leaves column 5 for the total, right below the
    // sample counts.
    grid->addWidget(total, 4, 3, 1, 2);
    make_cell("pnl_total_smp", this, grid, 4, 5)->setMinimumWidth(panel_width);
    box->addLayout(grid);
    add_subject_line(this, box);

    connect(add_save_abort_row(this, box), &QPushButton::clicked, this, &CalibLumio::cmd_okClick);

    timer_ = make_poll_timer(this, lumio_tick_ms);
    connect(timer_, &QTimer::timeout, this, &CalibLumio::Timer1Timer);
    ui_.index(this);
}

void CalibLumio::prepare(int point)
{
    for (const std::string& panel : lumio_cleared_panels()) ui_.set_text(panel, {});
    // Kept until Save, when cmd_okClick stores the run into this point.
    calib_pt_idx_ = point;
    ui_.enable("cmd_ok", false);
    // The title is set afresh before show_subject appends to it; otherwise the subjects of
    // successive runs would pile up in the title.
    setWindowTitle("Calibration - Lumio");
    show_subject(this, subject_);
}

int CalibLumio::run(int point)
{
    prepare(point);
    timer_->start();
    return exec();
}

void CalibLumio::Timer1Timer()
{
    DeviceContext ctx = session_.device();
    const LumioTick tick = lumio_tick(ctx, busy_, isVisible(), session_.DecimalSeparator);
    switch (tick.result) {
    case LumioTick::Result::skipped: return;
    case LumioTick::Result::lost:
    // A sensor error ends this dialog just as a lost connection does, whereas CalibFull stays open
    // and shows a label.
    case LumioTick::Result::sensor_error: reject(); return;
    case LumioTick::Result::shown: break;
    }
    for (const PanelText& p : tick.panels) ui_.set_text(p.control, qs(p.text));
    // Follows each shown tick, so Save can also be switched off again during a run.
    ui_.enable("cmd_ok", tick.save_enabled);
    announce_poll(this);
}

void CalibLumio::cmd_okClick()
{
    store_lumio_point(session_.image, calib_pt_idx_);
    accept();
}

void CalibLumio::done(int result)
{
    timer_->stop();
    // The tick is handed this dialog's own flag rather than the session's; both are cleared so
    // that the next run starts with neither set.
    busy_ = false;
    session_.PollBusy = false;
    QDialog::done(result);
}

}  // namespace gnx::gui
