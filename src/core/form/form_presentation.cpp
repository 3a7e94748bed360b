/*
 * Turns the registers of the image into the texts, selections, check marks and row visibility of
 * the form. Most fields go through the register map in one generic pass; those whose register or
 * meaning depends on a mode, or that share a register, have steps of their own. present_values
 * runs the steps in a fixed order, because later ones read selections and texts that earlier ones
 * put on the form. Two steps also write to the image: the output functions are cut to their lists
 * and the initial-screen flag is normalized.
 */
#include "form/form_presentation.h"

#include <cstdio>
#include <functional>
#include <initializer_list>

#include "form/form_rows.h"
#include "model/field_value_text.h"
#include "model/register_map.h"
#include "model/selection_lists.h"
#include "model/status_registers.h"
#include "model/value_text.h"
#include "texts/captions.h"

namespace gnx {
namespace {

// Every block except param ends up at CalibBlock, so ident registers must not be asked for through
// here; the status steps read IdentBlock directly.
const RegisterBlock& block_of(const DeviceImage& image, Block block)
{
    return block == Block::param ? image.ParamBlock : image.CalibBlock;
}

// Fields whose register depends on the calibration mode (the common tab's
// points address sensor 1 or the volume-flow points), and the two check
// boxes with click actions, are presented by their own steps.
bool presented_apart(const RegisterRow& row, const FieldSet& set)
{
    if (set.when == When::common_tab || row.show.when == When::zelvo_mode2) return true;
    // cmb_parity is here because its item is only the upper part of the serial settings register.
    // present_flags_and_parity extracts it, and presented_item repeats the same special case.
    return set.name == "chk_init_scr" || set.name == "chk_ref_sens" || set.name == "cmb_parity";
}

// Shows the item a register holds; a value that is none of the box's items
// shows no selection, so that it is neither mistaken for an item nor
// replaced by one when the form is taken back.
void show_register_item(FormState& form, std::string_view box, std::int64_t item)
{
    // A box with three items accepts 0 to 2; 3 or -1 clears the selection. The comparison is made
    // on 64 bits and narrowed afterwards, so a huge value cannot wrap into a valid index.
    form.set_index(box, item >= 0 && item < form.count(box) ? static_cast<int>(item) : -1);
}

// The unit fields' labels follow their text at once.
void set_field_text(FormState& form, const DeviceImage& image, int language, const std::string& name, std::string text)
{
    const bool unit_field = name == "txt_unit_p" || name == "txt_unit_l";
    // Compared before the text is replaced, so that the many labels are rebuilt only when the unit
    // really changed.
    const bool changed = form.text(name) != text;
    form.set_text(name, std::move(text));
    if (unit_field && changed) update_unit_labels(form, image, language);
}

// Shows field k, counted from 1, of one field set. A field the form does not have is skipped
// quietly, so the register map may name more than the form holds. Check boxes and other kinds fall
// through to the default and get nothing here.
void present_field(FormState& form, const DeviceImage& image, int language, char sep, const RegisterRow& row,
                   const FieldSet& set, int k)
{
    const std::string name = field_name(set, k);
    const ControlState* c = form.find(name);
    if (!c) return;
    const int index = field_index(row, set, k);
    const std::int32_t cell = block_of(image, row.block)[index];
    switch (c->kind) {
    case ControlKind::box: show_register_item(form, name, item_of_cell(row, set, k, cell)); break;
    case ControlKind::bar: form.set_value(name, cell); break;
    case ControlKind::edit:
    case ControlKind::label:
    case ControlKind::panel:
        set_field_text(form, image, language, name, field_value_text(image, row, field_format(row, set), index, sep));
        break;
    default: break;
    }
}

// Walks both blocks of the register map. An entry with a count of 0 names no field and is passed
// over.
void present_rows(FormState& form, const DeviceImage& image, int language, char sep)
{
    for (Block block : {Block::param, Block::calib}) {
        for (const RegisterRow& row : rows_of(block)) {
            for (const FieldSet& set : row.fields) {
                if (set.count == 0 || presented_apart(row, set)) continue;
                for (int k = 1; k <= set.count; ++k) present_field(form, image, language, sep, row, set, k);
            }
        }
    }
}

// Output quantities beyond their box's list are lowered to its last item.
void limit_output_functions(FormState& form, DeviceImage& image)
{
    for (int k = 1; k <= 3; ++k) {
        const int count = form.count("cmb_aout_fun" + std::to_string(k));
        std::int32_t& reg = image.ParamBlock[param::output1_function + k - 1];
        if (reg >= count) reg = count - 1;
    }
}

void present_flags_and_parity(FormState& form, DeviceImage& image, char sep)
{
    // The box's toggled action stores 1 or 0 into 2034 when the state changes.
    const bool init = image.ParamBlock[param::init_screen] != 0;
    // The register is normalized only when the box changes state: a 5 with the box clear becomes
    // 1, but a 5 with the box already ticked stays 5.
    if (form.has("chk_init_scr") && form.checked("chk_init_scr") != init) {
        form.set_checked("chk_init_scr", init);
        image.ParamBlock[param::init_screen] = init ? 1 : 0;
    }
    // Set without its click action, which would reset Ke and Kd.
    form.set_checked("chk_ref_sens", (image.CalibBlock[calib::reference_sensor] & 1) != 0);
    // Treated as unsigned so that a negative register is not mistaken for an item: -1 gives
    // 16777215, outside the list, while a signed division would give 0 and select the first item.
    // A register of 769 gives item 3.
    const auto serial = static_cast<std::uint32_t>(image.ParamBlock[param::serial_settings]);
    show_register_item(form, "cmb_parity", serial / 256);
    form.set_text("txt_fix_speed", fall_velocity_text(image, sep));
}

// Shows rows of numbered controls: the controls named by the patterns with
// '#' replaced by the point number.
void show_point_row(FormState& form, std::initializer_list<std::string_view> patterns, int k, bool visible)
{
    for (std::string_view p : patterns) form.show(numbered(p, k), visible);
}

// The common calibration tab shows the volume-flow points in the
// volume-flow mode and sensor 1's points otherwise.
void present_common_points(FormState& form, const DeviceImage& image, char sep)
{
    const bool volume = image.zelvo_from_635_mode2();
    for (int k = 1; k <= 5; ++k) {
        const int value = (volume ? calib::calib_value_volume : calib::calib_value_s1) + k - 1;
        const int raw = (volume ? calib::calib_raw_volume : calib::calib_raw_s1) + 2 * (k - 1);
        form.set_text("txt_cal_" + std::to_string(k), velocity_text(image, value, sep));
        form.set_text("txt_raw_" + std::to_string(k), float_text_ft(image, raw, sep));
    }
}

// The mask keeps the result at four digits, so it fits the buffer and a negative register such as
// -1 reads FFFF. The digits also form control names, which is why the zeros in front matter.
std::string hex4(std::int32_t v)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(v & 0xFFFF));
    return text;
}
// Reads the same 32 bits without a sign, so a large serial number does not appear negative: -1
// becomes 4294967295.
std::string unsigned32(std::int32_t v) { return std::to_string(static_cast<std::uint32_t>(v)); }

