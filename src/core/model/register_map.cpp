/*
 * Describes the registers of the parameter and calibration blocks in two compile-time tables and
 * answers lookups and rules about them. The builders Set and Row chain modified copies into
 * constant entries, and converting a Row to RegisterRow settles its field counts. Lookups lead
 * from a register index or a field name to a row; the field helpers then turn a set and a number
 * counted from 1 into a name, a register and a bit mask. Ranges, visibility and editability are
 * worked out afresh from the image on each call. Both tables must stay sorted by register index.
 */
#include "model/register_map.h"

#include <algorithm>
#include <initializer_list>

#include "model/register_names.h"

namespace gnx {
namespace {

// ORs type_bit of each code into one mask; row_shown and field_shown later test it against the bit
// of the image's own type.
constexpr TypeMask types(std::initializer_list<int> codes)
{
    TypeMask m = 0;
    for (int c : codes) m = static_cast<TypeMask>(m | type_bit(c));
    return m;
}

constexpr TypeMask t_unit_p = types({0, 1, 5, 6, 7});
constexpr TypeMask t_time_unit = types({0, 1, 5, 6, 7, 12});
constexpr TypeMask t_unit_long = types({2, 4, 8, 9, 10, 11});
constexpr TypeMask t_quenta = types({8, 9, 10, 11});
constexpr TypeMask t_inputs = types({0, 1});
constexpr TypeMask t_brontis = types({5, 6});
// Formed as a complement, so a type added to all_types is included here without touching this
// line.
constexpr TypeMask t_not_brontis = all_types & ~t_brontis;
constexpr TypeMask t_outputs = types({5, 6, 12});
constexpr TypeMask t_calib_mode = types({0, 1, 2, 3, 8, 9, 10, 11, 12});
constexpr TypeMask t_calib_unit = types({3, 12});

// Sets bit v for each method value v, so methods({0, 2}) is 5. A result of 0 would mean "no
// restriction" to row_shown, and values above 7 do not fit the byte.
constexpr std::uint8_t methods(std::initializer_list<int> values)
{
    std::uint8_t m = 0;
    for (int v : values) m = static_cast<std::uint8_t>(m | (1u << v));
    return m;
}

// Replaced by the real count when the Row is converted to a RegisterRow. It must differ from 0,
// because Row::field takes a slot with count 0 as free.
constexpr int per_value = -1;  // field set count: one field per value of the row

// Builder of a field set.
struct Set {
    FieldSet f;
    // Like the other Set methods, this returns a changed copy and leaves the original alone, so
    // the calls can be chained in a constant expression and in any order.
    constexpr Set on(When w) const { Set s = *this; s.f.when = w; return s; }
    constexpr Set bits(std::uint32_t b) const { Set s = *this; s.f.bits = b; return s; }
    constexpr Set only(TypeMask t) const { Set s = *this; s.f.types = t; return s; }
    constexpr Set from(int fw) const { Set s = *this; s.f.min_firmware = fw; return s; }
    // The offset counts registers from the start of the row, not values; txt_faktor_s3n uses at(2)
    // to reach the third register of sensor_factor.
    constexpr Set at(int offset) const { Set s = *this; s.f.offset = offset; return s; }
    // Replaces the row's format for this field only, through field_format. That lets the single
    // alarm_value register be entered with different decimals and limits in each of its three
    // fields.
    constexpr Set as(EntryFormat format) const { Set s = *this; s.f.format = format; return s; }
};

constexpr Set one(std::string_view name) { return Set{FieldSet{.name = name, .count = 1}}; }
// The pattern needs a '#', which field_name replaces with 1, 2 and so on; without it all fields of
// the set would get the same name.
constexpr Set each(std::string_view pattern) { return Set{FieldSet{.name = pattern, .count = per_value}}; }
// All n fields share one register. The mask given here belongs to field 1 and field_bits shifts it
// for the others, so n = 3 yields the masks 1, 2 and 4.
constexpr Set bit_fields(std::string_view pattern, int n)
{
    return Set{FieldSet{.name = pattern, .count = n, .bits = 1}};
}

// Builder of a row.
struct Row {
    RegisterRow r;

    // Counts registers, not values: run(10) with a two-register encoding such as float_ft
    // describes five values.
    constexpr Row run(int n) const { Row x = *this; x.r.count = n; return x; }

