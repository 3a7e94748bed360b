#include "online/brontis_online.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "model/live_registers.h"
#include "editor/form_builder.h"

namespace gnx::gui {
namespace {

constexpr FormRow value_rows[] = {
    {{"label4:Messwert", "pnl_main", "lbl_unit:[t/h]"}},
    {{"lbl_total:Totalisator", "pnl_total", "lbl_unit_total:[t]", "BitBtn2:R"}},
};

// Columns: row caption, raw value, relative density with its unit, quality
// with its unit, calibrated value. The temperature row reuses them for the
// temperature with its unit and the noise.
constexpr FormRow channel_rows[] = {
    {{"", "Label1:Rohwert", "", "", "lbl_quality:Quality", "", "lbl_calib:Kalibriert"}},
    {{"lbl_dens:Dichte", "pnl_raw_1", "pnl_rel_d", ":[%]", "pnl_q_1", ":[%]", "pnl_calib_1"}},
    {{"lbl_volume:Durchsatz", "pnl_raw_2", "", "", "pnl_q_2", "Label10:[%]"}},
    {{"lbl_speed:Geschwindigkeit", "pnl_raw_3", "", "", "pnl_q_3", ":[%]", "pnl_calib_3"}},
    {{"label3:Temperatur", "pnl_temp", ":[°C]", "lbl_noise:N", "pnl_noise"}},
};

// The sensor's indications share one spot; the status codes of its
// channels follow, then the factors.
constexpr FormRow indication_rows[] = {
    {{"lbl_err_1:Sensorfehler|lbl_err_p:Prozessindik.", "lbl_err_s:S:", "lbl_err_d:D:", "lbl_err_v:V:", "lbl_err_q:Q:",
      "lbl_err_r:R:", "lbl_err_x:X:"}},
    {{"lbl_kx:kx", "lbl_kd:kd", "lbl_ke:ke", "lbl_temp_off:temp_off"}},
};

double float_of(const DeviceImage& image, int index) { return image.pair_float(index, Block::ident); }

}  // namespace

BrontisOnline::BrontisOnline(Session& session, DataLogger& logger, QWidget* parent)
    : OnlineWindowBase(session, logger, OnlineWindow::density_velocity, parent)
{
    setObjectName(QStringLiteral("TBrontis_Online"));
    auto* content = new QWidget(this);
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(12);
    std::vector<QGridLayout*> grids;
    for (std::span<const FormRow> part : {std::span<const FormRow>(value_rows), std::span<const FormRow>(channel_rows),
                                          std::span<const FormRow>(indication_rows)}) {
        auto* w = new QWidget(content);
        grids.push_back(make_grid(part, w));
        grids.back()->setContentsMargins(0, 0, 0, 0);
        box->addWidget(w);
    }
    grids.pop_back();  // the indications keep their own first column
    align_first_columns(grids);

    finish(content, {
                        {"label4", [](const MainWindowFacts& m) { return unit_text(m.flow_unit); }, measured_value},
                        {"lbl_dens", [](const MainWindowFacts&) { return QStringLiteral("g/l"); },
                         [](const DeviceImage& image) { return float_of(image, live::density_calibrated); }},
                        {"lbl_speed", [](const MainWindowFacts&) { return QStringLiteral("m/s"); },
                         [](const DeviceImage& image) { return float_of(image, live::velocity_calibrated); }},
                    });
}

}  // namespace gnx::gui