// The check boxes of one sensor's status word. Types 1 and 2 report two
// other bits in the boxes of 0x0020 and 0x0040.
void show_status_bits(FormState& form, const std::string& sensor, std::int32_t word, bool other_bits)
{
    for (int mask : status::shown_bits) {
        int bit = mask;
        if (other_bits && mask == 0x0020) bit = 0x0004;
        if (other_bits && mask == 0x0040) bit = 0x0010;
        form.set_checked("chk_" + sensor + "_" + hex4(mask), (word & bit) != 0);
    }
}

// Fills the s4 controls from the ident block. show_speed_sensor_status fills the same controls
// from other data, so whichever runs last decides what is seen.
void show_fourth_from_ident(FormState& form, const DeviceImage& image, char sep)
{
    const RegisterBlock& id = image.IdentBlock;
    form.set_checked("chk_s4_act", id[status::s4_ok] == 1);
    form.set_text("pnl_s4_fw", std::to_string(id[status::s4_fw_type]));
    form.set_text("pnl_s4_ver", fmt_fixed(id[status::s4_fw_version], 2, sep));
    form.set_text("pnl_s4_temp", temperature_text(id[status::s4_temperature], sep));
    show_status_bits(form, "s4", id[status::s4_system_word], false);
    form.set_text("txt_s4_nr", std::to_string(image.ident_pair32(status::s4_serial_number)));
    form.set_text("txt_s4_rev", word_chars(id[status::s4_revision]));
    for (const char* b : {"cmd_set_addr_1", "cmd_set_addr_2", "cmd_set_addr_3"}) form.show(b, false);
}

}  // namespace