    // The limits are raw integers, before the decimals are applied: fix(1, 1, 9999) allows 0.1 to
    // 999.9. The alternative range and its rule are left alone, so alt_range may come before or
    // after.
    constexpr Row with(Encoding e, int d = 0, std::int32_t lo = 0, std::int32_t hi = 0) const
    {
        Row x = *this;
        x.r.format.encoding = e;
        x.r.format.decimals = d;
        x.r.format.min = lo;
        x.r.format.max = hi;
        return x;
    }
    constexpr Row integer(std::int32_t lo, std::int32_t hi) const { return with(Encoding::integer, 0, lo, hi); }
    constexpr Row fix(int d, std::int32_t lo, std::int32_t hi) const { return with(Encoding::fix, d, lo, hi); }
    // The 0 decimals are a placeholder; entry_range puts in the number held in the decimal_point
    // register, so 1000 may mean 1000 or 10.00.
    constexpr Row fix_dp() const { return with(Encoding::fix_dp, 0, 0, 9999); }
    constexpr Row u16_fix(int d, std::int32_t lo, std::int32_t hi) const { return with(Encoding::u16_fix, d, lo, hi); }
    constexpr Row pair_fix(int d, std::int32_t lo, std::int32_t hi) const { return with(Encoding::pair_fix, d, lo, hi); }
    constexpr Row float_plain() const { return with(Encoding::float_plain, 0, float_min, 99999999); }
    // Matches the limits that store_float in entry_checks.cpp applies to signed entries; change
    // both together.
    constexpr Row float_signed() const { return with(Encoding::float_signed, 0, -16777216, 16777216); }
    constexpr Row float_ft() const { return with(Encoding::float_ft, 0, float_min, 99999999); }
    constexpr Row vel() const { return with(Encoding::vel, 0, 0, 9999); }
    constexpr Row text() const { return with(Encoding::text); }
    // The offset is the cell value that belongs to item 0. With enumerated(1), as device_address
    // has it, item_of_cell turns a cell of 1 into item 0.
    constexpr Row enumerated(int offset = 0) const
    {
        Row x = with(Encoding::enumerated);
        x.r.item_offset = offset;
        return x;
    }
    constexpr Row bits() const { return with(Encoding::bits); }
    // This upper limit holds for square feet, the unit of storage; entry_range swaps in a smaller
    // one while metres are selected.
    constexpr Row area() const { return with(Encoding::area, 4, 0, 9999999); }
    // Not shown: carried unchanged through presentation, files and writes.
    constexpr Row hidden() const
    {
        // Keeps encoding and start values, so default_cell still works for the row. A later
        // shown_as or when would overwrite the never condition and bring the row back into view.
        Row x = *this;
        x.r.show.when = When::never;
        x.r.edit = Edit::display;
        return x;
    }
    constexpr Row opaque() const { return with(Encoding::opaque).hidden(); }
    // Adds a second pair of limits in the same raw units as the first. entry_range picks between
    // them at run time, so the row itself stays constant.
    constexpr Row alt_range(RangeRule rule, std::int32_t lo, std::int32_t hi) const
    {
        Row x = *this;
        x.r.format.rule = rule;
        x.r.format.alt_min = lo;
        x.r.format.alt_max = hi;
        return x;
    }

    // Step 0 gives every value of the run the same start: run(5) with def(100) starts all five at
    // 100.
    constexpr Row def(std::int32_t v) const { return steps(v, 0); }
    // Value number n, counted from 0, starts at first + step * n, so steps(500, 100) over five
    // values gives 500, 600, 700, 800 and 900.
    constexpr Row steps(std::int32_t first, std::int32_t step) const
    {
        Row x = *this;
        x.r.start.first = first;
        x.r.start.step = step;
        return x;
    }
    constexpr Row def_text(std::string_view t) const { Row x = *this; x.r.start.text = t; return x; }

    // Fills the first slot whose count is 0, so sets keep the order of the calls. FieldRef stores
    // that slot number, which makes the order part of what find_field returns.
    constexpr Row field(Set s) const
    {
        Row x = *this;
        for (auto& slot : x.r.fields) {
            if (slot.count == 0) {
                slot = s.f;
                return x;
            }
        }
        throw "too many field sets";  // not a constant expression: a table error fails to compile
    }

    constexpr Row only(TypeMask t) const { Row x = *this; x.r.show.types = t; return x; }
    constexpr Row from(int fw) const { Row x = *this; x.r.show.min_firmware = fw; return x; }
    constexpr Row in_methods(std::uint8_t m) const { Row x = *this; x.r.show.methods = m; return x; }
    constexpr Row when(When w) const { Row x = *this; x.r.show.when = w; return x; }
    // Replaces the whole visibility, including types, firmware, methods and condition. An only,
    // from, in_methods or when must therefore come after this call, or its effect is lost.
    constexpr Row shown_as(Visibility v) const { Row x = *this; x.r.show = v; return x; }
    constexpr Row display() const { Row x = *this; x.r.edit = Edit::display; return x; }
    constexpr Row editable(Edit e) const { Row x = *this; x.r.edit = e; return x; }

    // Runs last, when the table element is initialised, because only then are both the run length
    // and the encoding known. An each() set on run(10) of float pairs becomes five fields,
    // whatever the order of the builder calls.
    constexpr operator RegisterRow() const
    {
        RegisterRow out = r;
        const int width = value_width(out.format.encoding);
        // A text occupies several registers but is one value with one field, so dividing by the
        // width would not give its count.
        const int values = out.format.encoding == Encoding::text ? 1 : out.count / width;
        for (auto& set : out.fields) {
            if (set.count == per_value) set.count = values;
        }
        return out;
    }

