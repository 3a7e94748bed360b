/*
 * Carries what the user types, picks or ticks from the form into the device image and shows the
 * outcome. field_exit stores a single value field, while commit_form gathers the boxes and text
 * fields of the whole form; leave_control tries the first and falls back on the second. Both
 * compare with what the image would show, so that untouched controls do not disturb their
 * registers. box_chosen and check_set store their own setting at most and return action flags,
 * which the caller hands to run_entry_actions. A separate set of tables decides which fields
 * accept a decimal separator while typing.
 */
#include "form/form_entry.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "form/form_language.h"
#include "form/form_presentation.h"
#include "form/form_rows.h"
#include "model/entry_checks.h"
#include "model/field_value_text.h"
#include "model/register_map.h"
#include "model/value_text.h"

namespace gnx {
namespace {

// The common calibration tab addresses the volume-flow points in the
// volume-flow mode and sensor 1's points otherwise.
std::optional<FieldRef> entry_field(const DeviceImage& image, std::string_view name)
{
    // Nine characters are the prefix and one digit: txt_cal_3 belongs to the common tab, while
    // txt_cal_1_3 is longer and is looked up by name.
    const bool common = (name.starts_with("txt_cal_") || name.starts_with("txt_raw_")) && name.size() == 9;
    if (!common) return find_field(name);
    const int k = name.back() - '0';
    const bool raw = name.starts_with("txt_raw_");
    // The mode picks the volume or the sensor 1 points, the prefix the raw or the value side.
    const int index = image.zelvo_from_635_mode2() ? (raw ? calib::calib_raw_volume : calib::calib_value_volume)
                                                   : (raw ? calib::calib_raw_s1 : calib::calib_value_s1);
    const RegisterRow* row = find_row(Block::calib, index);
    // Set -1 says that no FieldSet applies; field_exit then takes the row's own format and finds
    // the register from k.
    return FieldRef{row, -1, k};
}

// Hands the text to the check that fits the encoding and returns what the field is to show
// afterwards. The range from entry_range matters to the fixed-point kinds only.
std::string enter(DeviceImage& image, const EntryContext& context, const RegisterRow& row, const EntryFormat& format,
                  int index, const std::string& text)
{
    EntryChecks checks(image, context.user, context.texts, context.sep);
    const EntryRange r = entry_range(format, image);
    switch (format.encoding) {
    case Encoding::integer:
    case Encoding::fix:
    case Encoding::fix_dp:
    case Encoding::u16_fix: return checks.enter_fixed(text, row.block, index, r.decimals, r.min, r.max);
    case Encoding::pair_fix: return checks.enter_fixed_pair32(text, row.block, index, r.decimals, r.min, r.max);
    case Encoding::vel: return checks.enter_velocity(text, index);
    case Encoding::area: return checks.enter_area(text);
    case Encoding::float_plain: return checks.enter_float(text, index);
    case Encoding::float_signed: return checks.enter_float_signed(text, index);
    case Encoding::float_ft: return checks.enter_float_ft(text, index);
    // Other encodings are not entered here: the text comes back as it was and the image stays
    // untouched.
    default: return text;
    }
}

// Boxes copied by commit_form as whole registers: item index + the row's offset.
constexpr std::string_view committed_boxes[] = {
    "cmb_al1typ",    "cmb_al1mode",      "cmb_al1sens_1",   "cmb_al_messw",   "cmb_dsp_mult",  "cmb_imp_p",
    "cmb_inp1_fun",  "cmb_inp1_dir",     "cmb_inp2_fun",    "cmb_inp2_dir",   "cmb_cal_pts3",  "cmb_dev_adr",
    "cmb_cal_mode",  "cmb_sens_mode",    "cmb_rop_comp",    "cmb_dsp_info",   "cmb_dsp_warn",  "cmb_dsp_total",
    "cmb_lang",      "cmb_cin_corr",     "cmb_brontis_calib", "cmb_brontis_pts", "cmb_brontis_conv", "cmb_corr_pts",
    "cmb_aout_al_mode", "cmb_aout_fun1", "cmb_aout_fun2",   "cmb_aout_fun3",  "cmb_ref_mode",
};

// A text kept across several ParamBlock registers: index is the first of them, registers how many
// it takes.
struct TextField {
    std::string_view field;
    int index;
    int registers;
};
constexpr TextField text_fields[] = {
    {"txt_unit_p", param::unit_text, 2},
    {"txt_unit_l", param::unit_text_long, 3},
    {"txt_tag", param::tag_text, 5},
};

// What picking an item in one of these boxes sets off. The actions are flags for
// run_entry_actions, and stores stays -1 where no register is written directly.
struct BoxHandler {
    std::initializer_list<std::string_view> boxes;
    unsigned actions;
    int stores = -1;  // ParamBlock or CalibBlock register stored from the item index first
    Block block = Block::param;
};

// The entries with entry_commit gather the whole form before the layout is redone; those with a
// register write just that one and present the values again. A box belongs in one entry only,
// because the first match wins.
const BoxHandler box_handlers[] = {
    {{"cmb_al1typ", "cmb_cin_corr"}, entry_commit | entry_layout | entry_present},
    {{"cmb_sens_avg_1", "cmb_sens_avg_2", "cmb_sens_avg_3", "cmb_sens1_dir", "cmb_sens2_dir", "cmb_sens3_dir"},
     entry_commit | entry_layout | entry_present},
    {{"cmb_cal_mode", "cmb_sens_mode", "cmb_brontis_calib"}, entry_commit | entry_layout | entry_present | entry_roping},
    {{"cmb_ref_mode", "cmb_imp_fun_1", "cmb_imp_fun_2"}, entry_commit | entry_layout},
    {{"cmb_decp"}, entry_present, param::decimal_point},
    {{"cmb_imp_p"}, entry_present, param::time_unit},
    {{"cmb_unit_aflow"}, entry_present, param::volume_unit},
    {{"cmb_unit_sp"}, entry_present, param::velocity_unit},
    {{"cmb_unit_temp"}, entry_present, param::temperature_unit},
    {{"cmb_cal_unit"}, entry_present, calib::length_unit, Block::calib},
    {{"cmb_dsp_mult"}, entry_unit_labels},
    {{"cmb_cal_pts3", "cmb_rop_comp", "cmb_brontis_conv"}, entry_point_rows},
    {{"cmb_brontis_pts", "cmb_corr_pts"}, entry_brontis_rows},
};

const BoxHandler* handler_of(std::string_view box)
{
    for (const BoxHandler& h : box_handlers)
        for (std::string_view name : h.boxes)
            if (name == box) return &h;
    return nullptr;
}

// The controls whose exit commits the whole form.
constexpr std::string_view commit_on_exit[] = {
    "txt_tag",        "txt_unit_p",      "txt_unit_l",     "cmb_dsp_mult",   "cmb_cal_pts3",   "cmb_rop_comp",
    "cmb_corr_pts",   "cmb_brontis_pts", "cmb_brontis_conv", "cmb_al1mode",  "cmb_al1sens_1",  "cmb_al_messw",
    "cmb_aout_fun1",  "cmb_aout_fun2",   "cmb_aout_fun3",  "cmb_imp_fun_1",  "cmb_imp_fun_2",  "cmb_cin_corr",
    "cmb_inp1_fun",   "cmb_inp1_dir",    "cmb_inp2_fun",   "cmb_inp2_dir",   "cmb_baudrate",   "cmb_dev_adr",
    "cmb_sens_avg_1", "cmb_sens_avg_2",  "cmb_sens_avg_3", "cmb_sens1_dir",  "cmb_sens2_dir",  "cmb_sens3_dir",
    "cmb_lang",       "cmb_dsp_info",    "cmb_dsp_total",  "cmb_dsp_warn",   "cmb_parity",
};

// When a field takes a decimal separator.
enum class KeyRule { decimals, integer, param_decimals, calib_decimals };

struct KeyGroup {
    KeyRule rule;
    std::initializer_list<std::string_view> fields;  // '#' stands for 1..5
};

// The first pattern that matches decides. A field listed in no group has no rule, and key_allowed
// then accepts every key for it.
const KeyGroup key_groups[] = {
    {KeyRule::decimals,
     {"txt_filter", "txt_cal_filt3", "txt_raw_1_#", "txt_raw_2_#", "txt_raw_3_#", "txt_raw_#", "txt_faktor_s1n",
      "txt_Faktor_s2n", "txt_faktor_s3n", "txt_cal_faktor_3n", "txt_rop_ka", "txt_gauge", "txt_lumio_raw_q_#",
      "txt_lumio_raw_d_#", "txt_cal_exp_d_#", "txt_raw_exp_d_#", "txt_cal_exp_v_#", "txt_raw_exp_v_#", "txt_cal_exp_t_#",
      "txt_raw_exp_t_#", "txt_d100_raw", "txt_lumio_factor", "txt_exp_d100", "txt_brontis_kc", "txt_brontis_kd",
      "txt_fix_speed", "txt_brontis_fall", "txt_unit_factor", "txt_al1del", "txt_al1hyst", "txt_vel_r0", "txt_vel_r100",
      "txt_aout_min", "txt_aout_max", "txt_aout_alarm", "txt_temp_r0", "txt_temp_r100", "txt_imp", "txt_cin_inp_#",
      "txt_cin_fact_#", "txt_cin_fact_err", "txt_inp1_filt", "txt_inp2_filt"}},
    {KeyRule::integer,
     {"txt_rop_intens", "txt_q_limit", "txt_alflow_val", "txt_altemp_val", "txt_imp_cycle", "txt_imp_len", "txt_backlight",
      "txt_contrast_1", "txt_pass", "txt_9_1_2", "txt_9_1_3", "txt_9_1_4", "txt_s1_nr", "txt_s1_rev", "txt_htype_1",
      "txt_maxt_1", "txt_sysst_1", "txt_errwd_1", "txt_s2_nr", "txt_s2_rev", "txt_htype_2", "txt_maxt_2", "txt_sysst_2",
      "txt_errwd_2", "txt_s3_nr", "txt_s3_rev", "txt_htype_3", "txt_maxt_3", "txt_sysst_3", "txt_errwd_3",
      "txt_brontis_nr", "txt_brontis_rev", "txt_test_addr", "txt_test_data", "txt_e2c_nr", "txt_e2c_rev", "txt_e3c_nr",
      "txt_e3c_rev", "txt_s4_nr", "txt_s4_rev"}},
    {KeyRule::param_decimals,
     {"txt_mes_anf", "txt_mes_end", "txt_lo_flow", "txt_quenta_buff", "txt_quenta_flim", "txt_lumio_val_#", "txt_al1val",
      "txt_9_1_1"}},
    {KeyRule::calib_decimals, {"txt_cal_1_#", "txt_cal_2_#", "txt_cal_3_#", "txt_cal_#"}},
};

std::optional<KeyRule> key_rule_of(std::string_view field)
{
    for (const KeyGroup& group : key_groups) {
        for (std::string_view pattern : group.fields) {
            // A pattern without '#' needs one try. With it, txt_raw_# is tried as txt_raw_1 to
            // txt_raw_5, so txt_raw_6 would find no rule.
            const int last = pattern.find('#') == std::string_view::npos ? 1 : 5;
            for (int k = 1; k <= last; ++k)
                if (numbered(pattern, k) == field) return group.rule;
        }
    }
    return std::nullopt;
}

bool allows_decimal(KeyRule rule, const DeviceImage& image)
{
    // Only the two lowest bits count: 2 allows decimals, while 0 and 4 do not.
    const bool dp = (image.ParamBlock[param::decimal_point] & 3) != 0;
    switch (rule) {
    case KeyRule::decimals: return true;
    case KeyRule::integer: return false;
    case KeyRule::param_decimals: return dp;
    case KeyRule::calib_decimals: {
        const int t = image.sensor_type();
        // Sensor types 3 and 12 take decimals in calibration values even when the decimal point
        // setting is zero.
        return t == 3 || t == 12 || dp;
    }
    }
    return false;
}

void set_field_text(FormState& form, const DeviceImage& image, int language, std::string_view name, std::string text)
{
    // The unit fields' labels follow their text at once.
    const bool unit_field = name == "txt_unit_p" || name == "txt_unit_l";
    // Compared before set_text, which moves the string away. The labels are rebuilt only when a
    // unit text really changed.
    const bool changed = form.text(name) != text;
    form.set_text(name, std::move(text));
    if (unit_field && changed) update_unit_labels(form, image, language);
}

}  // namespace

bool is_entry_field(std::string_view field) { return field.starts_with("txt_") && find_field(field).has_value(); }

bool commits_on_exit(std::string_view control)
{
    for (std::string_view c : commit_on_exit)
        if (c == control) return true;
    return false;
}

bool has_box_handler(std::string_view box) { return handler_of(box) != nullptr; }

// Only ever ticks the boxes: a flag raised in the image shows on the form, but a cleared flag does
// not untick its box. Clearing by the user goes through check_set.
void sync_overwrite_boxes(FormState& form, const DeviceImage& image)
{
    if (image.overwrite.measurement_calib) form.set_checked("chk_ovr_calib", true);
    if (image.overwrite.io_calib) form.set_checked("chk_ovr_iocal", true);
}

// True means that the field was dealt with as a single value, even if nothing had to be stored.
// False leaves it to the caller, and leave_control then commits the whole form.
bool field_exit(FormState& form, DeviceImage& image, const EntryContext& context, std::string_view field)
{
    if (!field.starts_with("txt_")) return false;
    const auto ref = entry_field(image, field);
    // Unknown names and fields that only display are declined before any text is read.
    if (!ref || !ref->row || ref->row->edit == Edit::display) return false;
    const RegisterRow& row = *ref->row;
    const FieldSet* set = ref->set >= 0 ? &row.fields[ref->set] : nullptr;
    const EntryFormat& format = set ? field_format(row, *set) : row.format;
    // Without a FieldSet the values lie one after another from the row's start: at a width of 2,
    // the third one begins at row.index + 4.
    const int index = set ? field_index(row, *set, ref->k) : row.index + value_width(row.format.encoding) * (ref->k - 1);
    // Texts are left to commit_form, which stores them over all their registers.
    if (format.encoding == Encoding::text || format.encoding == Encoding::opaque) return false;
    // A field left as it was shown stores nothing: its text may stand for
    // the register only to its shown precision (a float, a value in feet).
    const std::string typed = form.text(field);
    if (typed == field_value_text(image, row, format, index, context.sep)) return true;
    // The entry is stored while this argument is worked out, and the field then shows what the
    // check returned instead of the raw typing.
    set_field_text(form, image, context.language, field, enter(image, context, row, format, index, typed));
    // The velocity is worked out from the image, so this has to follow the store above.
    if (field == "txt_brontis_fall") form.set_text("txt_fix_speed", fall_velocity_text(image, context.sep));
    if (field == "txt_q_limit") mark_lumio_quality(form, image);
    // Storing a value may have raised an overwrite flag in the image.
    sync_overwrite_boxes(form, image);
    return true;
}

bool leave_control(FormState& form, DeviceImage& image, const EntryContext& context, std::string_view control)
{
    const bool entry = is_entry_field(control);
    if (!entry && !commits_on_exit(control)) return false;
    // A box such as cmb_lang is not a txt_ field, so it is declined here and leaving it commits
    // the form.
    if (!field_exit(form, image, context, control)) {
        commit_form(form, image, context.language);
        sync_overwrite_boxes(form, image);
    }
    return true;
}

// Stores the boxes and texts of the whole form, then writes the texts back from their registers.
// Value fields are not gathered here; field_exit handles those one at a time.
void commit_form(FormState& form, DeviceImage& image, int language)
{
    // A register is stored only from a control the user has changed: one
    // that still shows what the presentation made of the register leaves it
    // as it is (a value outside the box's list, bits the boxes do not show).
    const auto changed = [&](std::string_view box) { return form.index(box) != presented_item(form, image, box); };
    for (std::string_view box : committed_boxes) {
        const RegisterRow* row = find_row_by_field(box);
        if (!row || !changed(box)) continue;
        RegisterBlock& block = row->block == Block::param ? image.ParamBlock : image.CalibBlock;
        // A box showing no item holds a value none of its items stands for: it stays.
        if (form.index(box) >= 0) block[row->index] = form.index(box) + row->item_offset;
    }
    for (const TextField& t : text_fields) {
        const std::string text = form.text(t.field);
        if (text != regs_as_text(image, t.index, t.registers)) store_as_regs(image, t.index, t.registers, text);
    }

    // The three boxes share one register, so a change in one rewrites all.
    if (changed("cmb_sens_avg_1") || changed("cmb_sens_avg_2") || changed("cmb_sens_avg_3")) {
        const int s1 = form.index("cmb_sens_avg_1");
        const int s2 = form.index("cmb_sens_avg_2");
        const int s3 = form.index("cmb_sens_avg_3");
        // One bit for each sensor: items 1, 0, 1 give 1 + 0 + 4 = 5. All three must show an item,
        // because a -1 would spoil the sum.
        if (s1 >= 0 && s2 >= 0 && s3 >= 0) image.CalibBlock[calib::sensors_in_use] = s1 + 2 * s2 + 4 * s3;
    }
    if (changed("cmb_baudrate") || changed("cmb_parity")) {
        std::int32_t& serial = image.ParamBlock[param::serial_settings];
        const int baud = form.index("cmb_baudrate");
        const int parity = form.index("cmb_parity");
        // The baud rate sits in the low byte and the parity from bit 8 up: items 3 and 2 give
        // 0x203. A box showing no item keeps its part of the old value.
        serial = (baud >= 0 ? baud : serial & 0xFF) | (parity >= 0 ? (parity << 8) & 0xF00 : serial & ~0xFF);
    }
    // Two boxes stand for the same register; the one shown on the form counts.
    const char* pulse_box = form.shown("cmb_imp_fun_1") ? "cmb_imp_fun_1" : "cmb_imp_fun_2";
    if (changed(pulse_box) && form.index(pulse_box) >= 0) image.ParamBlock[param::pulse_function] = form.index(pulse_box);
    std::int32_t& direction = image.CalibBlock[calib::flow_direction];
    const bool direction_changed = changed("cmb_sens1_dir") || changed("cmb_sens2_dir") || changed("cmb_sens3_dir");
    // Once one direction box has changed, the bits of all three are written anew, bit k for sensor
    // k + 1.
    for (int k = 0; k < 3 && direction_changed; ++k) {
        const int item = form.index("cmb_sens" + std::to_string(k + 1) + "_dir");
        // Item 1 sets the bit; any other state, a box without a selection included, clears it.
        // With 5 in the register, item 1 for sensor 2 gives 7.
        if (item == 1) {
            direction |= 1 << k;
        } else {
            direction &= 0xFFFF & ~(1 << k);
        }
    }
    // The texts are read back so that the fields show what the registers hold; a changed unit text
    // also renews the labels.
    for (const TextField& t : text_fields) set_field_text(form, image, language, t.field, regs_as_text(image, t.index, t.registers));
    // Comes last, when all the calibration registers above have their new values.
    image.check_calib_changed();
}

// Does no more than the direct store. The returned flags have no effect until the caller passes
// them to run_entry_actions, and 0 means that the box has no handler.
unsigned box_chosen(FormState& form, DeviceImage& image, std::string_view box)
{
    const BoxHandler* h = handler_of(box);
    if (!h) return 0;
    if (h->stores >= 0) {
        RegisterBlock& block = h->block == Block::param ? image.ParamBlock : image.CalibBlock;
        block[h->stores] = form.index(box);
    }
    return h->actions;
}

// Stores the tick at once. Only chk_ref_sens asks for follow-up actions; the other boxes, and an
// unknown name, return 0.
unsigned check_set(FormState& form, DeviceImage& image, std::string_view check)
{
    const bool on = form.checked(check);
    if (check == "chk_init_scr") {
        image.ParamBlock[param::init_screen] = on ? 1 : 0;
    } else if (check == "chk_ovr_calib") {
        image.overwrite.measurement_calib = on;
    } else if (check == "chk_ovr_iocal") {
        image.overwrite.io_calib = on;
    } else if (check == "chk_ovr_baud") {
        image.overwrite.baud_address = on;
    } else if (check == "chk_ref_sens") {
        // Ticking sets bit 0 and leaves the other bits alone. Unticking clears the whole register
        // and puts both factors back to 1000.
        if (on) {
            image.CalibBlock[calib::reference_sensor] |= 1;
        } else {
            image.CalibBlock[calib::reference_sensor] = 0;
            image.CalibBlock[calib::brontis_ke] = 1000;
            image.CalibBlock[calib::brontis_kd] = 1000;
        }
        return entry_layout | entry_present;
    }
    return 0;
}

// Runs the requested steps in a fixed order, whatever set of flags comes in. The outcome stays at
// its default unless a layout was asked for.
LayoutOutcome run_entry_actions(FormState& form, DeviceImage& image, const EntryContext& context, unsigned actions)
{
    LayoutOutcome outcome;
    // The commit goes first: layout and presentation work from the image, and presenting before
    // the store would put old register values over the user's choices.
    if (actions & entry_commit) commit_form(form, image, context.language);
    if (actions & entry_layout) outcome = lay_out(form, image, context.layout);
    if (actions & entry_present) {
        // The same three steps in the same order as present() in editor_form.cpp; the texts and
        // values need the prepared image.
        prepare_presentation(image);
        apply_language_texts(form, context.language, image);
        present_values(form, image, context.language, context.sep);
    }
    // These finer updates follow the language texts, so that they have the last word on the
    // controls they touch.
    if (actions & entry_roping) apply_roping_texts(form, context.language);
    if (actions & entry_unit_labels) update_unit_labels(form, image, context.language);
    if (actions & entry_point_rows) show_calib_point_rows(form);
    if (actions & entry_brontis_rows) show_brontis_point_rows(form);
    // Runs even without flags, as a commit or an earlier store may have changed the overwrite
    // state.
    sync_overwrite_boxes(form, image);
    return outcome;
}

bool has_key_rule(std::string_view field) { return key_rule_of(field).has_value(); }

// Asked for each key before it enters the field. The rule is weighed against the image every time,
// so a new decimal point setting takes effect with the next key.
bool key_allowed(std::string_view field, char32_t key, std::string_view current, const DeviceImage& image, char sep)
{
    const auto rule = key_rule_of(field);
    if (!rule) return true;
    return filter_key(key, allows_decimal(*rule, image), current, sep);
}

}  // namespace gnx