// Changes the image: type 12 at firmware 632 becomes type 0, while type 10 stays. present_values
// does not call it, so it has to run before presenting and before lay_out for both to work with
// the same type.
void prepare_presentation(DeviceImage& image)
{
    if (image.firmware_version() < 633 && image.sensor_type() > 10) image.set_sensor_type(0);
}

// Computes, without touching the form, the item the presentation selects for a box. It must follow
// the same rules as show_register_item and the parity step, since a difference would make an
// untouched box look changed. The result is -1 for an empty list, a box without a register row, or
// a value outside the list.
int presented_item(const FormState& form, const DeviceImage& image, std::string_view box)
{
    const int count = form.count(box);
    if (count == 0) return -1;
    std::int64_t item = 0;
    if (box == "cmb_parity") {
        item = static_cast<std::uint32_t>(image.ParamBlock[param::serial_settings]) / 256;
    } else {
        const std::optional<FieldRef> ref = find_field(box);
        if (!ref || !ref->row || ref->set < 0) return -1;
        const RegisterRow& row = *ref->row;
        const FieldSet& set = row.fields[ref->set];
        item = item_of_cell(row, set, ref->k, block_of(image, row.block)[field_index(row, set, ref->k)]);
    }
    return item >= 0 && item < count ? static_cast<int>(item) : -1;
}

// Codes other than these two give an empty text, so the field is cleared.
std::string hw_type_text(int v)
{
    if (v == 0) return "T80";
    if (v == 15) return "T120";
    return {};
}

// The list depends on the firmware and must be in place before the type's register is shown,
// because show_register_item checks the item against the number of entries.
void fill_sensor_type_list(FormState& form, const DeviceImage& image)
{
    form.set_items("cmb_sens_mode", sensor_type_items(image.firmware_version()));
}

void mark_lumio_quality(FormState& form, const DeviceImage& image)
{
    const std::int32_t threshold = image.CalibBlock[calib::q_threshold];
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        // A quality equal to the threshold is not marked, only one below it. The raw field of a
        // point is marked as soon as either of its two qualities is too low.
        const bool qq = image.CalibBlock[calib::lumio_qq + k - 1] < threshold;
        const bool qv = image.CalibBlock[calib::lumio_qv + k - 1] < threshold;
        form.mark("pnl_lumio_qq_" + n, qq);
        form.mark("pnl_lumio_qv_" + n, qv);
        form.mark("txt_lumio_raw_q_" + n, qq || qv);
    }
}

// Points 1 and 2 are not touched here. Item 0 shows no further point, item 1 adds point 3, and
// item 3 shows all five; with no selection (-1) points 3 to 5 are hidden. The same count applies
// to the common tab and to the three sensors' tabs.
void show_calib_point_rows(FormState& form)
{
    const int i = form.index("cmb_cal_pts3");
    for (int k = 3; k <= 5; ++k) {
        const bool visible = i > k - 3;
        show_point_row(form, {"lbl_cal_#", "txt_cal_#", "txt_raw_#", "lbl_roh_#", "lbl_calun_#", "cmd_cal_#"}, k, visible);
        for (int s = 1; s <= 3; ++s) {
            const std::string p = "_" + std::to_string(s) + "_#";
            show_point_row(form, {"lbl_cal" + p, "txt_cal" + p, "txt_raw" + p, "lbl_roh" + p, "lbl_calun" + p, "cmd_cal" + p},
                           k, visible);
        }
    }
}

