#include "online/qtr_online3.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "editor/form_builder.h"

namespace gnx::gui {
namespace {

// The values of the unit.
constexpr FormRow value_rows[] = {
    {{"Label4:Messwert", "pnl_main", "lbl_unit:[t/h]"}},
    {{"lbl_total:Totalisator", "pnl_total", "lbl_unit_total:[t]", "BitBtn2:R"}},
    {{"lbl_raw_avg:Rohwert(Mittelw.)", "pnl_raw_avg"}},
    {{"lbl_speed_raw:Geschwindigkeit(roh)", "pnl_speed_raw"}},
};

// Columns: row caption, sensors 1..4, unit. The indications of a sensor
// share one cell under its column and are shown one at a time; its status
// text sits below them.
constexpr FormRow sensor_rows[] = {
    {{"", "lbl_sens_1:Sensor 1", "lbl_sens_2:Sensor 2", "lbl_sens_3:Sensor 3", "lbl_sens_4:Sensor 4"}},
    {{"Label1:Rohwert", "pnl_raw_1", "pnl_raw_2", "pnl_raw_3", "pnl_raw_4"}},
    {{"Label5:Rohwert (gefiltert)", "pnl_raw_filt_1", "pnl_raw_filt_2", "pnl_raw_filt_3"}},
    {{"Label3:Temperatur", "pnl_temp_1", "pnl_temp_2", "pnl_temp_3", "pnl_temp_4", "Label2:[°C]"}},
    {{"lbl_noise:Noise", "pnl_noise_1", "pnl_noise_2", "pnl_noise_3"}},
    {{"", "lbl_err_1:Sensorfehler|lbl_temp_1:Temperatur|lbl_proc_1:Prozessindik.",
      "lbl_err_2:Sensorfehler|lbl_temp_2:Temperatur|lbl_proc_2:Prozessindik.",
      "lbl_err_3:Sensorfehler|lbl_temp_3:Temperatur|lbl_proc_3:Prozessindik.",
      "lbl_err_4:Sensorfehler|lbl_proc_4:Prozessindik."}},
    {{"", "lbl_espec_1:OK", "lbl_espec_2:OK", "lbl_espec_3:OK", "lbl_espec_4:OK"}},
};

// The A/C group: value with its unit, and the state below them.
constexpr FormRow ac_rows[] = {
    {{"pnl_ac", "lbl_ac_unit:[t/h]"}},
    {{"pnl_ac_stat"}},
};

}  // namespace

QtrOnline3::QtrOnline3(Session& session, DataLogger& logger, QWidget* parent)
    : OnlineWindowBase(session, logger, OnlineWindow::multi_sensor, parent)
{
    setObjectName(QStringLiteral("TQTR_Online3"));
    auto* content = new QWidget(this);
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->setSpacing(24);
    auto* values = new QWidget(content);
    QGridLayout* value_grid = make_grid(value_rows, values);
    value_grid->setContentsMargins(0, 0, 0, 0);
    top->addWidget(values, 0, Qt::AlignTop);
    QGroupBox* ac = make_group("grp_ac:A/C", ac_rows, content);
    top->addWidget(ac, 0, Qt::AlignTop);
    top->addStretch(1);
    box->addLayout(top);

    // The state spans the group; the longest state fits without the group
    // growing at a tick.
    auto* ac_grid = qobject_cast<QGridLayout*>(ac->layout());
    auto* state = ac->findChild<QLabel*>(QStringLiteral("pnl_ac_stat"));
    ac_grid->removeWidget(state);
    ac_grid->addWidget(state, 1, 0, 1, 2);
    state->setMinimumWidth(state->fontMetrics().horizontalAdvance(QStringLiteral("Suspended - Digital In  ")) + 8);
    state->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* sensors = new QWidget(content);
    QGridLayout* sensor_grid = make_grid(sensor_rows, sensors);
    sensor_grid->setContentsMargins(0, 0, 0, 0);
    box->addWidget(sensors);
    align_first_columns({value_grid, sensor_grid});

    finish(content, {{"Label4", [](const MainWindowFacts& m) { return unit_text(m.flow_unit); }, measured_value}});
}

}  // namespace gnx::gui
