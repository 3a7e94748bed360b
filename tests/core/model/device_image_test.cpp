/*
 * Checks DeviceImage and its free helpers: how 32-bit and float values are split over two register
 * cells, what the sensor type, firmware and mode registers imply, when an edit counts as a change
 * of the measurement calibration, and how velocities and foot units are computed. Most tests build
 * a fresh image for each table row, write the cells the row names and read the result through the
 * accessor under test. The shadow tests share a fixture instead, because there the order matters:
 * fill the cells, take the shadow, edit, then ask for changes.
 */
#include "model/device_image.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace gnx {
namespace {

// The value is built from the low 16 bits of the low cell plus the high cell shifted left by 16,
// so a sign-extended low cell must not spill into the high word.
TEST(DeviceImagePairs, ReadsCellsAsSigned32BitLowWordFirst)
{
    struct Case {
        std::int32_t low, high, value;
    };
    // Traced: a low cell of -1 masks to 0xFFFF, which with high 0 gives 65535, not -1. A high cell
    // of 0x10001 loses its upper bit in the shift and leaves 1 << 16 = 65536.
    const Case cases[] = {
        {sign_extend16(0xFFFF), sign_extend16(0xFFFF), -1},  // registers read as 0xFFFF are -1 each
        {0, 1, 65536},
        {-1, 0, 65535},             // only the low 16 bits of the low cell count
        {65535, 0, 65535},          // the same word held unsigned, as an entry may leave it
        {0x5678, 0x1234, 0x12345678},
        {0, 0x10001, 65536},        // high bits of the high cell are shifted out
        {0, -32768, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        // The cells are written directly, not through the pair setter, so that forms the setter
        // does not produce, such as 65535 in a low cell, are covered too.
        DeviceImage image;
        image.CalibBlock[10] = c.low;
        image.CalibBlock[11] = c.high;
        EXPECT_EQ(image.calib_pair32(10), c.value) << c.low << "/" << c.high;
    }
    EXPECT_EQ(sign_extend16(0xFFFF), -1);
    EXPECT_EQ(sign_extend16(0x8000), -32768);
    EXPECT_EQ(sign_extend16(0x7FFF), 32767);
}

// Both cells end up within the signed 16-bit range, the same form that sign_extend16 gives to a
// register word.
TEST(DeviceImagePairs, StoresLowWordSignExtendedAndHighWordShiftedWithSign)
{
    struct Case {
        std::int32_t value, low, high;
    };
    // Traced: 0x8000 has bit 15 set, so its low cell is -32768 while the high cell stays 0.
    // Reading it back has to mask the low cell, or the value would return as -32768.
    const Case cases[] = {
        {65536, 0, 1},
        {-65536, 0, -1},
        {-1, -1, -1},
        {0x8000, -32768, 0},
        {0x12345678, 0x5678, 0x1234},
        {std::numeric_limits<std::int32_t>::max(), -1, 32767},
    };
    // The calibration cells are compared one by one, and both blocks are then read back, so setter
    // and getter must agree in each.
    for (const Case& c : cases) {
        DeviceImage image;
        image.set_calib_pair32(20, c.value);
        image.set_ident_pair32(20, c.value);
        EXPECT_EQ(image.CalibBlock[20], c.low) << c.value;
        EXPECT_EQ(image.CalibBlock[21], c.high) << c.value;
        EXPECT_EQ(image.calib_pair32(20), c.value);
        EXPECT_EQ(image.ident_pair32(20), c.value);
    }
}

TEST(DeviceImagePairs, PairFloatPicksTheBlockByNumber)
{
    DeviceImage image;
    // Takes the bit pattern of the float, not its numeric value: 1.5f is 0x3FC00000, which
    // set_pair32 splits into low 0 and high 0x3FC0.
    const auto bits = [](float f) { return static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(f)); };
    // The same index gets a different number in each block, so a read from the wrong block cannot
    // pass.
    DeviceImage::set_pair32(image.ParamBlock, 4, bits(1.5f));
    DeviceImage::set_pair32(image.CalibBlock, 4, bits(2.5f));
    DeviceImage::set_pair32(image.IdentBlock, 4, bits(-3.5f));
    EXPECT_EQ(image.pair_float(4, Block::param), 1.5f);
    EXPECT_EQ(image.pair_float(4, Block::calib), 2.5f);
    EXPECT_EQ(image.pair_float(4, Block::ident), -3.5f);
    EXPECT_EQ(image.pair_float(4, static_cast<Block>(7)), -3.5f);  // any other number is the IdentBlock

    image.set_calib_float(66, 12.5f);
    EXPECT_EQ(image.pair_float(66, Block::calib), 12.5f);
}

// The first five fields are register inputs, the rest the expected answers. Rows are filled by
// position, so a new field has to go into the same place in every row and in the column line above
// the table.
struct PredicateCase {
    int type, firmware, current_in_correction, calib_mode, length_unit;
    bool delmar634, multi633, multi633_mode2, quenta3_630, quenta3_any, zelvo635, zelvo635_mode2, feet;
};

class DeviceImagePredicates : public ::testing::TestWithParam<PredicateCase> {};

// The rows sit on both sides of each firmware limit: type 6 changes at 634, types 0 and 2 answer
// to multi at 633, type 12 changes at 635. Code 8 counts as quenta3 only below 633 and code 11
// only from 633. Feet scaling needs type 3 or 12 together with length unit 0.
TEST_P(DeviceImagePredicates, FollowTypeFirmwareAndModeRegisters)
{
    const PredicateCase& c = GetParam();
    DeviceImage image;
    image.set_sensor_type(c.type);
    image.set_firmware_version(c.firmware);
    image.CalibBlock[calib::current_in_correction] = c.current_in_correction;
    image.CalibBlock[calib::calib_mode] = c.calib_mode;
    image.CalibBlock[calib::length_unit] = c.length_unit;
    EXPECT_EQ(image.delmar_from_634(), c.delmar634);
    EXPECT_EQ(image.multi_from_633(), c.multi633);
    EXPECT_EQ(image.multi_from_633_mode2(), c.multi633_mode2);
    // With true the answer also requires firmware 630: type 8 at 629 gives false here but true in
    // the next check.
    EXPECT_EQ(image.is_quenta3(true), c.quenta3_630);
    EXPECT_EQ(image.is_quenta3(false), c.quenta3_any);
    EXPECT_EQ(image.zelvo_from_635(), c.zelvo635);
    EXPECT_EQ(image.zelvo_from_635_mode2(), c.zelvo635_mode2);
    EXPECT_EQ(image.feet_scaling(), c.feet);
}

// type, F, 3315, 3191, 3333 | delmar634 multi633 multi633m2 q3(630) q3 zelvo635 zelvo635m2 feet
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceImagePredicates,
    ::testing::Values(PredicateCase{6, 634, 0, 0, 1, true, false, false, false, false, false, false, false},
                      PredicateCase{6, 633, 0, 0, 1, false, false, false, false, false, false, false, false},
                      PredicateCase{0, 633, 0, 0, 1, false, true, false, false, false, false, false, false},
                      PredicateCase{2, 633, 2, 0, 1, false, true, true, false, false, false, false, false},
                      PredicateCase{1, 632, 2, 0, 1, false, false, false, false, false, false, false, false},
                      PredicateCase{-1, 635, 2, 0, 1, false, false, false, false, false, false, false, false},
                      PredicateCase{8, 629, 0, 0, 1, false, false, false, false, true, false, false, false},
                      PredicateCase{8, 630, 0, 0, 1, false, false, false, true, true, false, false, false},
                      PredicateCase{8, 633, 0, 0, 1, false, false, false, false, false, false, false, false},
                      PredicateCase{11, 633, 0, 0, 1, false, false, false, true, true, false, false, false},
                      PredicateCase{11, 632, 0, 0, 1, false, false, false, false, false, false, false, false},
                      PredicateCase{12, 635, 0, 2, 0, false, false, false, false, false, true, true, true},
                      PredicateCase{12, 634, 0, 2, 1, false, false, false, false, false, false, false, false},
                      PredicateCase{3, 600, 0, 0, 0, false, false, false, false, false, false, false, true},
                      PredicateCase{4, 635, 0, 0, 0, false, false, false, false, false, false, false, false}));