// The two boxes count differently. In cmb_brontis_pts item 0 stands for one point, so point 4
// needs item 3 or higher; in cmb_corr_pts item 0 leaves points 3 to 5 hidden, so point 4 already
// appears at item 2.
void show_brontis_point_rows(FormState& form)
{
    const int i = form.index("cmb_brontis_pts");
    for (int k = 2; k <= 5; ++k) {
        const bool visible = i >= k - 1;
        show_point_row(form,
                       {"txt_lumio_val_#", "lbl_lumio_pt_#", "pnl_lumio_qd_#", "pnl_lumio_qq_#", "pnl_lumio_qv_#",
                        "pnl_lumio_nd_#", "pnl_lumio_nq_#", "pnl_lumio_nv_#", "pnl_lumio_ntot_#", "pnl_lumio_vel_#",
                        "txt_lumio_raw_d_#", "txt_lumio_raw_q_#", "cmd_lumio_#"},
                       k, visible);
        for (const char* q : {"d", "v"}) {
            const std::string p = std::string("_") + q + "_#";
            show_point_row(form,
                           {"lbl_cal_exp" + p, "txt_cal_exp" + p, "lbl_unit_exp" + p, "lbl_raw_exp" + p, "txt_raw_exp" + p,
                            "cmd_cal_exp" + p},
                           k, visible);
        }
    }
    const int j = form.index("cmb_corr_pts");
    for (int k = 3; k <= 5; ++k) {
        show_point_row(form, {"lbl_cal_exp_t_#", "txt_cal_exp_t_#", "lbl_unit_exp_t_#", "lbl_raw_exp_t_#", "txt_raw_exp_t_#"},
                       k, j > k - 3);
    }
}

// Builds two units, u for the flow labels and k for the calibration points, mostly from texts on
// the form. During present_rows it can run while the unit boxes are still unset, so present_values
// calls it again once all rows are shown. An invalid language falls back to German for the time
// suffix.
void update_unit_labels(FormState& form, const DeviceImage& image, int language)
{
    const int type = image.sensor_type();
    const Language lang = valid_language_index(language) ? static_cast<Language>(language) : Language::german;
    std::string u;
    std::string k;
    if (type == 2 || type == 4 || (type >= 8 && type <= 11)) {
        u = "[" + form.text("txt_unit_l") + "]";
        k = u;
    } else if (type == 3) {
        u = "[" + form.text("cmb_unit_sp") + "]";
        k = image.CalibBlock[calib::length_unit] != 0 ? "[ft/s]" : "[m/s]";
    } else if (type == 12) {
        const bool feet = image.CalibBlock[calib::length_unit] != 0;
        k = feet ? "[ft/s]" : "[m/s]";
        form.set_text("lbl_gauge_unit", feet ? "[ft2]" : "[m2]");
        // Area, time suffix and multiplier come from three boxes; the multiplier is added only
        // from item 1 on. The points keep a velocity unit unless calibration mode 2 is set, when
        // they take the flow unit as well.
        u = "[" + form.text("cmb_unit_aflow") + time_unit_suffix(lang, form.index("cmb_imp_p")) + "]";
        if (form.index("cmb_dsp_mult") > 0) u += " " + form.text("cmb_dsp_mult");
        if (image.CalibBlock[calib::calib_mode] == 2) k = u;
    } else {
        const int t = form.index("cmb_imp_p");
        // Without a usable time unit nothing is written, so every label below keeps its former
        // text, the temperature alarm unit included.
        if (form.count("cmb_imp_p") <= 2 || t < 0 || t > 2) return;
        u = "[" + form.text("txt_unit_p") + time_unit_suffix(lang, t) + "]";
        k = u;
    }
    form.set_text("lbl_unit_fact_unit", "[" + form.text("txt_unit_p") + "/kg]");
    for (const char* name : {"lbl_unit_ma", "lbl_unit_me", "lbl_unit_ac", "lbl_unit_al1", "lbl_lumio_unit"}) form.set_text(name, u);
    for (int p = 1; p <= 5; ++p) {
        form.set_text("lbl_calun_" + std::to_string(p), k);
        for (int s = 1; s <= 3; ++s) form.set_text("lbl_calun_" + std::to_string(s) + "_" + std::to_string(p), k);
    }
    form.set_text("lbl_unit_altemp", "[" + form.text("cmb_unit_temp") + "]");
}