    // Written as a subtraction because the literal 2147483648 does not fit a 32-bit int.
    static constexpr std::int32_t float_min = -2147483647 - 1;  // no lower check
};

// Starts a row from block, index and name only; the rest keeps the defaults of RegisterRow until a
// builder call changes it. Used directly where the index is an expression or the row has no name.
constexpr Row param_row(int index, std::string_view name)
{
    return Row{RegisterRow{.block = Block::param, .index = index, .name = name}};
}
constexpr Row calib_row(int index, std::string_view name)
{
    return Row{RegisterRow{.block = Block::calib, .index = index, .name = name}};
}

// Takes the index and the row name from the same identifier, so renaming a constant in param also
// changes the name string of its row.
#define P(id) param_row(param::id, #id)
#define C(id) calib_row(calib::id, #id)

// Shared visibility of rows the table describes as "as register ...".
constexpr Visibility output_rows{.types = t_outputs, .when = When::t12_from_635};
constexpr Visibility temperature_rows{.when = When::quenta3_630};
constexpr Visibility exp_temp_rows{.types = type_bit(6), .min_firmware = 634, .when = When::service_page};
// The volume rows reuse the field names txt_cal_# and txt_raw_# of the sensor 1 rows. Both never
// show at once, because common_tab excludes exactly the state that zelvo_mode2 requires.
constexpr Visibility volume_rows{.types = type_bit(12), .min_firmware = 635, .when = When::zelvo_mode2};
constexpr Visibility calib_point_rows{.types = t_not_brontis, .when = When::t3_from_633};
constexpr Visibility lumio_rows{.types = t_brontis, .methods = methods({0})};
constexpr Visibility expert_rows{.types = t_brontis, .methods = methods({2})};
constexpr Visibility unit_rows{.types = t_calib_unit, .when = When::t3_from_633};

// Used for alarm_value while alarm_type is 3 or 4: whole numbers from 0 to 1000, independent of
// the decimal_point register.
constexpr EntryFormat alarm_flow_format{.encoding = Encoding::integer, .min = 0, .max = 1000};
// Used for alarm_value while alarm_type is 5 or 6: the raw limits with one decimal mean -100.0 to
// 400.0.
constexpr EntryFormat alarm_temp_format{.encoding = Encoding::fix, .decimals = 1, .min = -1000, .max = 4000};

// Rows must be in ascending index order without overlap, since find_row searches by bisection and
// looks at one candidate only. The last row runs up to param::count, so its length follows when
// the block size changes.
constexpr RegisterRow param_table[] = {
    P(unit_text).run(2).text().def_text("????").field(one("txt_unit_p")).only(t_unit_p),
    P(tag_text).run(5).text().def_text("PROD. 0001").field(one("txt_tag")),
    P(volume_unit).enumerated().field(one("cmb_unit_aflow")).only(type_bit(12)),
    P(display_process_indicator).enumerated().field(one("cmb_dsp_warn")),
    P(display_totaliser).enumerated().field(one("cmb_dsp_total")).only(t_time_unit),
    P(display_sensor_info).enumerated().field(one("cmb_dsp_info")),
    P(backlight_time).integer(0, 99).field(one("txt_backlight")),
    P(display_contrast).integer(0, 100).def(50).field(one("txt_contrast_1")),
    P(device_language).enumerated().field(one("cmb_lang")),
    P(decimal_point).bits().field(one("cmb_decp").bits(0x3)),
    P(range_start).fix_dp().field(one("txt_mes_anf")),
    P(range_end).fix_dp().def(1000).field(one("txt_mes_end")),
    P(filter_time).fix(1, 1, 9999).def(10).field(one("txt_filter")),
    P(unit_text_long).run(3).text().def_text("????  ").field(one("txt_unit_l")).only(t_unit_long),
    P(velocity_unit).enumerated().field(one("cmb_unit_sp")).only(type_bit(3)),
    P(low_flow_cutoff).fix(1, 0, 999).field(one("txt_lo_flow")).only(t_unit_p),
    P(pulse_function).enumerated()
        .field(one("cmb_imp_fun_1").only(t_time_unit))
        .field(one("cmb_imp_fun_2").only(all_types & ~t_time_unit)),
    P(pulse_period).integer(1, 600).field(one("txt_imp_cycle")).editable(Edit::when_pulse_cleaning),
    P(pulse_length).integer(1, 60).field(one("txt_imp_len")).editable(Edit::when_pulse_cleaning),
    P(quenta_filter_buffer).integer(0, 20).field(one("txt_quenta_buff")).only(t_quenta),
    P(quenta_highpass).integer(0, 99).field(one("txt_quenta_flim")).only(t_quenta),
    P(alarm_type).enumerated().field(one("cmb_al1typ").bits(0x7)),
    P(alarm_contact).enumerated().field(one("cmb_al1mode").bits(0x3)),
    P(alarm_value).fix_dp()
        .field(one("txt_al1val").on(When::alarm_level))
        .field(one("txt_alflow_val").on(When::alarm_flow).as(alarm_flow_format))
        .field(one("txt_altemp_val").on(When::alarm_temp).as(alarm_temp_format)),
    P(alarm_hysteresis).fix(1, 1, 999).def(10).field(one("txt_al1hyst")),
    P(alarm_delay).fix(1, 1, 999).def(10).field(one("txt_al1del")),
    P(sensor_alarm).enumerated().field(one("cmb_al1sens_1").bits(0x3)),
    P(init_screen).bits().def(40).field(one("chk_init_scr")),  // any non-zero value shows ticked
    P(alarm_measured_value).enumerated().def(200).field(one("cmb_al_messw").bits(0x3)).only(t_quenta).from(630),
    P(output_min_limit).fix(1, 0, 220).def(32).field(one("txt_aout_min")),
    P(output_max_limit).fix(1, 0, 220).def(210).field(one("txt_aout_max")),
    P(output_alarm_mode).enumerated().def(10).field(one("cmb_aout_al_mode").bits(0x1)),
    P(output_alarm_value).fix(1, 0, 220).def(20).field(one("txt_aout_alarm")),
    P(pulses_per_unit).fix(2, 1, 9999).def(100).field(one("txt_imp")).only(t_time_unit)
        .editable(Edit::when_pulse_quantity),
    P(time_unit).enumerated().field(one("cmb_imp_p")).only(t_time_unit),
    P(input1_function).enumerated().field(one("cmb_inp1_fun")).only(t_inputs),
    P(input2_function).enumerated().field(one("cmb_inp2_fun")).only(t_inputs),
    P(input1_direction).enumerated().field(one("cmb_inp1_dir")).only(t_inputs),
    P(input2_direction).enumerated().field(one("cmb_inp2_dir")).only(t_inputs),
    P(input1_filter).fix(1, 1, 999).def(10).field(one("txt_inp1_filt")).only(t_inputs),
    P(input2_filter).fix(1, 1, 999).def(10).field(one("txt_inp2_filt")).only(t_inputs),
    P(serial_settings).bits().def(1)
        .field(one("cmb_baudrate").bits(0x00FF))
        .field(one("cmb_parity").bits(0x0F00).from(632)),
    P(device_address).enumerated(1).def(1).field(one("cmb_dev_adr")),
    P(display_multiplier).enumerated().field(one("cmb_dsp_mult")).only(type_bit(12)).from(634),
    P(autocal_range).fix_dp().def(1000).field(one("txt_9_1_1")).only(t_inputs),
    P(autocal_integration).integer(2, 999).def(2).field(one("txt_9_1_2")).only(t_inputs),
    P(autocal_filter).integer(1, 100).def(100).field(one("txt_9_1_3")).only(t_inputs),
    // Display only; the button cmd_reset_ac sets it to 100.
    P(autocal_factor).fix(2, 0, 0).def(1).field(one("pnl_ac_factor")).only(t_inputs).display(),
    P(autocal_min_load).integer(1, 100).field(one("txt_9_1_4")).only(t_inputs),
    P(roping_ka).u16_fix(3, 1, 65535).field(one("txt_rop_ka")).only(type_bit(0)),
    P(roping_mode).enumerated().field(one("cmb_rop_comp")).only(type_bit(0)),
    P(roping_intensity).integer(1, 100).field(one("txt_rop_intens")).only(type_bit(0)),
    P(device_password).integer(0, 9999).field(one("txt_pass")),
    P(output1_function).enumerated().field(one("cmb_aout_fun1")).shown_as(output_rows),
    P(output2_function).enumerated().field(one("cmb_aout_fun2")).shown_as(output_rows),
    P(output3_function).enumerated().field(one("cmb_aout_fun3")).shown_as(output_rows),
    P(output_velocity_4ma).run(2).pair_fix(3, 0, 99999).field(one("txt_vel_r0")).shown_as(output_rows),
    P(output_velocity_20ma).run(2).pair_fix(3, 0, 99999).def(1000).field(one("txt_vel_r100")).shown_as(output_rows),
    P(temperature_unit).enumerated().field(one("cmb_unit_temp")).shown_as(temperature_rows),
    P(output_temperature_4ma).fix(1, -1000, 4000).field(one("txt_temp_r0")).shown_as(temperature_rows),
    P(output_temperature_20ma).fix(1, -1000, 4000).def(1000).field(one("txt_temp_r100")).shown_as(temperature_rows),
    param_row(param::reserved_tail, {}).run(param::count - param::reserved_tail).opaque(),
};

// Calibration slots: sensor s has its values in 20 registers from
// calib_value_s1 + 20 (s-1) and its raw values in 20 pairs from
// calib_raw_s1 + 40 (s-1). Start-up values: value slot k of sensor s is
// 100 k + (s-1); raw slot k is the pair 1000 k + (s-1).
constexpr RegisterRow calib_table[] = {
    C(brontis_ke).u16_fix(3, 1, 65000).def(1000).field(one("txt_brontis_kc")).only(t_brontis)
        .editable(Edit::brontis_k_manual),
    C(brontis_kd).u16_fix(3, 1, 65000).def(1000).field(one("txt_brontis_kd")).only(t_brontis)
        .editable(Edit::brontis_k_manual),
    C(calib_point_count).enumerated(2).def(2).field(one("cmb_cal_pts3")).shown_as(calib_point_rows),
    C(calib_filter).integer(1, 9999).def(100).field(one("txt_cal_filt3")).shown_as(calib_point_rows),
    C(calib_factor).fix(2, 1, 999).def(100).field(one("txt_cal_faktor_3n")).only(t_not_brontis),
    C(sensors_in_use).bits().def(1).field(bit_fields("cmb_sens_avg_#", 3)).when(When::layout_rows),
    C(calib_value_s1).run(5).vel().steps(0, 100)
        .field(each("txt_cal_1_#").on(When::sensor_tabs))
        .field(each("txt_cal_#").on(When::common_tab))
        .only(t_not_brontis),
    C(process_corr_temp).run(5).fix(1, -420, 4000).steps(500, 100).field(each("txt_cal_exp_t_#"))
        .shown_as(exp_temp_rows),
    // With register 3191 = 2 the velocity rules give fix dp, 0..9999 raw.
    C(calib_value_volume).run(5).vel().steps(1000, 100).field(each("txt_cal_#")).shown_as(volume_rows),
    calib_row(calib::calib_value_s1 + 15, {}).run(5).vel().hidden().steps(1500, 100),
    C(calib_value_s2).run(5).vel().steps(1, 100).field(each("txt_cal_2_#")).when(When::sensor_tabs),
    calib_row(calib::calib_value_s2 + 5, {}).run(15).vel().hidden().steps(501, 100),
    C(calib_value_s3).run(5).vel().steps(2, 100).field(each("txt_cal_3_#")).when(When::sensor_tabs),
    calib_row(calib::calib_value_s3 + 5, {}).run(15).vel().hidden().steps(502, 100),
    C(calib_raw_s1).run(10).float_ft().steps(0, 1000)
        .field(each("txt_raw_1_#").on(When::sensor_tabs))
        .field(each("txt_raw_#").on(When::common_tab))
        .only(t_not_brontis),
    C(process_corr_offset).run(10).float_signed().steps(5000, 1000).field(each("txt_raw_exp_t_#"))
        .shown_as(exp_temp_rows),
    C(calib_raw_volume).run(10).float_ft().steps(10000, 1000).field(each("txt_raw_#")).shown_as(volume_rows),
    calib_row(calib::calib_raw_s1 + 30, {}).run(10).float_ft().hidden().steps(15000, 1000),
    C(calib_raw_s2).run(10).float_ft().steps(1, 1000).field(each("txt_raw_2_#")).when(When::sensor_tabs),
    calib_row(calib::calib_raw_s2 + 10, {}).run(30).float_ft().hidden().steps(5001, 1000),
    C(calib_raw_s3).run(10).float_ft().steps(2, 1000).field(each("txt_raw_3_#")).when(When::sensor_tabs),
    calib_row(calib::calib_raw_s3 + 10, {}).run(30).float_ft().hidden().steps(5002, 1000),
    C(sensor_factor).run(3).fix(2, 1, 999).def(100)
        .field(one("txt_faktor_s1n"))
        .field(one("txt_Faktor_s2n").at(1))
        .field(one("txt_faktor_s3n").at(2))
        .when(When::sensor_tabs),
    C(current_in_cal_4ma).integer(0, 1024).def(512).field(one("pgb_cin_cal4")).display(),
    C(current_in_cal_20ma).integer(0, 1024).def(1024).field(one("pgb_cin_cal20")).display(),
    // The layout sets it to 1 for type 7.
    C(calib_mode).enumerated().field(one("cmb_cal_mode")).only(t_calib_mode).when(When::t3_from_633),
    calib_row(calib::sensor_type, "SensorType").enumerated().field(one("cmb_sens_mode")),
    C(brontis_calib_method).enumerated().field(one("cmb_brontis_calib")).only(t_brontis),
    C(brontis_point_count).enumerated(1).def(2).field(one("cmb_brontis_pts")).only(t_brontis)
        .in_methods(methods({0, 2})),
    C(lumio_factor).fix(2, 1, 999).def(100).field(one("txt_lumio_factor")).only(t_brontis),
    // Unticking clears the whole register and sets registers 3000 and 3001 to 1000.
    C(reference_sensor).bits().def(100).field(one("chk_ref_sens").bits(0x1)).only(t_brontis).from(620),
    C(reference_mode).enumerated().def(100).field(one("cmb_ref_mode").bits(0x1)).only(t_brontis).from(620)
        .when(When::reference_sensor),
    C(process_corr_count).enumerated().def(100).field(one("cmb_corr_pts")).shown_as(exp_temp_rows),
    // Type 6 shows the fixed text "Pneumatisch" in txt_dens_conv instead.
    C(conveying_type).enumerated().field(one("cmb_brontis_conv")).only(type_bit(5)),
    C(fall_height).integer(1, 20000).def(200).field(one("txt_brontis_fall")).only(t_brontis)
        .in_methods(methods({1})),
    C(q_threshold).integer(0, 100).def(50).field(one("txt_q_limit")).only(t_brontis).in_methods(methods({0, 1})),
    calib_row(calib::q_threshold + 1, {}).opaque().def(150),
    C(lumio_nq).run(5).integer(0, 0).field(each("pnl_lumio_nq_#")).shown_as(lumio_rows).display(),
    C(lumio_value).run(5).fix_dp().steps(10, 10).field(each("txt_lumio_val_#")).shown_as(lumio_rows),
    C(lumio_qd).run(5).integer(0, 0).def(55).field(each("pnl_lumio_qd_#")).shown_as(lumio_rows).display(),
    C(lumio_qq).run(5).integer(0, 0).def(60).field(each("pnl_lumio_qq_#")).shown_as(lumio_rows).display(),
    C(lumio_qv).run(5).integer(0, 0).def(65).field(each("pnl_lumio_qv_#")).shown_as(lumio_rows).display(),
    C(lumio_velocity).run(10).float_plain().field(each("pnl_lumio_vel_#")).shown_as(lumio_rows).display(),
    C(lumio_raw_d).run(10).float_plain().field(each("txt_lumio_raw_d_#")).shown_as(lumio_rows),
    C(lumio_raw_q).run(10).float_plain().field(each("txt_lumio_raw_q_#")).shown_as(lumio_rows),
    C(lumio_nd).run(5).integer(0, 0).field(each("pnl_lumio_nd_#")).shown_as(lumio_rows).display(),
    C(lumio_nv).run(5).integer(0, 0).field(each("pnl_lumio_nv_#")).shown_as(lumio_rows).display(),
    C(lumio_ntotal).run(5).integer(0, 0).field(each("pnl_lumio_ntot_#")).shown_as(lumio_rows).display(),
    calib_row(calib::lumio_ntotal + 5, {}).opaque().def(500),
    C(unit_factor).run(2).float_plain().field(one("txt_unit_factor")).only(t_brontis).in_methods(methods({1, 2})),
    C(bulk_density_raw).run(2).float_plain().field(one("txt_d100_raw")).only(t_brontis).in_methods(methods({1})),
    C(expert_velocity).run(10).pair_fix(3, 0, 99999).steps(100, 100).field(each("txt_cal_exp_v_#"))
        .shown_as(expert_rows),
    C(expert_density).run(5).fix(2, 0, 10000).steps(1000, 1000).field(each("txt_cal_exp_d_#")).shown_as(expert_rows),
    C(expert_velocity_raw).run(10).float_plain().field(each("txt_raw_exp_v_#")).shown_as(expert_rows),
    C(expert_density_raw).run(10).float_plain().field(each("txt_raw_exp_d_#")).shown_as(expert_rows),
    C(bulk_density).run(2).pair_fix(1, 1, 99999).def(10000).field(one("txt_exp_d100")).only(t_brontis)
        .in_methods(methods({1, 2})),
    C(current_in_correction).enumerated().field(one("cmb_cin_corr")),
    C(correction_input).run(5).fix(1, 40, 200).alt_range(RangeRule::by_current_correction, 0, 999).steps(40, 40)
        .field(each("txt_cin_inp_#")),
    C(correction_factor).run(5).fix(2, 1, 1000).def(100).field(each("txt_cin_fact_#")),
    C(correction_factor_error).fix(2, 1, 1000).def(100).field(one("txt_cin_fact_err")).only(type_bit(0)).from(633)
        .when(When::layout_keeps_state),
    calib_row(calib::correction_factor_error + 1, {}).run(4).opaque(),
    // Stored in square feet; shown in square metres when register 3333 = 0.
    C(cross_section_area).run(2).area().def(10764).field(one("txt_gauge")).only(type_bit(12)),
    C(length_unit).enumerated().field(one("cmb_cal_unit")).shown_as(unit_rows),
    // A commit keeps bits 3..15 and clears bits 16..31.
    C(flow_direction).bits().field(bit_fields("cmb_sens#_dir", 3)).shown_as(unit_rows),
    C(output_cal_4ma).run(3).integer(0, 4095).def(800).field(each("pgb_aout_4ma_#")).display(),
    C(output_cal_20ma).run(3).integer(0, 4095).def(4000).field(each("pgb_aout_20ma_#")).display(),
};

#undef P
#undef C

// Maps codes outside 0..12 to 0, so an image with an unknown type is treated as type 0 by the
// visibility checks and type_bit gets a code within that range.
int type_code(const DeviceImage& image)
{
    const int t = image.sensor_type();
    return t >= 0 && t <= 12 ? t : 0;
}

// The single-sensor calibration tabs (true) or the common tab (false);
// nullopt when the calibration points are not shown at all.
std::optional<bool> single_sensor_tabs(const DeviceImage& image)
{
    const int t = type_code(image);
    const bool mode0 = image.CalibBlock[calib::calib_mode] == 0;
    switch (t) {
    case 3:
        // Type 3 has no calibration points on show below firmware 633; from there on calib_mode
        // decides, as in the default case.
        if (image.firmware_version() < 633) return std::nullopt;
        return mode0;
    case 4:
    case 7:
        // Types 4 and 7 use the common tab whatever calib_mode holds.
        return false;
    case 5:
    case 6:
        // With no value here, both sensor_tabs and common_tab fail, so neither set of calibration
        // point fields appears for types 5 and 6.
        return std::nullopt;
    default:
        return mode0;
    }
}

// Decides one condition from the image alone. Type masks, firmware minimums and methods are tested
// separately by row_shown and field_shown, and all of them have to agree.
bool condition_holds(When when, const DeviceImage& image)
{
    const int t = type_code(image);
    const int f = image.firmware_version();
    switch (when) {
    case When::always: return true;
    case When::never: return false;
    case When::quenta3_630: return image.is_quenta3(true);
    // Restricts type 12 only: type 12 with firmware 634 fails, while any other type passes at any
    // firmware.
    case When::t12_from_635: return t != 12 || f >= 635;
    case When::t3_from_633: return t != 3 || f >= 633;
    case When::zelvo_mode2: return image.zelvo_from_635_mode2();
    // Always met here, as are layout_rows and layout_keeps_state, so the type, firmware and method
    // limits alone decide in this module whether such rows show.
    case When::service_page: return true;
    // An empty optional equals neither true nor false, so the comparison must stay explicit.
    // Testing the optional by itself would only ask whether it holds a value, and a stored false
    // would then pass.
    case When::sensor_tabs: return single_sensor_tabs(image) == true;
    case When::common_tab: return single_sensor_tabs(image) == false && !image.zelvo_from_635_mode2();
    case When::reference_sensor: return (image.CalibBlock[calib::reference_sensor] & 1) != 0;
    case When::alarm_flow: {
        const int a = image.ParamBlock[param::alarm_type];
        return a == 3 || a == 4;
    }
    case When::alarm_temp: {
        const int a = image.ParamBlock[param::alarm_type];
        return a == 5 || a == 6;
    }
    case When::alarm_level:
        // Defined as the remainder of the other two conditions, so exactly one of the three
        // alarm_value fields passes for any alarm_type. The nested calls end there, as neither
        // refers back to alarm_level.
        return !condition_holds(When::alarm_flow, image) && !condition_holds(When::alarm_temp, image);
    case When::layout_rows: return true;
    case When::layout_keeps_state: return true;
    }
    // Reached only by a value outside the listed cases. Leaving out a default label lets compilers
    // warn when a new When value is not handled.
    return false;
}

}  // namespace

// The span refers to a table with static storage, so pointers to rows taken from it stay valid for
// the whole run of the program.
std::span<const RegisterRow> parameter_rows() { return param_table; }
std::span<const RegisterRow> calibration_rows() { return calib_table; }

std::span<const RegisterRow> rows_of(Block block)
{
    switch (block) {
    case Block::param: return parameter_rows();
    case Block::calib: return calibration_rows();
    // Other blocks have no table; the empty span makes find_row return null for them without a
    // special case.
    default: return {};
    }
}

// Finds the row that covers a register, including registers inside a run. For a row at index 10
// with count 2, index 11 finds it, while index 12 gives null if the next row starts at 15.
const RegisterRow* find_row(Block block, int index)
{
    const auto rows = rows_of(block);
    // Gives the first row that starts after the index, so the row before it is the only one that
    // can contain the index.
    const auto it = std::upper_bound(rows.begin(), rows.end(), index,
                                     [](int i, const RegisterRow& row) { return i < row.index; });
    // Covers an index below the first row as well as an empty table; stepping back from begin
    // would be invalid in both cases.
    if (it == rows.begin()) return nullptr;
    const RegisterRow& row = *(it - 1);
    return index < row.index + row.count ? &row : nullptr;
}

// Number of values, not registers: a text run is one value, and ten registers of float pairs are
// five.
int value_count(const RegisterRow& row)
{
    if (row.format.encoding == Encoding::text) return 1;
    return row.count / value_width(row.format.encoding);
}

// Replaces the first '#' with k, so "cmb_sens#_dir" and 2 give "cmb_sens2_dir". A name without '#'
// comes back unchanged for any k.
std::string field_name(const FieldSet& set, int k)
{
    std::string name(set.name);
    const auto hash = name.find('#');
    if (hash != std::string::npos) name.replace(hash, 1, std::to_string(k));
    return name;
}

// First register of field k, counted from 1. For a run of float pairs, field 3 lies at the row
// index + 2 * 2, four registers in.
int field_index(const RegisterRow& row, const FieldSet& set, int k)
{
    // Fields with a bit mask sit side by side in one register, so k selects a bit through
    // field_bits and must not move the index.
    if (set.bits != 0) return row.index + set.offset;
    return row.index + set.offset + value_width(row.format.encoding) * (k - 1);
}

std::uint32_t field_bits(const FieldSet& set, int k)
{
    // Only sets of several fields shift the mask: field 3 of a bit_fields set gets 1 << 2 = 4. A
    // single field keeps its mask as written, and 0 stands for the whole register.
    if (set.count > 1 && set.bits != 0) return set.bits << (k - 1);
    return set.bits;
}

// Returns a reference into the set or the row, so the result must not outlive whichever was passed
// in.
const EntryFormat& field_format(const RegisterRow& row, const FieldSet& set)
{
    return set.format ? *set.format : row.format;
}

// Compares the name with each generated field name, parameter block first, and returns the first
// match. A name that two rows share, such as txt_cal_1, therefore yields the row placed earlier in
// the table.
std::optional<FieldRef> find_field(std::string_view field)
{
    for (Block block : {Block::param, Block::calib}) {
        for (const RegisterRow& row : rows_of(block)) {
            for (int s = 0; s < max_field_sets; ++s) {
                const FieldSet& set = row.fields[s];
                // Unused slots have count 0, so the loop skips them without a separate test.
                for (int k = 1; k <= set.count; ++k) {
                    if (field_name(set, k) == field) return FieldRef{&row, s, k};
                }
            }
        }
    }
    return std::nullopt;
}

const RegisterRow* find_row_by_field(std::string_view field)
{
    const auto ref = find_field(field);
    return ref ? ref->row : nullptr;
}

// Start value of one register, where k is its offset within the run, counted from 0, unlike the
// field numbers, which start at 1.
std::int32_t default_cell(const RegisterRow& row, int k)
{
    const DefaultValue& d = row.start;
    if (row.format.encoding == Encoding::text) {
        // Two characters per register, the first in the low byte; blanks pad the run.
        auto char_at = [&](std::size_t i) -> std::int32_t {
            // The cast keeps character codes above 127 positive where char is signed; a negative
            // one would spoil the sum that packs two characters.
            return i < d.text.size() ? static_cast<unsigned char>(d.text[i]) : ' ';
        };
        const auto first = static_cast<std::size_t>(2 * k);
        // For "PROD. 0001" and k = 0 this is 'R' * 256 + 'P', that is 82 * 256 + 80 = 21072.
        return char_at(first + 1) * 256 + char_at(first);
    }
    const int width = value_width(row.format.encoding);
    // The integer division gives both registers of a pair the same value: with first 5000, step
    // 1000 and width 2, offsets 2 and 3 both yield 6000.
    const std::int32_t value = d.first + d.step * (k / width);
    if (width == 1) return value;
    // The low word comes first, sign-extended, and the high word follows: 40000 is held as -25536
    // and 0. This matches how pairs are held elsewhere in the image.
    return k % 2 == 0 ? sign_extend16(value) : value >> 16;
}

// Decimals and raw limits that apply to an entry now. The result depends on registers of the
// image, so it has to be fetched again after the decimal point, unit, mode or type changes.
EntryRange entry_range(const EntryFormat& format, const DeviceImage& image)
{
    // Only the two low bits hold the number of decimals, giving 0 to 3; other bits of the register
    // must not get through.
    const int dp = image.ParamBlock[param::decimal_point] & 3;
    switch (format.encoding) {
    case Encoding::fix_dp:
        return {dp, format.min, format.max};
    case Encoding::vel: {
        const int t = image.sensor_type();
        if ((t == 3 || t == 12) && image.CalibBlock[calib::calib_mode] != 2) {
            // Feet are stored as entered; metres are limited before the scaling.
            return {2, 0, image.CalibBlock[calib::length_unit] == 0 ? 9900 : 32480};
        }
        return {dp, format.min, format.max};
    }
    case Encoding::area:
        // 92.9030 square metres is about 999.9995 square feet, so a value at the metric limit
        // still fits the 999.9999 allowed in the stored unit.
        return {format.decimals, format.min, image.CalibBlock[calib::length_unit] == 0 ? 929030 : format.max};
    default:
        // Only encodings without a case of their own get here, so alt_range has no effect on
        // fix_dp, vel or area rows. For correction_input the range widens from 4.0..20.0 to
        // 0.0..99.9 when the register holds 2.
        if (format.rule == RangeRule::by_current_correction && image.CalibBlock[calib::current_in_correction] == 2) {
            return {format.decimals, format.alt_min, format.alt_max};
        }
        return {format.decimals, format.min, format.max};
    }
}

// Every test must pass: type, firmware, calibration method and condition. The first that fails
// hides the row with all its fields.
bool row_shown(const RegisterRow& row, const DeviceImage& image)
{
    const Visibility& v = row.show;
    if ((v.types & type_bit(type_code(image))) == 0) return false;
    if (image.firmware_version() < v.min_firmware) return false;
    if (v.methods != 0) {
        const int method = image.CalibBlock[calib::brontis_calib_method];
        // The range check must precede the shift, since shifting by a negative or too large count
        // is undefined. With methods({0}) the mask is 1, so method 2 tests 1 & 4 and hides the
        // row.
        if (method < 0 || method > 2 || (v.methods & (1u << method)) == 0) return false;
    }
    return condition_holds(v.when, image);
}

// A field shows only if its row does, and then has to pass the type, firmware and condition of its
// own set. The set carries no methods limit; that exists for rows only.
bool field_shown(const RegisterRow& row, const FieldSet& set, const DeviceImage& image)
{
    if (set.count == 0 || !row_shown(row, image)) return false;
    if ((set.types & type_bit(type_code(image))) == 0) return false;
    if (image.firmware_version() < set.min_firmware) return false;
    return condition_holds(set.when, image);
}

// Looks only at the edit rule and does not ask whether the row is shown; callers that need both
// must also call row_shown.
bool row_editable(const RegisterRow& row, const DeviceImage& image)
{
    switch (row.edit) {
    case Edit::yes: return true;
    case Edit::display: return false;
    // Pulse function 1 opens the period and length, 2 opens pulses_per_unit; with any other value
    // all three are locked.
    case Edit::when_pulse_cleaning: return image.ParamBlock[param::pulse_function] == 1;
    case Edit::when_pulse_quantity: return image.ParamBlock[param::pulse_function] == 2;
    case Edit::brontis_k_manual:
        // The factors can be typed only from firmware 620, with bit 0 of reference_sensor clear
        // and calibration method 2; if one of these fails, the row is read-only.
        return image.firmware_version() >= 620 && (image.CalibBlock[calib::reference_sensor] & 1) == 0 &&
               image.CalibBlock[calib::brontis_calib_method] == 2;
    }
    return false;
}

}  // namespace gnx