// Codes 8 and 9 change their name at 633, and 11 has one only from there. A code without a name
// gives an empty text.
TEST(DeviceImageSensorTypes, NamesDependOnFirmwareForTheQuentaCodes)
{
    struct Case {
        int code, firmware;
        const char* name;
    };
    const Case cases[] = {
        {0, 635, "Granex"},  {5, 600, "Brontis"},    {8, 632, "Quenta3"}, {8, 633, "QuentaHX"},
        {9, 632, "QuentaHX"}, {9, 633, "QuentaHX2"}, {11, 632, ""},       {11, 633, "Quenta3"},
        {12, 635, "ZelvoP"}, {13, 635, ""},           {-1, 635, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(sensor_type_name(c.code, c.firmware), c.name) << c.code << "@" << c.firmware;
}

TEST(DeviceImageSensorTypes, FirmwareTypeAndCheckedInput)
{
    EXPECT_EQ(sensor_firmware_type(0), 50);
    EXPECT_EQ(sensor_firmware_type(1), 31);
    EXPECT_EQ(sensor_firmware_type(5), 60);
    EXPECT_EQ(sensor_firmware_type(11), 18);
    EXPECT_EQ(sensor_firmware_type(12), 40);
    // A code outside the table gives -1, which callers can tell from a real type number.
    EXPECT_EQ(sensor_firmware_type(13), -1);

    struct Case {
        int code;
        std::int32_t in_use;
        int input;
    };
    // For codes 0, 1, 2, 9 and 11 the lowest set bit of the mask picks the input: 0b110 gives 2,
    // 0b100 gives 3, and an empty mask falls through to 3. The other codes listed give input 1
    // whatever the mask.
    const Case cases[] = {
        {0, 0b001, 1}, {0, 0b110, 2}, {1, 0b100, 3}, {2, 0, 3}, {9, 0b010, 2},
        {11, 0b100, 3}, {3, 0b100, 1}, {5, 0b010, 1}, {12, 0b110, 1}, {-1, 0b100, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(sensor_check_input(c.code, c.in_use), c.input) << c.code << "/" << c.in_use;
}

class CalibShadowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each cell gets a different number (-300, -293, -286 and so on), so a shadow copied from
        // a shifted index would not match.
        for (int i = 0; i < block_cells; ++i) image.CalibBlock[i] = i * 7 - 300;
        // Must follow the fill; otherwise the fill itself would count as the first change.
        image.take_calib_shadow();
    }

    DeviceImage image;
};

// The edits stay in place from pass to pass, so the last pass has all nine cells changed at once
// and still reports nothing.
TEST_F(CalibShadowTest, InputOutputCalibrationEditsNeverTickTheMeasurementBox)
{
    for (const int i : {calib::current_in_cal_4ma, calib::current_in_cal_20ma, 335, 336, 337, 338, 339, 340, 341}) {
        image.CalibBlock[i] += 1;
        EXPECT_FALSE(image.check_calib_changed()) << i;
        EXPECT_FALSE(image.overwrite.measurement_calib) << i;
    }
}

TEST_F(CalibShadowTest, MeasurementEditTicksOnceAndRenewsTheShadow)
{
    // 334 is the last cell before the run 335 to 341 that the test above exempts, so the two lists
    // together pin that edge.
    for (const int i : {0, 188, calib::calib_mode, calib::sensor_type, 334}) {
        SCOPED_TRACE(i);
        // Cleared by hand, since check_calib_changed only sets the box; a tick left from the pass
        // before would hide a failure.
        image.overwrite.measurement_calib = false;
        image.CalibBlock[i] += 5;
        EXPECT_TRUE(image.check_calib_changed());
        EXPECT_TRUE(image.overwrite.measurement_calib);
        // The whole shadow is renewed, not just the edited cell, which is why the second check
        // finds no change.
        for (int k = 0; k < shadow_cells; ++k) ASSERT_EQ(image.CalibShadow[k], image.CalibBlock[k]) << k;
        EXPECT_FALSE(image.check_calib_changed());
    }
}

// Without an edit the check returns false but leaves a box that was ticked beforehand as it is.
TEST_F(CalibShadowTest, NeverClearsTheTickedBox)
{
    image.overwrite.measurement_calib = true;
    EXPECT_FALSE(image.check_calib_changed());
    EXPECT_TRUE(image.overwrite.measurement_calib);
}

TEST(DeviceImageFallVelocity, GivesMillimetresPerSecondForTheHeight)
{
    struct Case {
        std::int32_t height;
        int velocity;
    };
    // The results follow sqrt(2 * 9810 * height), rounded: for 200 this is 1980.9, so 1981. A
    // negative height would put a negative number under the root.
    const Case cases[] = {
        {200, 1981}, {0, 0}, {1000, 4429}, {32767, 25355},
        {-1, 0},  // a height read as 0xFFFF has no velocity rather than an undefined one
    };
    for (const Case& c : cases) {
        DeviceImage image;
        image.CalibBlock[calib::fall_height] = c.height;
        EXPECT_EQ(image.fall_velocity(), c.velocity) << c.height;
    }
}

TEST(DeviceImageFootScaling, RoundsHalvesToEvenAndSaturates)
{
    struct Case {
        // A function pointer lets one table cover all four scalings.
        std::int32_t (*scale)(std::int32_t);
        std::int32_t in, out;
    };
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    // Metres times 3.28084 gives feet: 1250 becomes 4101.05, stored as 4101, and dividing back
    // gives 1249.98, which rounds to 1250 again. Results beyond 32 bits stick to the limit,
    // because converting an out-of-range floating value to an integer is undefined in C++.
    const Case cases[] = {
        {scale_mul_ft, 12500, 41010},    // 41010.5 exactly: to the even neighbour
        {scale_mul_ft, 37500, 123032},   // 123031.5
        {scale_mul_ft, -12500, -41010},
        {scale_mul_ft, 1250, 4101},
        {scale_div_ft, 4101, 1250},
        {scale_div_ft, 41010, 12500},
        {scale_mul_ft2, 929030, 9999996},
        {scale_div_ft2, 9999996, 929030},
        {scale_mul_ft2, max, max},
        {scale_mul_ft, min, min},
    };
    for (const Case& c : cases) EXPECT_EQ(c.scale(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace gnx