// Each quantity has its own spacing between sensors: most lie one register apart, serial numbers
// two and the hardware type and maximum temperature three. For sensor 3 that means bit 2 of the
// sensors_ok word, serial_number + 6 and hw_type + 9.
void show_sensor_status(FormState& form, const DeviceImage& image, char sep)
{
    const RegisterBlock& id = image.IdentBlock;
    const int type = image.sensor_type();
    for (int n = 1; n <= 3; ++n) {
        const std::string s = std::to_string(n);
        const std::string sensor = "s" + s;
        form.set_checked("chk_" + sensor + "_act", (id[status::sensors_ok] & (1 << (n - 1))) != 0);
        form.set_text("pnl_" + sensor + "_fw", std::to_string(id[status::fw_type + n]));
        form.set_text("pnl_" + sensor + "_ver", fmt_fixed(id[status::fw_version + n], 2, sep));
        form.set_text("pnl_" + sensor + "_temp", temperature_text(id[status::temperature + n], sep));
        show_status_bits(form, sensor, id[status::system_word + n], type == 1 || type == 2);
        form.set_text("txt_sysst_" + s, hex4(id[status::system_word + n]));
        form.set_text("txt_errwd_" + s, hex4(id[status::status_m + n]));
        form.set_text("txt_" + sensor + "_nr", unsigned32(image.ident_pair32(status::serial_number + 2 * n)));
        form.set_text("txt_" + sensor + "_rev", word_chars(id[status::revision + n]));
        form.set_text("txt_htype_" + s, hw_type_text(id[status::hw_type + 3 * n]));
        form.set_text("txt_maxt_" + s, std::to_string(id[status::max_temperature + 3 * n]));
    }
    // Otherwise the s4 controls are left alone, so values of the speed sensor stay visible.
    if (image.multi_from_633_mode2()) show_fourth_from_ident(form, image, sep);
}

