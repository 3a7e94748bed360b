/*
 * Checks the table that ties device registers to form fields, bits, entry ranges and visibility.
 * Some tests walk the whole table through rows_of and hold it to general rules; the others look up
 * single registers or fields and compare them with a list of expected values. A field name goes
 * through find_field to a row, a set and a number within that set, and these feed field_index,
 * field_bits and field_format. Where the answer depends on the device, the case builds its own
 * DeviceImage and sets type, firmware and registers before the query, so no state passes between
 * cases.
 */
#include "model/register_map.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace gnx {
namespace {

// Firmware is the version times 100, so 635 stands for 6.35. The registers keep the values of a
// new DeviceImage until the test writes them.
DeviceImage image_for(int type, int firmware)
{
    DeviceImage image;
    image.set_sensor_type(type);
    image.set_firmware_version(firmware);
    return image;
}

// Every expanded field of the map, with the row and set it comes from.
struct FieldUse {
    std::string name;
    // Row and set point into the table and are kept after the loop that found them has ended, so
    // rows_of must hand out rows with lasting storage.
    const RegisterRow* row;
    const FieldSet* set;
    int k;
};

// Goes through param before calib and keeps table order within each block. The test of the common
// tab fields relies on this order when it tells the first row of a name from the second.
std::vector<FieldUse> all_fields()
{
    std::vector<FieldUse> out;
    for (Block block : {Block::param, Block::calib}) {
        for (const RegisterRow& row : rows_of(block)) {
            for (const FieldSet& set : row.fields) {
                for (int k = 1; k <= set.count; ++k) out.push_back({field_name(set, k), &row, &set, k});
            }
        }
    }
    return out;
}

TEST(RegisterMapCoverage, EachBlockIsCoveredOnceWithoutGapsOrOverlaps)
{
    struct Case {
        Block block;
        int count;
    };
    for (const Case c : {Case{Block::param, param::count}, Case{Block::calib, calib::count}}) {
        // Holds the first index not yet covered. A row at index 4 with count 3 moves it to 7, and
        // the next row must start there: 8 would leave a gap, 6 an overlap.
        int next = 0;
        for (const RegisterRow& row : rows_of(c.block)) {
            EXPECT_EQ(row.block, c.block);
            EXPECT_EQ(row.index, next) << "row " << row.name << " does not follow index " << next - 1;
            // A row of count 0 would leave next unchanged and pass the index check, so the count
            // is tested by itself.
            EXPECT_GT(row.count, 0) << row.name;
            next = row.index + row.count;
        }
        EXPECT_EQ(next, c.count);
        for (int i = 0; i < c.count; ++i) {
            const RegisterRow* row = find_row(c.block, i);
            ASSERT_NE(row, nullptr) << i;
            EXPECT_TRUE(row->index <= i && i < row->index + row->count) << i;
        }
        EXPECT_EQ(find_row(c.block, -1), nullptr);
        EXPECT_EQ(find_row(c.block, c.count), nullptr);
    }
    EXPECT_EQ(find_row(Block::ident, 0), nullptr);
}

TEST(RegisterMapCoverage, RowsAreWellFormed)
{
    // Shared by both blocks, so a row name may not occur in param and again in calib.
    std::set<std::string_view> names;
    for (Block block : {Block::param, Block::calib}) {
        for (const RegisterRow& row : rows_of(block)) {
            // A row that is never shown has neither a name nor fields, and any other row has both.
            // The checks on the name and on any_field enforce the two halves.
            const bool hidden = row.show.when == When::never;
            EXPECT_EQ(row.name.empty(), hidden) << "index " << row.index;
            if (!row.name.empty()) {
                EXPECT_TRUE(names.insert(row.name).second) << row.name << " named twice";
            }
            // A value may take more than one register. With a width of 2, a run of 10 holds five
            // values, while a run of 9 would cut the last one in half.
            EXPECT_EQ(row.count % value_width(row.format.encoding), 0) << row.name << ": pair run of odd length";
            if (row.format.encoding == Encoding::text) {
                // One register stores two characters, so 5 registers take a start text of up to
                // 10. The size counts bytes, so a character of two UTF-8 bytes counts twice here.
                EXPECT_LE(static_cast<int>(row.start.text.size()), 2 * row.count) << row.name;
            }
            EXPECT_LE(row.format.min, row.format.max) << row.name;
            bool any_field = false;
            for (const FieldSet& set : row.fields) {
                if (set.count == 0) continue;
                any_field = true;
                // A set either names one field, one per value, or one per bit.
                const bool per_value = set.count == value_count(row) && set.bits == 0;
                EXPECT_TRUE(set.count == 1 || per_value || set.bits != 0) << set.name;
                // The '#' marks a numbered set: it must be there when the set has several fields
                // and absent when it has one.
                EXPECT_EQ(set.count > 1, set.name.find('#') != std::string_view::npos) << set.name;
                for (int k = 1; k <= set.count; ++k) {
                    const int i = field_index(row, set, k);
                    EXPECT_TRUE(row.index <= i && i < row.index + row.count) << field_name(set, k);
                }
            }
            EXPECT_EQ(any_field, !hidden) << "index " << row.index;
        }
    }
}

TEST(RegisterMapFields, EveryFieldBelongsToOneRowExceptTheCommonTabFields)
{
    std::map<std::string, std::vector<const RegisterRow*>> rows_by_field;
    for (const FieldUse& use : all_fields()) rows_by_field[use.name].push_back(use.row);

    // The common calibration tab serves sensor 1 and, in the volume-flow
    // mode of type 12, the volume-flow rows.
    const std::map<std::string, std::vector<int>> shared = {
        {"txt_cal_1", {calib::calib_value_s1, calib::calib_value_volume}},
        {"txt_cal_5", {calib::calib_value_s1, calib::calib_value_volume}},
        {"txt_raw_1", {calib::calib_raw_s1, calib::calib_raw_volume}},
        {"txt_raw_5", {calib::calib_raw_s1, calib::calib_raw_volume}},
    };
    int shared_names = 0;
    for (const auto& [name, rows] : rows_by_field) {
        // Both prefixes have 8 characters, so a length of 9 leaves room for one digit. txt_cal_3
        // matches, while txt_cal_2_3 with 11 characters does not and must belong to a single row.
        const bool common_tab = name.size() == 9 && (name.starts_with("txt_cal_") || name.starts_with("txt_raw_"));
        if (!common_tab) {
            EXPECT_EQ(rows.size(), 1u) << name;
            continue;
        }
        ++shared_names;
        ASSERT_EQ(rows.size(), 2u) << name;
        if (const auto it = shared.find(name); it != shared.end()) {
            // Uses were added in table order, so the sensor 1 row comes first and the volume-flow
            // row second.
            EXPECT_EQ(rows[0]->index, it->second[0]) << name;
            EXPECT_EQ(rows[1]->index, it->second[1]) << name;
        }
    }
    // Five numbers for each of the two prefixes. The count also keeps the test from passing on a
    // table where no name matches the pattern.
    EXPECT_EQ(shared_names, 10);
}

TEST(RegisterMapFields, FieldsAddressTheirRegisterAndBits)
{
    struct Case {
        const char* field;
        Block block;
        int index;
        // Mask inside the register; 0 where the field is not limited to certain bits.
        std::uint32_t bits;
    };
    const Case cases[] = {
        {"txt_mes_end", Block::param, param::range_end, 0},
        {"txt_tag", Block::param, param::tag_text, 0},
        {"txt_alflow_val", Block::param, param::alarm_value, 0},
        {"txt_altemp_val", Block::param, param::alarm_value, 0},
        {"cmb_al1typ", Block::param, param::alarm_type, 0x7},
        {"cmb_baudrate", Block::param, param::serial_settings, 0x00FF},
        {"cmb_parity", Block::param, param::serial_settings, 0x0F00},
        {"txt_vel_r100", Block::param, param::output_velocity_20ma, 0},
        {"txt_cal_2_3", Block::calib, calib::calib_value_s2 + 2, 0},
        {"txt_cal_1_1", Block::calib, calib::calib_value_s1, 0},
        {"txt_cal_4", Block::calib, calib::calib_value_s1 + 3, 0},  // first row naming it
        {"txt_raw_2_2", Block::calib, calib::calib_raw_s2 + 2, 0},
        {"txt_raw_exp_t_5", Block::calib, calib::process_corr_offset + 8, 0},
        {"txt_cal_exp_v_5", Block::calib, calib::expert_velocity + 8, 0},
        {"txt_Faktor_s2n", Block::calib, calib::sensor_factor + 1, 0},
        {"txt_faktor_s3n", Block::calib, calib::sensor_factor + 2, 0},
        {"cmb_sens_avg_3", Block::calib, calib::sensors_in_use, 0x4},
        {"cmb_sens2_dir", Block::calib, calib::flow_direction, 0x2},
        {"chk_ref_sens", Block::calib, calib::reference_sensor, 0x1},
        {"pnl_lumio_ntot_5", Block::calib, calib::lumio_ntotal + 4, 0},
        {"txt_lumio_raw_q_2", Block::calib, calib::lumio_raw_q + 2, 0},
        {"txt_cin_fact_err", Block::calib, calib::correction_factor_error, 0},
        {"pgb_aout_20ma_3", Block::calib, calib::output_cal_20ma + 2, 0},
        {"txt_gauge", Block::calib, calib::cross_section_area, 0},
    };
    for (const Case& c : cases) {
        const auto ref = find_field(c.field);
        ASSERT_TRUE(ref.has_value()) << c.field;
        const FieldSet& set = ref->row->fields[ref->set];
        EXPECT_EQ(ref->row->block, c.block) << c.field;
        // The step between fields is the width of a value. txt_cal_2_3 lies (3 - 1) * 1 = 2
        // registers after calib_value_s2, while txt_cal_exp_v_5 holds a register pair and lies (5
        // - 1) * 2 = 8 after expert_velocity.
        EXPECT_EQ(field_index(*ref->row, set, ref->k), c.index) << c.field;
        // In a set with one field per bit the index stays the same and the mask moves:
        // cmb_sens_avg_3 gives 1 << (3 - 1) = 0x4 in sensors_in_use. Baud rate and parity also
        // share a register, with the separate masks 0x00FF and 0x0F00.
        EXPECT_EQ(field_bits(set, ref->k), c.bits) << c.field;
        EXPECT_EQ(find_row_by_field(c.field), ref->row);
    }
    EXPECT_FALSE(find_field("txt_cal_6").has_value());
    EXPECT_FALSE(find_field("").has_value());
    EXPECT_EQ(find_row_by_field("txt_unknown"), nullptr);
}

TEST(RegisterMapRanges, RawEntryRangesOfFields)
{
    struct Case {
        const char* field;
        Encoding encoding;
        int decimals;
        // Limits of the stored whole number, before the decimals are applied. For txt_cal_exp_t_1,
        // -420 and 4000 with one decimal mean -42.0 to 400.0.
        std::int32_t min, max;
    };
    // The limits of the float entry are 2^24 = 16777216 either way, up to which a float holds each
    // whole number exactly.
    const Case cases[] = {
        {"txt_filter", Encoding::fix, 1, 1, 9999},
        {"txt_rop_ka", Encoding::u16_fix, 3, 1, 65535},
        {"txt_brontis_kc", Encoding::u16_fix, 3, 1, 65000},
        {"txt_vel_r0", Encoding::pair_fix, 3, 0, 99999},
        {"txt_cal_exp_v_2", Encoding::pair_fix, 3, 0, 99999},
        {"txt_exp_d100", Encoding::pair_fix, 1, 1, 99999},
        {"txt_al1val", Encoding::fix_dp, 0, 0, 9999},
        {"txt_alflow_val", Encoding::integer, 0, 0, 1000},
        {"txt_altemp_val", Encoding::fix, 1, -1000, 4000},
        {"txt_temp_r100", Encoding::fix, 1, -1000, 4000},
        {"txt_cal_exp_t_1", Encoding::fix, 1, -420, 4000},
        {"txt_cal_exp_d_1", Encoding::fix, 2, 0, 10000},
        {"txt_faktor_s1n", Encoding::fix, 2, 1, 999},
        {"txt_cin_fact_3", Encoding::fix, 2, 1, 1000},
        {"txt_9_1_2", Encoding::integer, 0, 2, 999},
        {"txt_brontis_fall", Encoding::integer, 0, 1, 20000},
        {"txt_raw_exp_t_1", Encoding::float_signed, 0, -16777216, 16777216},
    };
    for (const Case& c : cases) {
        const auto ref = find_field(c.field);
        ASSERT_TRUE(ref.has_value()) << c.field;
        // Needs the set as well as the row, because the fields of one register can differ. On
        // alarm_value, txt_al1val takes 0 to 9999, txt_alflow_val 0 to 1000, and txt_altemp_val
        // -1000 to 4000 with one decimal.
        const EntryFormat& f = field_format(*ref->row, ref->row->fields[ref->set]);
        EXPECT_EQ(f.encoding, c.encoding) << c.field;
        EXPECT_EQ(f.decimals, c.decimals) << c.field;
        EXPECT_EQ(f.min, c.min) << c.field;
        EXPECT_EQ(f.max, c.max) << c.field;
    }
}

TEST(RegisterMapRanges, RangesThatFollowTheImage)
{
    struct Case {
        const char* name;
        const char* field;
        int type;
        int reg_2014, reg_3191, reg_3315, reg_3333;
        EntryRange expected;
    };
    // The limits follow the unit. Current input runs from 40 to 200, which is 4.0 to 20.0 mA. The
    // length limit 9900 is 99.00 m, and 32480 is the same in feet: 99 * 3.28084 = 324.80. The area
    // limit 929030 is 92.9030 square metres, which matches the 999.9999 square feet of the other
    // unit.
    const Case cases[] = {
        {"dp from 2014", "txt_mes_anf", 0, 2, 0, 0, 0, {2, 0, 9999}},
        {"dp ignores upper bits", "txt_lumio_val_1", 5, 0x13, 0, 0, 0, {3, 0, 9999}},
        {"current input in mA", "txt_cin_inp_1", 0, 0, 0, 1, 0, {1, 40, 200}},
        {"current input as velocity", "txt_cin_inp_5", 0, 0, 0, 2, 0, {1, 0, 999}},
        {"velocity of type 0 uses dp", "txt_cal_1_1", 0, 1, 0, 0, 0, {1, 0, 9999}},
        {"type 3 in metres", "txt_cal_1_1", 3, 1, 0, 0, 0, {2, 0, 9900}},
        {"type 12 in feet", "txt_cal_2_1", 12, 1, 0, 0, 1, {2, 0, 32480}},
        {"type 12 volume mode uses dp", "txt_cal_3_1", 12, 3, 2, 0, 0, {3, 0, 9999}},
        {"area in square metres", "txt_gauge", 12, 0, 0, 0, 0, {4, 0, 929030}},
        {"area in square feet", "txt_gauge", 12, 0, 0, 0, 1, {4, 0, 9999999}},
        {"fixed range untouched", "txt_filter", 3, 3, 2, 2, 0, {1, 1, 9999}},
    };
    for (const Case& c : cases) {
        DeviceImage image = image_for(c.type, 635);
        // The low bits hold the number of decimals: 0x13 must give 3, not 19.
        image.ParamBlock[param::decimal_point] = c.reg_2014;
        image.CalibBlock[calib::calib_mode] = c.reg_3191;
        image.CalibBlock[calib::current_in_correction] = c.reg_3315;
        image.CalibBlock[calib::length_unit] = c.reg_3333;
        const auto ref = find_field(c.field);
        ASSERT_TRUE(ref.has_value()) << c.name;
        const EntryRange r = entry_range(field_format(*ref->row, ref->row->fields[ref->set]), image);
        EXPECT_EQ(r.decimals, c.expected.decimals) << c.name;
        EXPECT_EQ(r.min, c.expected.min) << c.name;
        EXPECT_EQ(r.max, c.expected.max) << c.name;
    }
}

TEST(RegisterMapVisibility, RowsShownBySensorTypeFirmwareAndRegisters)
{
    struct Case {
        const char* name;
        Block block;
        int index;
        int type, firmware;
        int reg_3191, reg_3193, reg_3196;
        bool shown;
    };
    // Many cases sit on both sides of a firmware limit, so a shift by one version fails. The
    // temperature unit for type 8 is hidden at 629, shown at 630 and hidden again at 633, where
    // type 11 has it instead. The reference mode depends on bit 0 of reference_sensor and not on a
    // non-zero value: 1 shows it, 100 (binary 1100100) hides it.
    const Case cases[] = {
        {"unit text for type 0", Block::param, param::unit_text, 0, 635, 0, 0, 0, true},
        {"unit text not for type 2", Block::param, param::unit_text, 2, 635, 0, 0, 0, false},
        {"long unit text for type 9", Block::param, param::unit_text_long, 9, 635, 0, 0, 0, true},
        {"type code 15 counts as 0", Block::param, param::roping_ka, 15, 635, 0, 0, 0, true},
        {"negative type counts as 0", Block::param, param::unit_text_long, -1, 635, 0, 0, 0, false},
        {"alarm value kind before 6.30", Block::param, param::alarm_measured_value, 8, 629, 0, 0, 0, false},
        {"alarm value kind from 6.30", Block::param, param::alarm_measured_value, 8, 630, 0, 0, 0, true},
        {"multiplier at 6.33", Block::param, param::display_multiplier, 12, 633, 0, 0, 0, false},
        {"multiplier from 6.34", Block::param, param::display_multiplier, 12, 634, 0, 0, 0, true},
        {"output quantity type 5", Block::param, param::output2_function, 5, 600, 0, 0, 0, true},
        {"output quantity type 12 at 6.34", Block::param, param::output2_function, 12, 634, 0, 0, 0, false},
        {"output quantity type 12 from 6.35", Block::param, param::output2_function, 12, 635, 0, 0, 0, true},
        {"output quantity type 0", Block::param, param::output2_function, 0, 635, 0, 0, 0, false},
        {"temperature unit type 8 before 6.30", Block::param, param::temperature_unit, 8, 629, 0, 0, 0, false},
        {"temperature unit type 8 at 6.30", Block::param, param::temperature_unit, 8, 630, 0, 0, 0, true},
        {"temperature unit type 8 from 6.33", Block::param, param::temperature_unit, 8, 633, 0, 0, 0, false},
        {"temperature unit type 11 from 6.33", Block::param, param::temperature_unit, 11, 633, 0, 0, 0, true},
        {"reserved tail", Block::param, param::reserved_tail, 0, 635, 0, 0, 0, false},
        {"point count type 3 at 6.32", Block::calib, calib::calib_point_count, 3, 632, 0, 0, 0, false},
        {"point count type 3 from 6.33", Block::calib, calib::calib_point_count, 3, 633, 0, 0, 0, true},
        {"point count type 5", Block::calib, calib::calib_point_count, 5, 635, 0, 0, 0, false},
        {"volume points in mode 2", Block::calib, calib::calib_value_volume, 12, 635, 2, 0, 0, true},
        {"volume points in mode 1", Block::calib, calib::calib_value_volume, 12, 635, 1, 0, 0, false},
        {"sensor 2 points, single tabs", Block::calib, calib::calib_value_s2, 0, 635, 0, 0, 0, true},
        {"sensor 2 points, common tab", Block::calib, calib::calib_value_s2, 0, 635, 1, 0, 0, false},
        {"sensor 2 points, type 4", Block::calib, calib::calib_value_s2, 4, 635, 0, 0, 0, false},
        {"sensor 2 points, type 3 at 6.32", Block::calib, calib::calib_raw_s2, 3, 632, 0, 0, 0, false},
        {"Lumio points, method 0", Block::calib, calib::brontis_point_count, 5, 635, 0, 0, 0, true},
        {"Lumio points, method 1", Block::calib, calib::brontis_point_count, 5, 635, 0, 1, 0, false},
        {"Lumio points, method 2", Block::calib, calib::brontis_point_count, 6, 635, 0, 2, 0, true},
        {"unknown method", Block::calib, calib::fall_height, 6, 635, 0, 7, 0, false},
        {"reference mode, sensor fitted", Block::calib, calib::reference_mode, 6, 620, 0, 0, 1, true},
        {"reference mode, bit 0 clear", Block::calib, calib::reference_mode, 6, 620, 0, 0, 100, false},
        {"reference mode before 6.20", Block::calib, calib::reference_mode, 6, 619, 0, 0, 1, false},
        {"conveying type only type 5", Block::calib, calib::conveying_type, 6, 635, 0, 0, 0, false},
        {"process correction type 6 from 6.34", Block::calib, calib::process_corr_count, 6, 634, 0, 0, 0, true},
        {"process correction type 6 at 6.33", Block::calib, calib::process_corr_temp, 6, 633, 0, 0, 0, false},
        {"error factor type 0 from 6.33", Block::calib, calib::correction_factor_error, 0, 633, 0, 0, 0, true},
        {"error factor type 0 at 6.32", Block::calib, calib::correction_factor_error, 0, 632, 0, 0, 0, false},
        {"length unit type 3 from 6.33", Block::calib, calib::length_unit, 3, 633, 0, 0, 0, true},
        {"hidden slot", Block::calib, calib::q_threshold + 1, 5, 635, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        DeviceImage image = image_for(c.type, c.firmware);
        image.CalibBlock[calib::calib_mode] = c.reg_3191;
        image.CalibBlock[calib::brontis_calib_method] = c.reg_3193;
        image.CalibBlock[calib::reference_sensor] = c.reg_3196;
        const RegisterRow* row = find_row(c.block, c.index);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row_shown(*row, image), c.shown) << c.name;
    }
}

// Which of a row's alternative fields shows, for one image.
std::vector<std::string> shown_fields(const RegisterRow& row, const DeviceImage& image)
{
    std::vector<std::string> out;
    for (const FieldSet& set : row.fields) {
        // The first name stands for the whole set, so a numbered run appears as, say, txt_cal_1_1.
        // If no set applies, the list is empty.
        if (field_shown(row, set, image)) out.push_back(field_name(set, 1));
    }
    return out;
}

TEST(RegisterMapVisibility, AlternativeFieldsOfOneRegister)
{
    using Names = std::vector<std::string>;
    const RegisterRow& alarm = *find_row(Block::param, param::alarm_value);
    // Types 3 and 4 bring up the flow field, 5 and 6 the temperature field, and the rest the
    // general one. 7 is the highest value that fits the mask 0x7 of cmb_al1typ, and it falls to
    // the general field too.
    for (const auto& [type, names] : std::vector<std::pair<int, Names>>{
             {0, {"txt_al1val"}}, {2, {"txt_al1val"}}, {3, {"txt_alflow_val"}}, {4, {"txt_alflow_val"}},
             {5, {"txt_altemp_val"}}, {6, {"txt_altemp_val"}}, {7, {"txt_al1val"}}}) {
        DeviceImage image = image_for(0, 635);
        image.ParamBlock[param::alarm_type] = type;
        EXPECT_EQ(shown_fields(alarm, image), names) << "alarm type " << type;
    }

    const RegisterRow& pulse = *find_row(Block::param, param::pulse_function);
    EXPECT_EQ(shown_fields(pulse, image_for(12, 635)), Names{"cmb_imp_fun_1"});
    EXPECT_EQ(shown_fields(pulse, image_for(8, 635)), Names{"cmb_imp_fun_2"});

    // These two are not alternatives. They use different bits of one register, so both show once
    // the firmware reaches 632.
    const RegisterRow& serial = *find_row(Block::param, param::serial_settings);
    EXPECT_EQ(shown_fields(serial, image_for(0, 631)), Names{"cmb_baudrate"});
    // The extra parentheses keep the comma inside the braces from splitting the macro arguments.
    EXPECT_EQ(shown_fields(serial, image_for(0, 632)), (Names{"cmb_baudrate", "cmb_parity"}));

    struct TabCase {
        int type, firmware, mode;
        Names sensor1_fields;
    };
    const RegisterRow& sensor1 = *find_row(Block::calib, calib::calib_value_s1);
    // Type 12 in mode 2 changes at 635: from there on txt_cal_1 addresses the volume-flow row, and
    // showing it for sensor 1 as well would tie one box to two registers. At 634 mode 2 still
    // leaves it with sensor 1.
    const TabCase tab_cases[] = {
        {0, 635, 0, {"txt_cal_1_1"}},  // single sensor tabs
        {0, 635, 1, {"txt_cal_1"}},    // common tab
        {4, 635, 0, {"txt_cal_1"}},    // type 4 always calibrates together
        {7, 635, 0, {"txt_cal_1"}},
        {3, 632, 0, {}},               // no calibration points before 6.33
        {12, 635, 2, {}},              // the common tab then addresses the volume-flow rows
        {12, 634, 2, {"txt_cal_1"}},
    };
    for (const TabCase& c : tab_cases) {
        DeviceImage image = image_for(c.type, c.firmware);
        image.CalibBlock[calib::calib_mode] = c.mode;
        EXPECT_EQ(shown_fields(sensor1, image), c.sensor1_fields)
            << "type " << c.type << " firmware " << c.firmware << " mode " << c.mode;
    }
}

TEST(RegisterMapVisibility, EditableConditions)
{
    struct Case {
        const char* field;
        int firmware, reg_2023, reg_3193, reg_3196;
        bool editable;
    };
    // pulse_function decides which pulse entry is open: at 1 it is txt_imp_cycle while txt_imp is
    // locked, at 2 it is txt_imp while txt_imp_len is locked. txt_brontis_kc and txt_brontis_kd
    // are open in the case with method 2, firmware 620 and reference_sensor 0; each of their other
    // cases breaks one of these three conditions.
    const Case cases[] = {
        {"txt_imp_cycle", 635, 1, 0, 0, true},
        {"txt_imp_len", 635, 2, 0, 0, false},
        {"txt_imp", 635, 2, 0, 0, true},
        {"txt_imp", 635, 1, 0, 0, false},
        {"txt_brontis_kc", 620, 0, 2, 0, true},
        {"txt_brontis_kd", 620, 0, 2, 1, false},
        {"txt_brontis_kd", 619, 0, 2, 0, false},
        {"txt_brontis_kc", 635, 0, 1, 0, false},
        {"pnl_lumio_qd_1", 635, 0, 0, 0, false},
        {"pgb_cin_cal4", 635, 0, 0, 0, false},
        {"txt_mes_end", 635, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        DeviceImage image = image_for(5, c.firmware);
        image.ParamBlock[param::pulse_function] = c.reg_2023;
        image.CalibBlock[calib::brontis_calib_method] = c.reg_3193;
        image.CalibBlock[calib::reference_sensor] = c.reg_3196;
        const RegisterRow* row = find_row_by_field(c.field);
        ASSERT_NE(row, nullptr) << c.field;
        EXPECT_EQ(row_editable(*row, image), c.editable) << c.field << " 2023=" << c.reg_2023;
    }
}

}  // namespace
}  // namespace gnx
