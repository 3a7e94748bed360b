/*
 * Drives EntryChecks the way an input field would: a typed text goes in, the register is either
 * stored or kept, and the text to show comes back. Refusals arrive as error messages in a
 * recording user port, so each test can compare register, shown text, messages and the measurement
 * box together. The fixed-point entries scale by a number of decimals, the velocity and area
 * entries also convert between metres and feet, and the float entries store a bit pattern over two
 * cells. Tests of the measurement box depend on a shadow taken after the setup and before the
 * entry.
 */
#include "model/entry_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "model/value_text.h"
#include "support/recording_user_port.h"

namespace gnx {
namespace {

class EntryTest : public ::testing::Test {
protected:
    // Makes the untouched image the reference, so that only what a test enters afterwards counts
    // as a calibration change.
    EntryTest() { image.take_calib_shadow(); }

    DeviceImage image;
    test::RecordingUserPort user;
    Catalogue texts{Language::english};
    // Has to stay the last member: members are constructed in the order of declaration, and this
    // one is given the three above. The comma is the decimal separator for all the texts in these
    // tests.
    EntryChecks entry{image, user, texts, ','};
};

TEST_F(EntryTest, RangeMessageInEachLanguage)
{
    EXPECT_EQ(entry.range_message("1", "9999"),
              "Entered value is not allowed for this parameter. Please enter a value between 1 and 9999.");
    // The language is switched after entry was built and still takes effect, so the message is
    // looked up at the time of the call.
    texts.set_language(Language::german);
    EXPECT_EQ(entry.range_message("0,01", "99,99"),
              "Der von Ihnen angegebene Wert ist für diesen Parameter nicht zulläsig. Geben Sie Bitte einen Wert "
              "zwischen 0,01 und 99,99.");
    texts.set_language(Language::french);
    EXPECT_EQ(entry.range_message("0", "5"),
              "La valeur indiquée n´est pas autorisée pour ce paramètre.  Veuillez SVP donner une valeur entre 0 et 5.");
}

// The limits and the stored value are in register units, with d decimals implied: a maximum of
// 9999 with d = 2 is shown as 99,99. The error field holds only the range part of the message.
struct FixedEntryCase {
    const char* text;
    int d;
    std::int32_t min, max;
    std::int32_t stored;  // the register afterwards (old value 77)
    const char* shown;
    const char* error;    // "" when accepted
};

// EntryTest already brings in ::testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class FixedEntryTest : public EntryTest, public ::testing::WithParamInterface<FixedEntryCase> {};

TEST_P(FixedEntryTest, StoresInRangeOrKeepsTheOldValue)
{
    const FixedEntryCase& c = GetParam();
    // The old value lies within every range in the table but is no row's accepted result, so a
    // kept register can be told from a stored one.
    image.ParamBlock[param::range_end] = 77;
    const std::string shown = entry.enter_fixed(c.text, Block::param, param::range_end, c.d, c.min, c.max);
    EXPECT_EQ(image.ParamBlock[param::range_end], c.stored);
    EXPECT_EQ(shown, c.shown);
    // Pending events are processed exactly once per entry, whether it is accepted or refused.
    EXPECT_EQ(user.events_processed, 1);
    if (*c.error) {
        ASSERT_EQ(user.errors().size(), 1u);
        EXPECT_EQ(user.errors()[0],
                  std::string("Entered value is not allowed for this parameter. Please enter a value between ") +
                      c.error + ".");
    } else {
        EXPECT_TRUE(user.errors().empty());
    }
    EXPECT_FALSE(image.overwrite.measurement_calib);  // a parameter is no calibration
}

// Traced: "7" with two decimals is 7 * 100 = 700, shown as 7,00. A refused entry shows the old 77
// with the field's decimals, so 0,77 for d = 2 and 7,7 for d = 1. With a comma as separator "12.5"
// is not a number and counts as 0, which the minimum of 1 refuses.
INSTANTIATE_TEST_SUITE_P(
    Table, FixedEntryTest,
    ::testing::Values(FixedEntryCase{"12,345", 2, 0, 9999, 1234, "12,34", ""},
                      FixedEntryCase{"7", 2, 0, 9999, 700, "7,00", ""},
                      FixedEntryCase{",5", 2, 0, 9999, 50, "0,50", ""},
                      FixedEntryCase{"0", 0, 1, 9999, 77, "77", "1 and 9999"},
                      FixedEntryCase{"10000", 0, 1, 9999, 77, "77", "1 and 9999"},
                      FixedEntryCase{"9999", 0, 1, 9999, 9999, "9999", ""},
                      FixedEntryCase{"0", 2, 1, 9999, 77, "0,77", "0,01 and 99,99"},
                      FixedEntryCase{"abc", 0, 0, 9999, 0, "0", ""},  // not a number parses as 0
                      FixedEntryCase{"abc", 0, 1, 9999, 77, "77", "1 and 9999"},
                      FixedEntryCase{"12.5", 1, 1, 9999, 77, "7,7", "0,1 and 999,9"}));

TEST_F(EntryTest, CalibrationEntryTicksTheMeasurementBoxEvenAfterALaterRejection)
{
    // An accepted entry runs the change check by itself: the box is ticked and the shadow already
    // holds the new 3.
    EXPECT_EQ(entry.enter_fixed("3", Block::calib, calib::calib_filter, 0, 0, 99), "3");
    EXPECT_TRUE(image.overwrite.measurement_calib);
    EXPECT_EQ(image.CalibShadow[calib::calib_filter], 3);

    // 100 lies above 99, so the field falls back to 3. The tick belongs to the earlier entry and
    // must survive the refusal.
    EXPECT_EQ(entry.enter_fixed("100", Block::calib, calib::calib_filter, 0, 0, 99), "3");
    EXPECT_EQ(user.errors().size(), 1u);
    EXPECT_TRUE(image.overwrite.measurement_calib);
}

// The value is stored like any other, but this register is exempt from the comparison with the
// shadow.
TEST_F(EntryTest, InputOutputCalibrationEntryLeavesTheMeasurementBox)
{
    entry.enter_fixed("1234", Block::calib, calib::output_cal_4ma, 0, 0, 9999);
    EXPECT_EQ(image.CalibBlock[calib::output_cal_4ma], 1234);
    EXPECT_FALSE(image.overwrite.measurement_calib);
}

TEST_F(EntryTest, PairEntryStoresBothWords)
{
    // 70000 is 1 * 65536 + 4464, hence 4464 in the low cell and 1 in the next.
    EXPECT_EQ(entry.enter_fixed_pair32("70000", Block::param, param::output_velocity_4ma, 0, -100000, 100000),
              "70000");
    EXPECT_EQ(image.ParamBlock[param::output_velocity_4ma], 4464);
    EXPECT_EQ(image.ParamBlock[param::output_velocity_4ma + 1], 1);

    // With one decimal, -0,1 is the integer -1, whose two words are both 0xFFFF and so -1 each.
    EXPECT_EQ(entry.enter_fixed_pair32("-0,1", Block::calib, calib::bulk_density, 1, -100000, 100000), "-0,1");
    EXPECT_EQ(image.CalibBlock[calib::bulk_density], -1);
    EXPECT_EQ(image.CalibBlock[calib::bulk_density + 1], -1);
    EXPECT_TRUE(image.overwrite.measurement_calib);

    // The refused entry shows the kept -1 without decimals, because this call passes d = 0.
    EXPECT_EQ(entry.enter_fixed_pair32("200000", Block::calib, calib::bulk_density, 0, -100000, 100000), "-1");
    ASSERT_EQ(user.errors().size(), 1u);
    EXPECT_NE(user.errors()[0].find("between -100000 and 100000."), std::string::npos);
}

struct VelocityCase {
    int type, calib_mode, length_unit, decimal_point;
    const char* text;
    std::int32_t stored;  // old value 100
    const char* shown;
    const char* range;    // "" when accepted
};

class VelocityEntryTest : public EntryTest, public ::testing::WithParamInterface<VelocityCase> {};

// Outside mode 2, types 3 and 12 use two decimals whatever decimal_point says; type 0 follows
// decimal_point, as does every type in the table in mode 2.
TEST_P(VelocityEntryTest, DecimalsLimitAndScalingFollowTheType)
{
    const VelocityCase& c = GetParam();
    image.set_sensor_type(c.type);
    image.CalibBlock[calib::calib_mode] = c.calib_mode;
    image.CalibBlock[calib::length_unit] = c.length_unit;
    image.ParamBlock[param::decimal_point] = c.decimal_point;
    const int i = calib::calib_value_s1 + 3;
    image.CalibBlock[i] = 100;
    // Taken after the registers above are set, or those changes would tick the box even when the
    // entry is refused.
    image.take_calib_shadow();

    EXPECT_EQ(entry.enter_velocity(c.text, i), c.shown);
    EXPECT_EQ(image.CalibBlock[i], c.stored);
    // The returned text must equal what a plain redraw of the field gives, so the display does not
    // jump later.
    EXPECT_EQ(velocity_text(image, i, ','), c.shown);
    if (*c.range) {
        ASSERT_EQ(user.errors().size(), 1u);
        EXPECT_NE(user.errors()[0].find(std::string("between ") + c.range + "."), std::string::npos) << user.errors()[0];
        EXPECT_FALSE(image.overwrite.measurement_calib);
    } else {
        EXPECT_TRUE(user.errors().empty());
        EXPECT_TRUE(image.overwrite.measurement_calib);
    }
}

// Traced for type 3: 12,5 is 1250 hundredths, times 3.28084 gives 4101 to store, and dividing back
// shows 12,50. The limit of 99,00 metres becomes 32480, which still fits a signed 16-bit register;
// 99,99 would become 32805 and not fit. The kept 100 shows as 0,30, since 100 / 3.28084 is 30.48.
INSTANTIATE_TEST_SUITE_P(
    Table, VelocityEntryTest,
    ::testing::Values(VelocityCase{0, 0, 0, 2, "12,34", 1234, "12,34", ""},
                      VelocityCase{0, 0, 0, 2, "100", 100, "1,00", "0,00 and 99,99"},
                      VelocityCase{0, 0, 0, 0, "9999", 9999, "9999", ""},
                      VelocityCase{3, 0, 0, 0, "12,5", 4101, "12,50", ""},  // metres shown, feet stored
                      VelocityCase{3, 0, 0, 0, "99", 32480, "99,00", ""},
                      VelocityCase{3, 0, 0, 0, "99,01", 100, "0,30", "0,00 and 99,00"},
                      VelocityCase{12, 0, 1, 0, "324,80", 32480, "324,80", ""},
                      VelocityCase{12, 0, 1, 0, "324,81", 100, "1,00", "0,00 and 324,80"},
                      VelocityCase{3, 2, 0, 1, "5", 50, "5,0", ""},  // mode 2: decimals of the measured value
                      VelocityCase{12, 2, 0, 1, "1000", 100, "10,0", "0,0 and 999,9"}));

TEST_F(EntryTest, AreaInSquareFeetOrMetres)
{
    image.CalibBlock[calib::length_unit] = 1;  // feet
    // Four decimals make this 9999999 = 0x98967F: the high word 0x98 is 152, the low word 0x967F
    // is negative once sign-extended.
    EXPECT_EQ(entry.enter_area("999,9999"), "999,9999");
    EXPECT_EQ(image.CalibBlock[calib::cross_section_area], -27009) << "0x967F as the unit gives it back";
    EXPECT_EQ(image.CalibBlock[calib::cross_section_area + 1], 152);
    EXPECT_EQ(area_value(image), 9999999);
    EXPECT_TRUE(image.overwrite.measurement_calib);

    EXPECT_EQ(entry.enter_area("1000"), "999,9999");
    ASSERT_EQ(user.errors().size(), 1u);
    EXPECT_NE(user.errors()[0].find("between 0,0000 and 999,9999."), std::string::npos);

    // Here the unit alone decides on the conversion; for velocities, type 0 is not scaled with the
    // same unit.
    image.CalibBlock[calib::length_unit] = 0;  // metres, whatever the sensor type
    image.set_sensor_type(0);
    // 929030 times about 10.7639 is 9999996 in square feet. One step more, 92,9031, would exceed
    // 9999999, which is where the limit in metres comes from.
    EXPECT_EQ(entry.enter_area("92,903"), "92,9030");
    EXPECT_EQ(image.calib_pair32(calib::cross_section_area), 9999996);
    EXPECT_EQ(entry.enter_area("92,9031"), "92,9030");
    ASSERT_EQ(user.errors().size(), 2u);
    EXPECT_NE(user.errors()[1].find("between 0,0000 and 92,9030."), std::string::npos);
    EXPECT_EQ(entry.enter_area("-1"), "92,9030");
    EXPECT_EQ(user.errors().size(), 3u);
}

// Where stored is false the value field is ignored and the pair must still hold the 7 set
// beforehand.
struct FloatEntryCase {
    const char* text;
    bool stored;
    float value;        // the pair afterwards when stored
    const char* error;  // "" when accepted, else the whole message
};

class FloatEntryTest : public EntryTest, public ::testing::WithParamInterface<FloatEntryCase> {};

TEST_P(FloatEntryTest, AcceptsOnlyNumbersWithTheLocaleSeparator)
{
    const FloatEntryCase& c = GetParam();
    const int i = calib::calib_raw_s1;
    image.set_calib_float(i, 7.0f);
    image.take_calib_shadow();
    const std::string shown = entry.enter_float(c.text, i);
    EXPECT_EQ(user.events_processed, 1);
    // An exact comparison is right here, because the pair carries the bits of the float unchanged.
    EXPECT_EQ(image.pair_float(i, Block::calib), c.stored ? c.value : 7.0f);
    EXPECT_EQ(shown, float_text(image, i, Block::calib, ','));
    // No accepted row enters 7, so each stored value is a real change and has to tick the box.
    EXPECT_EQ(image.overwrite.measurement_calib, c.stored);
    if (*c.error) {
        ASSERT_EQ(user.errors().size(), 1u);
        EXPECT_EQ(user.errors()[0], c.error);
    } else {
        EXPECT_TRUE(user.errors().empty());
    }
}

// 99999999 and 100000000 are the same number as a single float, yet only the first is accepted, so
// the limit is checked before the value is narrowed. The row -1e39 still fits a double but not a
// float.
INSTANTIATE_TEST_SUITE_P(
    Table, FloatEntryTest,
    ::testing::Values(FloatEntryCase{"12,5", true, 12.5f, ""}, FloatEntryCase{"-5", true, -5.0f, ""},
                      FloatEntryCase{",25", true, 0.25f, ""}, FloatEntryCase{"1e3", true, 1000.0f, ""},
                      FloatEntryCase{"99999999", true, 99999999.0f, ""},
                      FloatEntryCase{"100000000", false, 0, "Entered value is not allowed for this parameter. "
                                                               "Please enter a value between 0 and 99999999."},
                      FloatEntryCase{"", false, 0, "Invalid Entry"}, FloatEntryCase{"abc", false, 0, "Invalid Entry"},
                      FloatEntryCase{"12.5", false, 0, "Invalid Entry"},  // full stop with a comma locale
                      FloatEntryCase{"1,2,3", false, 0, "Invalid Entry"}, FloatEntryCase{"-", false, 0, "Invalid Entry"},
                      FloatEntryCase{"1e", false, 0, "Invalid Entry"}, FloatEntryCase{"nan", false, 0, "Invalid Entry"},
                      FloatEntryCase{"1e999", false, 0, "Invalid Entry"},
                      FloatEntryCase{"-1e39", false, 0, "Invalid Entry"}));  // beyond a single float

// 16777216 is 2 to the power 24, up to which a float holds every whole number. 16777217 would
// round down to the limit itself, so its refusal shows that the comparison uses a wider type.
TEST_F(EntryTest, SignedFloatHasSymmetricLimits)
{
    const int i = calib::expert_velocity_raw;
    EXPECT_EQ(entry.enter_float_signed("-16777216", i), "-16777216,0");
    EXPECT_EQ(image.pair_float(i, Block::calib), -16777216.0f);
    EXPECT_EQ(entry.enter_float_signed("16777217", i), "-16777216,0");
    ASSERT_EQ(user.errors().size(), 1u);
    EXPECT_EQ(user.errors()[0],
              "Entered value is not allowed for this parameter. Please enter a value between -16777216 and 16777216.");
    EXPECT_EQ(entry.enter_float_signed("x", i), "-16777216,0");
    EXPECT_EQ(user.errors().back(), "Invalid Entry");
}

// The typed metres are multiplied by 3.28084 before storing and divided again for display. Unlike
// the register velocities, the result is not rounded to hundredths.
TEST_F(EntryTest, FeetFloatStoresFeetAndShowsMetres)
{
    const int i = calib::calib_raw_s1 + 2;
    image.set_sensor_type(12);
    image.CalibBlock[calib::length_unit] = 0;
    EXPECT_EQ(entry.enter_float_ft("1", i), "1,000000");
    EXPECT_EQ(image.pair_float(i, Block::calib), static_cast<float>(3.28084));

    // With length unit 1 the number is stored as typed, in feet.
    image.CalibBlock[calib::length_unit] = 1;
    EXPECT_EQ(entry.enter_float_ft("2,5", i), "2,500000");
    EXPECT_EQ(image.pair_float(i, Block::calib), 2.5f);
    EXPECT_EQ(entry.enter_float_ft("", i), "2,500000");
    // Comparing the whole list also proves that the two accepted entries before raised no message.
    EXPECT_EQ(user.errors(), std::vector<std::string>{"Invalid Entry"});
}

// The refusal text comes from the catalogue just as the range message does, so it follows a
// language set after entry was built.
TEST_F(EntryTest, InvalidEntryMessageFollowsTheLanguage)
{
    texts.set_language(Language::german);
    entry.enter_float("", calib::calib_raw_s1);
    EXPECT_EQ(user.errors(), std::vector<std::string>{"Eingabe ungültig"});
}

}  // namespace
}  // namespace gnx
