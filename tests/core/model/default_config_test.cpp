/*
 * Runs fill_default_configuration on a DeviceImage and checks the result from two sides: that
 * chosen cells hold the expected start-up values, and that the fill stops exactly at its bounds.
 * The first test walks a table of block, index and value, and then reads two 32-bit pairs through
 * the image's own accessors. The second presets the image with a marker value, so that a cell the
 * fill skipped can be told from one it wrote. Both depend on param::count and calib::count as the
 * end of the registers that are filled.
 */
#include "model/default_config.h"

#include <gtest/gtest.h>

#include "model/register_map.h"

namespace gnx {
namespace {

// Packs two characters the way a text register holds them: chars('P', 'R') is 0x52 << 8 | 0x50 =
// 0x5250. Keep to plain ASCII: where char is signed, a negative first character would set all the
// upper bits through the OR.
constexpr std::int32_t chars(char first, char second) { return (second << 8) | first; }

TEST(DefaultConfiguration, StartUpValuesOfTheDefaultColumn)
{
    // The index counts from the start of the block; it is not the register number, which is formed
    // only for the failure message.
    struct Case {
        Block block;
        int index;
        std::int32_t expected;
    };
    // Some named registers lie within the numbered slots and follow the same formulas:
    // process_corr_temp expects 500 like value slot 5, and calib_value_volume + 4 expects 1400
    // like slot 14. Raw slots are two cells wide, so slot k starts at cell 2k: calib_raw_s1 + 38
    // is slot 19 and holds 19000, with 0 in the cell after it. The rows at count - 1 pin the last
    // register of each block.
    const Case cases[] = {
        // Texts: two characters per register, the first in the low byte.
        {Block::param, param::unit_text, 0x3F3F},
        {Block::param, param::unit_text + 1, 0x3F3F},
        {Block::param, param::tag_text, chars('P', 'R')},
        {Block::param, param::tag_text + 1, chars('O', 'D')},
        {Block::param, param::tag_text + 2, chars('.', ' ')},
        {Block::param, param::tag_text + 3, chars('0', '0')},
        {Block::param, param::tag_text + 4, chars('0', '1')},
        {Block::param, param::unit_text_long, 0x3F3F},
        {Block::param, param::unit_text_long + 1, 0x3F3F},
        {Block::param, param::unit_text_long + 2, 0x2020},
        {Block::param, param::volume_unit, 0},
        {Block::param, param::display_contrast, 50},
        {Block::param, param::range_end, 1000},
        {Block::param, param::filter_time, 10},
        {Block::param, param::pulse_period, 0},
        {Block::param, param::init_screen, 40},
        {Block::param, param::alarm_measured_value, 200},
        {Block::param, param::output_min_limit, 32},
        {Block::param, param::output_max_limit, 210},
        {Block::param, param::output_alarm_mode, 10},
        {Block::param, param::serial_settings, 1},
        {Block::param, param::device_address, 1},
        {Block::param, param::autocal_integration, 2},
        {Block::param, param::autocal_factor, 1},
        {Block::param, param::output_velocity_20ma, 1000},
        {Block::param, param::output_velocity_20ma + 1, 0},
        {Block::param, param::output_temperature_20ma, 1000},
        {Block::param, param::count - 1, 0},
        {Block::calib, calib::brontis_ke, 1000},
        {Block::calib, calib::calib_point_count, 2},
        {Block::calib, calib::calib_filter, 100},
        {Block::calib, calib::sensors_in_use, 1},
        // Value slot k of sensor s holds 100 k + (s - 1).
        {Block::calib, calib::calib_value_s1, 0},
        {Block::calib, calib::calib_value_s1 + 1, 100},
        {Block::calib, calib::calib_value_s1 + 4, 400},
        {Block::calib, calib::process_corr_temp, 500},
        {Block::calib, calib::calib_value_volume + 4, 1400},
        {Block::calib, calib::calib_value_s1 + 15, 1500},
        {Block::calib, calib::calib_value_s2, 1},
        {Block::calib, calib::calib_value_s2 + 5, 501},
        {Block::calib, calib::calib_value_s3 + 4, 402},
        {Block::calib, calib::calib_value_s3 + 19, 1902},
        // Raw slot k of sensor s is the pair 1000 k + (s - 1), 0.
        {Block::calib, calib::calib_raw_s1, 0},
        {Block::calib, calib::calib_raw_s1 + 1, 0},
        {Block::calib, calib::calib_raw_s1 + 2, 1000},
        {Block::calib, calib::calib_raw_s1 + 3, 0},
        {Block::calib, calib::process_corr_offset, 5000},
        {Block::calib, calib::calib_raw_volume + 8, 14000},
        {Block::calib, calib::calib_raw_s1 + 38, 19000},
        {Block::calib, calib::calib_raw_s2, 1},
        {Block::calib, calib::calib_raw_s2 + 1, 0},
        {Block::calib, calib::calib_raw_s2 + 2, 1001},
        {Block::calib, calib::calib_raw_s3 + 38, 19002},
        {Block::calib, calib::calib_raw_s3 + 39, 0},
        {Block::calib, calib::sensor_factor + 2, 100},
        {Block::calib, calib::current_in_cal_4ma, 512},
        {Block::calib, calib::current_in_cal_20ma, 1024},
        {Block::calib, calib::sensor_type, 0},
        {Block::calib, calib::brontis_point_count, 2},
        {Block::calib, calib::reference_sensor, 100},
        {Block::calib, calib::reference_mode, 100},
        {Block::calib, calib::process_corr_count, 100},
        {Block::calib, calib::fall_height, 200},
        {Block::calib, calib::q_threshold, 50},
        {Block::calib, calib::q_threshold + 1, 150},
        {Block::calib, calib::lumio_value, 10},
        {Block::calib, calib::lumio_value + 4, 50},
        {Block::calib, calib::lumio_qd, 55},
        {Block::calib, calib::lumio_qq + 4, 60},
        {Block::calib, calib::lumio_qv, 65},
        {Block::calib, calib::lumio_ntotal + 5, 500},
        {Block::calib, calib::expert_velocity, 100},
        {Block::calib, calib::expert_velocity + 1, 0},
        {Block::calib, calib::expert_velocity + 8, 500},
        {Block::calib, calib::expert_density + 4, 5000},
        {Block::calib, calib::bulk_density, 10000},
        {Block::calib, calib::bulk_density + 1, 0},
        {Block::calib, calib::correction_input, 40},
        {Block::calib, calib::correction_input + 4, 200},
        {Block::calib, calib::correction_factor_error, 100},
        {Block::calib, calib::cross_section_area, 10764},
        {Block::calib, calib::cross_section_area + 1, 0},
        {Block::calib, calib::output_cal_4ma, 800},
        {Block::calib, calib::output_cal_20ma, 4000},
        {Block::calib, calib::count - 1, 4000},
    };
    // One fill serves the whole table, as the checks only read the image.
    DeviceImage image;
    fill_default_configuration(image);
    for (const Case& c : cases) {
        // Any block other than param is looked up in CalibBlock, so a row for a further block
        // would need its own branch here and in the base below.
        const RegisterBlock& cells = c.block == Block::param ? image.ParamBlock : image.CalibBlock;
        const int base = c.block == Block::param ? param_base : calib_base;
        // A mismatch does not stop the loop, so one run lists every wrong register by its number.
        EXPECT_EQ(cells[c.index], c.expected) << "register " << base + c.index;
    }
    // Reading the pairs as a whole confirms the word order: low cell 1000 and high cell 0 make
    // 1000, while swapped cells would make 65536000.
    EXPECT_EQ(image.param_pair32(param::output_velocity_20ma), 1000);
    EXPECT_EQ(image.calib_pair32(calib::cross_section_area), 10764);
}

// Guards against a fill that runs past its registers or leaves a gap, which the value table would
// miss, since it samples only some cells.
TEST(DefaultConfiguration, WritesExactlyTheParameterAndCalibrationRegisters)
{
    // If a default ever took this value, the written cell would look untouched and the test would
    // fail, so the marker has to stay clear of all start-up values.
    constexpr std::int32_t sentinel = -12345;  // no start-up value
    DeviceImage image;
    for (RegisterBlock* block : {&image.LowBlock, &image.IdentBlock, &image.ParamBlock, &image.CalibBlock}) {
        block->fill(sentinel);
    }
    // The fill must leave the shadow and the read count alone as well. The count is preset to 7,
    // not 0, so that a reset to 0 would show.
    image.CalibShadow.fill(sentinel);
    image.CalibReadCount = 7;
    fill_default_configuration(image);

    // Comparing two truth values checks both directions at once: at i = count - 1 the marker must
    // be gone, at i = count it must still be there.
    for (int i = 0; i < block_cells; ++i) {
        EXPECT_EQ(image.ParamBlock[i] == sentinel, i >= param::count) << "ParamBlock " << i;
        EXPECT_EQ(image.CalibBlock[i] == sentinel, i >= calib::count) << "CalibBlock " << i;
        EXPECT_EQ(image.LowBlock[i], sentinel);
        EXPECT_EQ(image.IdentBlock[i], sentinel);
    }
    for (std::int32_t cell : image.CalibShadow) EXPECT_EQ(cell, sentinel);
    EXPECT_EQ(image.CalibReadCount, 7);
}

}  // namespace
}  // namespace gnx
