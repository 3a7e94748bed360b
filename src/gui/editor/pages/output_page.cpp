/*
 * Builds the analog output tab: a grid with the limits, the alarm settings and the end points of
 * the range, then one group for each of the three outputs. The grid has fixed names, while the
 * groups are generated from numbered patterns.
 */
#include <QBoxLayout>
#include <QGroupBox>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"

namespace gnx::gui {
namespace {

// In the last two rows the velocity and temperature fields are alternatives in one cell, and they
// share the unit label beside it.
constexpr FormRow rows[] = {
    {{"lbl_3_1:4.1 MIN-Begrenzung", "txt_aout_min", "Label35:[mA]"}},
    {{"lbl_3_2:4.2 MAX-Begrenzung", "txt_aout_max", "Label37:[mA]"}},
    {{"lbl_3_3:4.3 Alarmwert", "txt_aout_alarm", "Label39:[mA]"}},
    {{"lbl_aout_al_mode:4.4 Alarmmodus", "cmb_aout_al_mode"}},
    {{"lbl_3_4:4.5 Geschwindigkeit 4mA", "txt_vel_r0|txt_temp_r0", "Label4:[m/s]"}},
    {{"lbl_3_5:4.6 Geschwindigkeit 20mA", "txt_vel_r100|txt_temp_r100", "Label6:[m/s]"}},
};

}  // namespace

void build_output_page(QTabWidget* editor)
{
    QBoxLayout* box = nullptr;
    QWidget* content = make_content(&box);
    auto* part = new QWidget;
    make_grid(rows, part);
    box->addWidget(part);
    // One group per analog output: its quantity and the trimmed converter
    // values of its 4 mA and 20 mA points.
    for (int g = 1; g <= 3; ++g) {
        Rows group;
        // Name and caption are both numbered: g = 2 gives lbl_aout_fun_2 with the caption 4.2.1.
        // limit_output_functions looks up cmb_aout_fun1 to cmb_aout_fun3, so its loop and this one
        // must cover the same numbers.
        group.add({"lbl_aout_fun_#:4.#.1 Ausgangswert", "cmb_aout_fun#"}, g);
        group.add({"lbl_3_7_#:4.#.2 Kalibrierung 4mA", "pgb_aout_4ma_#", "cmd_calib_4ma_#:Kalibrieren 4mA"}, g);
        group.add({"lbl_3_8_#:4.#.3 Kalibrierung 20mA", "pgb_aout_20ma_#", "cmd_calib_20ma_#:Kalibrieren 20mA"}, g);
        const std::string title = "grp_aout_" + std::to_string(g) + ":Analogausgang " + std::to_string(g);
        box->addWidget(make_group(title, group.rows()));
    }
    box->addStretch(1);
    add_page(editor, "TabSheet3:Ausgang", content, true);
}

}  // namespace gnx::gui