// Reads the same numbered places as show_sensor_status but as different parts: place 1 is the
// Brontis sensor, 2 the e2c and 3 the e3c. The three status_m registers here are the d, v and q
// words of one sensor. It runs for every type, with layout deciding what is visible.
void show_brontis_status(FormState& form, const DeviceImage& image, char sep)
{
    const RegisterBlock& id = image.IdentBlock;
    form.set_checked("chk_brontis_act", (id[status::sensors_ok] & 1) != 0);
    form.set_text("pnl_brontis_fw", std::to_string(id[status::fw_type + 1]));
    form.set_text("pnl_brontis_ver", fmt_fixed(id[status::fw_version + 1], 2, sep));
    form.set_text("pnl_brontis_temp", temperature_text(id[status::temperature + 1], sep));
    form.set_text("txt_brontis_nr", unsigned32(image.ident_pair32(status::serial_number + 2)));
    form.set_text("txt_brontis_rev", word_chars(id[status::revision + 1]));
    form.set_text("pnl_brontis_stat_s", hex4(id[status::system_word + 1]));
    form.set_text("pnl_brontis_stat_d", hex4(id[status::status_m + 1]));
    form.set_text("pnl_brontis_stat_v", hex4(id[status::status_m + 2]));
    form.set_text("pnl_brontis_stat_q", hex4(id[status::status_m + 3]));

    // Unlike the Brontis sensor, which has a bit in sensors_ok, the e2c and e3c each have a state
    // register, where both 0 and 4 tick the box.
    form.set_checked("chk_e2c_act", id[status::e2c_state] == 0 || id[status::e2c_state] == 4);
    form.set_text("pnl_e2c_fw", std::to_string(id[status::fw_type + 2]));
    form.set_text("pnl_e2c_ver", fmt_fixed(id[status::fw_version + 2], 2, sep));
    form.set_text("pnl_e2c_temp", temperature_text(id[status::temperature + 2], sep));
    form.set_text("txt_e2c_nr", unsigned32(image.ident_pair32(status::serial_number + 4)));
    form.set_text("txt_e2c_rev", word_chars(id[status::revision + 2]));
    form.set_text("pnl_e2c_val", float_text(image, status::e2c_value, Block::ident, sep));
    form.set_text("pnl_e2c_ref", float_text(image, status::e2c_reference, Block::ident, sep));
    form.set_text("pnl_e2c_qu", std::to_string(id[status::e2c_quality]));
    form.set_text("pnl_e2c_noise", std::to_string(id[status::e2c_noise]));
    form.set_text("pnl_e2c_sys", hex4(id[status::system_word + 2]));
    form.set_text("pnl_e2c_statd", hex4(id[status::e2c_status_d]));

    form.set_checked("chk_e3c_act", id[status::e3c_state] == 0 || id[status::e3c_state] == 4);
    form.set_text("pnl_e3c_fw", std::to_string(id[status::fw_type + 3]));
    form.set_text("pnl_e3c_ver", fmt_fixed(id[status::fw_version + 3], 2, sep));
    form.set_text("txt_e3c_nr", unsigned32(image.ident_pair32(status::serial_number + 6)));
    form.set_text("txt_e3c_rev", word_chars(id[status::revision + 3]));
    form.set_text("pnl_e3c_ste2c", hex4(id[status::e3c_system]));
    form.set_text("pnl_e3c_ste3c", hex4(id[status::e3c_status]));
    // The mask reads the register as an unsigned 16-bit number, so a factor with its top bit set
    // is not shown as negative.
    form.set_text("pnl_e3c_ke", fmt_fixed(id[status::e3c_ke] & 0xFFFF, 3, sep));
    form.set_text("pnl_e3c_kd", fmt_fixed(id[status::e3c_kd] & 0xFFFF, 3, sep));
}

void show_speed_sensor_status(FormState& form, const SpeedSensorFacts& s, char sep)
{
    form.set_checked("chk_s4_act", s.ok);
    form.set_text("pnl_s4_fw", std::to_string(s.fw_type));
    form.set_text("pnl_s4_ver", fmt_fixed(s.fw_version, 2, sep));
    // Emptied so that a temperature written by show_fourth_from_ident does not remain beside the
    // speed sensor's data.
    form.set_text("pnl_s4_temp", std::string());
    show_status_bits(form, "s4", s.system_word, false);
    form.set_text("txt_s4_nr", std::to_string(s.serial));
    form.set_text("txt_s4_rev", word_chars(s.revision));
}

// The list and the limits come first because showing an item depends on both. Unit labels and
// point rows follow the register rows, since they read the selections made there. A step moved
// forward would work with what the form showed for the previous image.
void present_values(FormState& form, DeviceImage& image, int language, char sep)
{
    fill_sensor_type_list(form, image);
    limit_output_functions(form, image);
    present_rows(form, image, language, sep);
    present_flags_and_parity(form, image, sep);
    present_common_points(form, image, sep);
    update_unit_labels(form, image, language);
    show_calib_point_rows(form);
    show_sensor_status(form, image, sep);
    show_brontis_status(form, image, sep);
    show_brontis_point_rows(form);
    mark_lumio_quality(form, image);
}

}  // namespace gnx
