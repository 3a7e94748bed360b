/*
 * Turns the sensor type, the firmware and some registers into show, enable and text calls on the
 * form state. Control enters at lay_out, which settles the rows common to the types, then has the
 * type mapped to a column whose table entries pick the further steps, and ends with the status
 * page. Several steps touch the same control and the last one wins, so their order matters. Some
 * decisions read the form instead of the image, so those controls must hold current values
 * beforehand. The image is written in one case, the forced calibration mode.
 */
#include "form/form_layout.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/register_names.h"

namespace gnx {
namespace {

using Names = std::initializer_list<std::string_view>;

void show_all(FormState& ui, Names names, bool visible)
{
    for (std::string_view n : names) ui.show(n, visible);
}
void enable_all(FormState& ui, Names names, bool enabled)
{
    for (std::string_view n : names) ui.enable(n, enabled);
}

// Columns of the sensor-type decision table; codes outside 1..12 are laid
// out as type 0.
enum Column { c0, c1, c2_8_11, c3, c4, c5_6, c7, c12, column_count };

// Every code yields a valid index into both tables: 9 gives c2_8_11, 6 gives c5_6, while 0, -1 and
// 13 all give c0.
Column column_of(int type)
{
    switch (type) {
    case 1: return c1;
    case 2:
    case 8:
    case 9:
    case 10:
    case 11: return c2_8_11;
    case 3: return c3;
    case 4: return c4;
    case 5:
    case 6: return c5_6;
    case 7: return c7;
    case 12: return c12;
    default: return c0;
    }
}

// A cell: shown, hidden, left as it is, shown from a firmware on, or shown
// when the Quenta temperature condition holds.
enum Cell : char { H, V, K, V633, V634, Q };

// The cells stand in the order of Column. A new column needs a cell in every row, because a
// trailing cell left out is zero, which is H, and would hide the controls without any error.
struct VisibilityRow {
    Names controls;
    Cell cells[column_count];
};

// Example: type 12 takes the last column, so at firmware 633 cmb_unit_aflow is shown and
// cmb_dsp_mult is hidden, and from 634 on both are shown. Type 5 leaves the K rows exactly as an
// earlier layout set them.
const VisibilityRow visibility_rows[] = {
    //                                                                 c0  c1  c2  c3    c4  c5_6 c7  c12
    {{"cmb_unit_aflow"},                                               {H,  H,  H,  H,    H,  H,   H,  V}},
    {{"cmb_dsp_mult", "lbl_dsp_mult"},                                 {H,  H,  H,  H,    H,  H,   H,  V634}},
    {{"txt_unit_p"},                                                   {V,  V,  H,  H,    H,  V,   V,  H}},
    {{"txt_unit_l"},                                                   {H,  H,  V,  H,    V,  H,   H,  H}},
    {{"cmb_unit_sp"},                                                  {H,  H,  H,  V,    H,  H,   H,  H}},
    {{"lbl_1_3"},                                                      {V,  V,  Q,  H,    H,  V,   V,  V}},
    {{"cmb_unit_temp"},                                                {H,  H,  Q,  H,    H,  H,   H,  H}},
    {{"cmb_imp_p"},                                                    {V,  V,  H,  H,    H,  V,   V,  V}},
    {{"tab_din"},                                                      {V,  V,  H,  H,    H,  H,   H,  H}},
    {{"tab_calib_sep"},                                                {V,  V,  V,  V,    V,  H,   V,  V}},
    {{"tab_calib_Brontis"},                                            {H,  H,  H,  H,    H,  V,   H,  H}},
    {{"m3_lbl_4_2", "txt_cal_filt3", "m3_lbl_4_3", "cmb_cal_pts3", "PageControl2"},
                                                                       {V,  V,  V,  V633, V,  K,   V,  V}},
    {{"grp_rop_comp"},                                                 {V,  H,  H,  H,    H,  V,   H,  H}},
    {{"tab_autocalib"},                                                {V,  V,  H,  H,    H,  H,   H,  H}},
    {{"tab_sens_stat_std"},                                            {V,  V,  V,  V,    V,  H,   V,  V}},
    {{"tab_sens_stat_brontis"},                                        {H,  H,  H,  H,    H,  V,   H,  H}},
    {{"grp_sens_2"},                                                   {V,  V,  V,  V633, V,  K,   H,  V}},
    {{"grp_sens_3"},                                                   {V,  V,  V,  V633, H,  K,   H,  V}},
};

// The rest of the decision table, per column.
enum class CalibTabs : char { by_mode, by_mode_from_633, common, keep, common_mode1 };
// The first flag enables the first sensor's box, the next four show rows, and method swaps those
// rows for the Brontis method box, overruling some of the others. A value-initialized SensorRows
// has every flag false.
struct SensorRows {
    bool enable1, row2, row3, mode, total, method;
};
struct ColumnRules {
    bool pulse_box1, low_flow;
    CalibTabs calib_tabs;
    SensorRows sensor_rows;
    bool sensor_rows_from_633;  // below 6.33 all six flags are false
    Cell direction;
    Cell area_unit, area;
    bool correction_by_box;     // velocity units when cmb_cin_corr shows item 2
};

// Matched to Column by position alone; the labels in front of the rows are comments, so a row
// inserted out of order would shift the rules of all columns after it.
constexpr ColumnRules column_rules[column_count] = {
    /* c0    */ {true, true, CalibTabs::by_mode, {1, 1, 1, 1, 1, 0}, false, H, H, H, true},
    /* c1    */ {true, true, CalibTabs::by_mode, {1, 1, 1, 1, 1, 0}, false, H, H, H, true},
    /* c2    */ {false, false, CalibTabs::by_mode, {1, 1, 1, 1, 0, 0}, false, H, H, H, true},
    /* c3    */ {false, false, CalibTabs::by_mode_from_633, {1, 1, 1, 1, 0, 0}, true, V633, V633, H, false},
    /* c4    */ {false, false, CalibTabs::common, {0, 1, 0, 0, 0, 0}, false, H, H, H, false},
    /* c5_6  */ {true, true, CalibTabs::keep, {0, 0, 1, 1, 1, 1}, false, H, H, H, false},
    /* c7    */ {true, true, CalibTabs::common_mode1, {0, 0, 0, 0, 1, 0}, false, H, H, H, false},
    /* c12   */ {true, false, CalibTabs::by_mode, {1, 1, 1, 1, 1, 0}, false, V, V, V, false},
};

// K gives false here just like H, so "leave as it is" has to be filtered out before the call, as
// apply_cell does. The direction and area cells of column_rules come here directly and therefore
// must not be K.
bool cell_shows(Cell c, const DeviceImage& image)
{
    const int f = image.firmware_version();
    switch (c) {
    case V: return true;
    case V633: return f >= 633;
    case V634: return f >= 634;
    case Q: return image.is_quenta3(true);
    default: return false;
    }
}

void apply_cell(FormState& ui, Names controls, Cell c, const DeviceImage& image)
{
    if (c == K) return;
    show_all(ui, controls, cell_shows(c, image));
}

// The unit and the area are separate because type 3 from 633 on shows the calibration unit but no
// area, whereas type 12 shows both.
void layout_area_rows(FormState& ui, bool unit, bool area)
{
    show_all(ui, {"lbl_cal_unit", "cmb_cal_unit"}, unit);
    show_all(ui, {"lbl_gauge", "lbl_gauge_unit", "txt_gauge"}, area);
}

// Each flag governs one group of controls for all three sensors, and every group is set on each
// call, so nothing remains from the type shown before. For sensor 2, temp covers chk_s2_0200 and
// chk_s2_0400, and flags covers the other five boxes, such as chk_s2_0020.
void layout_status_flags(FormState& ui, bool temp, bool flags, bool quenta, bool status)
{
    for (const char* n : {"1", "2", "3"}) {
        const std::string s(n);
        for (const std::string& name : {"lbl_srvc_t" + s, "pnl_s" + s + "_temp", "lbl_srvc_t" + s + "_unit", "chk_s" + s + "_0200",
                                        "chk_s" + s + "_0400"})
            ui.show(name, temp);
        for (const char* mask : {"0002", "0020", "0040", "0080", "0100"}) ui.show("chk_s" + s + "_" + mask, flags);
        ui.show("lbl_htype_" + s, quenta);
        ui.show("txt_htype_" + s, quenta);
        for (const char* row : {"maxt_", "sysst_", "errwd_"}) {
            ui.show("lbl_" + std::string(row) + s, status);
            ui.show("txt_" + std::string(row) + s, status);
            // Of the three status rows, this is the one that also has a unit label.
            if (std::string(row) == "maxt_") ui.show("lbl_maxt_" + s + "_unit", status);
        }
    }
    show_all(ui, {"lbl_quenta_buf", "txt_quenta_buff", "lbl_quenta_flim", "txt_quenta_flim", "lbl_quenta_lim_unit", "lbl_quenta_smp"},
             quenta);
}

// The fall rows and the point-count rows exclude each other: fall shows the first group and hides
// the second.
void layout_brontis_rows(FormState& ui, bool q, bool fall, bool density)
{
    show_all(ui, {"txt_q_limit", "lbl_q_lim_u", "lbl_q_limit"}, q);
    show_all(ui, {"lbl_brontis_fall", "txt_brontis_fall", "lbl_brontis_fall_u", "txt_fix_speed", "lbl_fix_speed_u"}, fall);
    show_all(ui, {"lbl_brontis_pts", "cmb_brontis_pts", "cmd_brontis_full"}, !fall);
    show_all(ui, {"lbl_exp_d100", "txt_exp_d100", "lbl_exp_d100_unit", "lbl_unit_factor", "txt_unit_factor", "lbl_unit_fact_unit"},
             density);
}

const Names output_function_controls = {"lbl_aout_fun_1", "lbl_aout_fun_2", "lbl_aout_fun_3",
                                            "cmb_aout_fun1",  "cmb_aout_fun2",  "cmb_aout_fun3"};

// The first matching case wins, so a unit that meets the first condition gets velocity ranges even
// if the Quenta condition holds too. Both kinds of range share the labels lbl_3_4 and lbl_3_5,
// which is why each case states the visibility of both sets of text fields. layout_facts reads
// lbl_3_5, so the menu numbers depend on the outcome.
void layout_output_ranges(FormState& ui, const DeviceImage& image, bool brontis)
{
    if (brontis || image.zelvo_from_635()) {
        show_all(ui, {"lbl_3_4", "txt_vel_r0", "Label4", "lbl_3_5", "txt_vel_r100", "Label6"}, true);
        ui.set_text("Label4", "[m/s]");
        ui.set_text("Label6", "[m/s]");
        show_all(ui, output_function_controls, true);
        show_all(ui, {"txt_temp_r0", "txt_temp_r100"}, false);
    } else if (image.is_quenta3(true)) {
        show_all(ui, {"lbl_3_4", "Label4", "lbl_3_5", "Label6", "txt_temp_r0", "txt_temp_r100"}, true);
        // Taken from what the box shows and not from a register, so cmb_unit_temp must have its
        // selection before the layout runs.
        const std::string unit = "[" + ui.text("cmb_unit_temp") + "]";
        ui.set_text("Label4", unit);
        ui.set_text("Label6", unit);
        show_all(ui, {"txt_vel_r0", "txt_vel_r100"}, false);
        show_all(ui, output_function_controls, false);
    } else {
        show_all(ui, {"lbl_3_4", "txt_vel_r0", "Label4", "lbl_3_5", "txt_vel_r100", "Label6", "txt_temp_r0", "txt_temp_r100"},
                 false);
        show_all(ui, output_function_controls, false);
    }
}

// Works in two passes: the flags set each row, then the method flag decides between the Brontis
// method box and the first sensor's row.
void layout_system_sensor_rows(FormState& ui, const SensorRows& r)
{
    ui.enable("cmb_sens_avg_1", r.enable1);
    show_all(ui, {"lbl_7_2_2", "cmb_sens_avg_2"}, r.row2);
    show_all(ui, {"lbl_7_2_3", "cmb_sens_avg_3"}, r.row3);
    show_all(ui, {"lbl_7_2_4", "cmb_cal_mode"}, r.mode);
    show_all(ui, {"lbl_7_3_2", "cmb_dsp_total"}, r.total);
    // Has to follow the row calls above, because it hides part of what they showed. Types 5 and 6
    // have row3 and mode set, yet end with cmb_sens_avg_3 and cmb_cal_mode hidden; lbl_7_2_3 and
    // the total row stay visible.
    if (r.method) {
        ui.show("cmb_brontis_calib", true);
        show_all(ui, {"cmb_cal_mode", "lbl_7_2_4", "cmb_sens_avg_3", "lbl_7_2_1", "cmb_sens_avg_1"}, false);
    } else {
        ui.show("cmb_brontis_calib", false);
        show_all(ui, {"lbl_7_2_1", "cmb_sens_avg_1"}, true);
    }
}

// Shows either the three per-sensor tabs or the common one, never both. layout_facts reads
// TabSheet6, so the menu numbers follow this choice.
void layout_calib_tabs(FormState& ui, bool single)
{
    show_all(ui, {"TabSheet8", "TabSheet9", "TabSheet10"}, single);
    ui.show("TabSheet6", !single);
}

void layout_direction_rows(FormState& ui, bool v)
{
    show_all(ui, {"lbl_sens1_dir", "lbl_sens2_dir", "lbl_sens3_dir", "cmb_sens1_dir", "cmb_sens2_dir", "cmb_sens3_dir",
                  "lbl_sens1_dir_of", "lbl_sens2_dir_of", "lbl_sens3_dir_of"},
             v);
}

// Two boxes stand for the pulse function and one of them is visible at a time. With the first, the
// register decides which fields can be edited; with the second, the selection in the form does, so
// that box must be up to date.
void layout_pulse_output(FormState& ui, const DeviceImage& image, bool box1, bool lowflow)
{
    show_all(ui, {"lbl_1_8", "txt_lo_flow", "lbl_unit_lofl"}, lowflow);
    if (box1) {
        ui.show("cmb_imp_fun_1", true);
        ui.show("cmb_imp_fun_2", false);
        show_all(ui, {"lbl_5_4", "txt_imp"}, true);
        // Value 1 enables the cycle and length fields, 2 enables txt_imp instead, and any other
        // value disables all three.
        const int f = image.ParamBlock[param::pulse_function];
        enable_all(ui, {"txt_imp_cycle", "txt_imp_len"}, f == 1);
        ui.enable("txt_imp", f == 2);
    } else {
        ui.show("cmb_imp_fun_1", false);
        ui.show("cmb_imp_fun_2", true);
        show_all(ui, {"lbl_5_4", "txt_imp"}, false);
        enable_all(ui, {"txt_imp_cycle", "txt_imp_len"}, ui.index("cmb_imp_fun_2") == 1);
    }
}

void layout_correction_units(FormState& ui, bool velocity)
{
    for (int k = 1; k <= 5; ++k) ui.set_text("lbl_corr_unit_" + std::to_string(k), velocity ? "[m/s]" : "[mA]");
}

// Runs for types 5 and 6. The method register picks the page and its rows, the type picks the
// conversion control, and the firmware and the reference sensor decide about the reference groups
// and capture buttons.
void layout_brontis_calibration(FormState& ui, const DeviceImage& image, int type)
{
    const int f = image.firmware_version();
    // Methods 0, 1 and 2 each show one of the three pages and hide the other two. Any other value
    // leaves pages and rows as the form has them.
    switch (image.CalibBlock[calib::brontis_calib_method]) {
    case 0:
        show_all(ui, {"tab_expert", "tab_cal_tessel"}, false);
        ui.show("tab_Lumio", true);
        layout_brontis_rows(ui, true, false, false);
        break;
    case 1:
        show_all(ui, {"tab_expert", "tab_Lumio"}, false);
        ui.show("tab_cal_tessel", true);
        layout_brontis_rows(ui, true, true, true);
        break;
    case 2:
        ui.show("tab_expert", true);
        show_all(ui, {"tab_Lumio", "tab_cal_tessel"}, false);
        layout_brontis_rows(ui, false, false, true);
        break;
    default: break;
    }
    ui.show("cmb_brontis_conv", type == 5);
    ui.show("txt_dens_conv", type == 6);

    const Names reference = {"grp_e2c_sens", "grp_e3c_sens", "lbl_ref_mode", "cmb_ref_mode", "cmd_ref_empty", "cmd_ref_full"};
    if (f >= 620) {
        ui.show("chk_ref_sens", true);
        // Bit 0 alone counts, the same bit present_flags_and_parity shows in chk_ref_sens: a
        // register value of 3 means fitted, 2 does not.
        const bool fitted = (image.CalibBlock[calib::reference_sensor] & 1) != 0;
        show_all(ui, reference, fitted);
        ui.show("cmd_man_comp", fitted && (image.CalibBlock[calib::reference_mode] & 1) == 0);
    } else {
        show_all(ui, reference, false);
        show_all(ui, {"chk_ref_sens", "cmd_man_comp"}, false);
    }
    const Names capture_buttons = {"cmd_brontis_empty", "cmd_brontis_full", "cmd_brontis_min", "cmd_brontis_flow"};
    // Asks the check box and not the register, so chk_ref_sens must be brought up to date before
    // the layout. Manual entry needs firmware 620 or later, the box clear and method 2, all
    // together.
    const bool manual = f >= 620 && !ui.checked("chk_ref_sens") &&
                        image.CalibBlock[calib::brontis_calib_method] == 2;
    // The capture buttons and the editable Kc and Kd fields are alternatives. This comes after
    // layout_brontis_rows, which also sets cmd_brontis_full, so the state given here is the one
    // that remains.
    show_all(ui, capture_buttons, !manual);
    enable_all(ui, {"txt_brontis_kc", "txt_brontis_kd"}, manual);
    ui.show("cmd_cal_d100", f >= 630);
}

// Applies the visibility table first and the column's rules after it. The steps at the end depend
// on the column: correction units are velocities just where the column allows it and the box is on
// item 2.
void layout_sensor_type(FormState& ui, DeviceImage& image, int type)
{
    const int f = image.firmware_version();
    const Column col = column_of(type);
    const ColumnRules& rules = column_rules[col];

    for (const VisibilityRow& row : visibility_rows) apply_cell(ui, row.controls, row.cells[col], image);
    layout_pulse_output(ui, image, rules.pulse_box1, rules.low_flow);

    const bool mode0 = image.CalibBlock[calib::calib_mode] == 0;
    switch (rules.calib_tabs) {
    case CalibTabs::by_mode: layout_calib_tabs(ui, mode0); break;
    case CalibTabs::by_mode_from_633:
        // Below 633 the tabs are not touched, so a type 3 unit keeps whichever tabs the form
        // showed before.
        if (f >= 633) layout_calib_tabs(ui, mode0);
        break;
    case CalibTabs::common: layout_calib_tabs(ui, false); break;
    case CalibTabs::keep: break;
    case CalibTabs::common_mode1:
        // Type 7 knows just the common mode, so the register is corrected along with the tabs.
        // mode0 was read before this write, which does no harm because this case passes false and
        // does not use it.
        image.CalibBlock[calib::calib_mode] = 1;
        layout_calib_tabs(ui, false);
        break;
    }
    layout_output_ranges(ui, image, col == c5_6);
    // For type 3 at firmware 632 all flags turn false: rows 2 and 3, the mode and the total are
    // hidden, while the first sensor's box stays visible but disabled.
    layout_system_sensor_rows(ui, rules.sensor_rows_from_633 && f < 633 ? SensorRows{} : rules.sensor_rows);
    layout_direction_rows(ui, cell_shows(rules.direction, image));
    layout_area_rows(ui, cell_shows(rules.area_unit, image), cell_shows(rules.area, image));
    layout_correction_units(ui, rules.correction_by_box && ui.index("cmb_cin_corr") == 2);
    // Other columns do not touch these two controls, which then keep their last state.
    if (col == c0) show_all(ui, {"lbl_6_14", "txt_cin_fact_err"}, f >= 633);
    if (col == c5_6) layout_brontis_calibration(ui, image, type);
}

// Chooses the groups for layout_status_flags by type and, for types 8 to 11, by firmware. The
// maximum temperature and status word rows differ most: type 8 has them at 632 but not from 633
// on, type 10 has them at both, and type 9 at neither.
void layout_status_page(FormState& ui, const DeviceImage& image, int type)
{
    const int f = image.firmware_version();
    // The control names keep the masks 0020 and 0040 for every type, but types 1 and 2 report
    // other bits in these boxes. The texts have to stay in step with the bit substitution in
    // show_status_bits.
    auto captions = [&](const char* c20, const char* c40) {
        for (const char* n : {"1", "2", "3"}) {
            ui.set_text(std::string("chk_s") + n + "_0020", c20);
            ui.set_text(std::string("chk_s") + n + "_0040", c40);
        }
    };
    if (type == 1 || type == 2) {
        layout_status_flags(ui, false, true, false, false);
        captions("SYS_VITAL_ERR", "SYS_ADS_BUSY");
    } else if (type >= 8 && type <= 11) {
        if (f >= 633) {
            layout_status_flags(ui, false, false, true, type == 10 || type == 11);
        } else if (type == 8 || type == 10) {
            // Type 11 below 633 matches none of these branches and leaves the groups alone;
            // prepare_presentation turns that combination into type 0 when it runs beforehand.
            layout_status_flags(ui, false, false, true, f >= 632);
        } else if (type == 9) {
            layout_status_flags(ui, false, false, true, false);
        }
    } else {
        layout_status_flags(ui, true, true, false, false);
        captions("SYS_SRAM_ERR", "SYS_TEMP_NODA");
    }
}

void layout_buttons(FormState& ui, const DeviceImage& image, bool port_open)
{
    if (port_open) {
        enable_all(ui, {"cmd_read", "cmd_compare_unit"}, true);
        // Writing needs something to write: with an open port but no configuration these four
        // controls keep the state they had.
        if (image.ConfigPresent) enable_all(ui, {"cmd_write", "chk_ovr_calib", "chk_ovr_baud", "chk_ovr_iocal"}, true);
        ui.enable("cmd_online", true);
    } else {
        enable_all(ui, {"cmd_read", "cmd_write", "cmd_online", "cmd_compare_unit"}, false);
    }
}

}  // namespace

// Firmware and type are read once and hold for the whole pass. The sensor-type step may change the
// calibration mode, so image conditions asked after it see the new mode.
LayoutOutcome lay_out(FormState& ui, DeviceImage& image, const LayoutInputs& inputs)
{
    LayoutOutcome outcome;
    const int f = image.firmware_version();
    const int type = image.sensor_type();

    layout_buttons(ui, image, inputs.port_open);

    const int alarm = image.ParamBlock[param::alarm_type];
    // Exactly one of the three alarm value fields is visible: alarm types 3 and 4 show the flow
    // value, 5 and 6 the temperature, and all others, such as 0 or 7, the general value with its
    // unit.
    const bool flow = alarm == 3 || alarm == 4;
    const bool temp = alarm == 5 || alarm == 6;
    ui.show("txt_alflow_val", flow);
    show_all(ui, {"txt_altemp_val", "lbl_unit_altemp"}, temp);
    show_all(ui, {"txt_al1val", "lbl_unit_al1"}, !flow && !temp);

    show_all(ui, {"lbl_2_1_7", "cmb_al_messw"}, f >= 630 && type >= 8 && type <= 11);

    const Names parity = {"lbl_parity", "cmb_parity", "lbl_loc_parity", "cmb_loc_parity"};
    if (f < 632) {
        show_all(ui, parity, false);
        // A box without a selection (-1) also differs from 0 and is reset. The flag is raised only
        // on an actual change, so repeated layouts do not ask for the port to be set up again and
        // again.
        if (ui.index("cmb_loc_parity") != 0) {
            // Units before 6.32 speak even parity only.
            ui.set_index("cmb_loc_parity", 0);
            outcome.parity_reset = true;
        }
    } else {
        show_all(ui, parity, true);
    }

    // The tab is only ever hidden at this point; where the condition holds, its visibility is left
    // to whatever set it before.
    if (!image.delmar_from_634()) ui.show("tab_exp_temp", false);

    layout_sensor_type(ui, image, type);
    // The speed sensor's page also stays while the service refresh last found
    // the speed sensor's block of a speed unit; otherwise a change of page
    // would take it away again.
    const bool speed_unit = (type == 3 || type == 12) && image.firmware_version() >= 633;
    ui.show("tab_sens_stat_speed", image.multi_from_633_mode2() || (speed_unit && inputs.speed_block_read));
    layout_status_page(ui, image, type);
    return outcome;
}

}  // namespace gnx
