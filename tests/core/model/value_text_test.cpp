#include "model/value_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "support/recording_user_port.h"

namespace gnx {
namespace {

void set_float(DeviceImage& image, Block block, int i, float f)
{
    RegisterBlock& cells = block == Block::param ? image.ParamBlock : block == Block::calib ? image.CalibBlock : image.IdentBlock;
    DeviceImage::set_pair32(cells, i, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(f)));
}

TEST(FixedPointText, FormatsWithImpliedDecimals)
{
    struct Case {
        std::int64_t v;
        int d;
        char sep;
        const char* text;
    };
    const Case cases[] = {
        {5, 2, ',', "0,05"},      {-5, 2, ',', "-0,05"},   {1234, 0, ',', "1234"},
        {1234, 2, '.', "12.34"},  {0, 3, ',', "0,000"},    {-1234, 0, '.', "-1234"},
        {700, 2, ',', "7,00"},    {1981, 3, ',', "1,981"}, {1981, 3, '.', "1.981"},
        {std::numeric_limits<std::int32_t>::min(), 2, ',', "-21474836,48"},
        {std::numeric_limits<std::int64_t>::min(), 0, ',', "-9223372036854775808"},
    };
    for (const Case& c : cases) EXPECT_EQ(fmt_fixed(c.v, c.d, c.sep), c.text) << c.v << "/" << c.d;
    EXPECT_EQ(fmt_fixed_point(635, 2), "6.35");
    EXPECT_EQ(fmt_fixed_point(600, 2), "6.00");
}

TEST(FixedPointText, ParsesCuttingExtraDecimalsAndRecognisingOnlyTheSeparator)
{
    struct Case {
        const char* text;
        int d;
        char sep;
        std::int32_t value;
    };
    const Case cases[] = {
        {"12,345", 2, ',', 1234},  // cut, not rounded
        {"7", 2, ',', 700},
        {",5", 2, ',', 50},
        {"-1,5", 2, ',', -150},
        {"12,5", 0, ',', 12},      // no decimals: cut at the separator
        {"12.5", 2, ',', 0},       // a full stop where the locale has a comma is not a number
        {"12.5", 1, '.', 125},
        {"1,2,3", 2, ',', 0},
        {"abc", 2, ',', 0},
        {"", 2, ',', 0},
        {"-", 0, ',', 0},
        {"--5", 0, ',', 0},
        {"2147483647", 0, ',', 2147483647},
        {"-2147483648", 0, ',', std::numeric_limits<std::int32_t>::min()},
        {"21474836,48", 2, ',', 0},  // beyond 32 bits
        {"99999999999999999999", 0, ',', 0},
        {" 42 ", 0, ',', 42},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_fixed(c.text, c.d, c.sep), c.value) << '"' << c.text << '"';
}

TEST(FloatText, DecimalsFollowTheMagnitude)
{
    struct Case {
        int type;
        float f;
        char sep;
        const char* text;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0, 12.5f, '.', "12.50000"},
        {0, -0.25f, '.', "-0.250000"},
        {0, 123456.0f, '.', "123456.0"},
        {0, 12.5f, ',', "12,50000"},
        {0, -12.5f, ',', "-12,50000"},
        {0, 5.0f, '.', "5.000000"},
        {0, 999.5f, '.', "999.5000"},
        {0, -9999.5f, '.', "-9999.500"},
        {0, 99999.99f, '.', "99999.99"},
        {0, 100000.0f, '.', "100000.0"},
        {0, -0.0f, '.', "0.000000"},
        {0, nan, '.', "NaN"},
        {0, inf, '.', "INF"},
        {0, -inf, '.', "-INF"},
        {9, 1234.56f, '.', "1235"},      // Quenta types: whole numbers
        {8, -7.4f, ',', "-7"},
        {11, 1e9f, '.', "99999999"},
        {10, nan, '.', "99999999"},     // no number: the cap
        {10, -1e30f, '.', "-99999999"},
    };
    for (const Case& c : cases) {
        DeviceImage image;
        image.set_sensor_type(c.type);
        set_float(image, Block::calib, 66, c.f);
        EXPECT_EQ(float_text(image, 66, Block::calib, c.sep), c.text) << c.type << "/" << c.f;
    }
}

TEST(FloatText, ReadsTheNamedBlockAndScalesFeet)
{
    DeviceImage image;
    set_float(image, Block::param, 63, 1.5f);
    set_float(image, Block::ident, 21, 2.5f);
    EXPECT_EQ(float_text(image, 63, Block::param, '.'), "1.500000");
    EXPECT_EQ(float_text(image, 21, Block::ident, '.'), "2.500000");

    image.set_sensor_type(3);
    set_float(image, Block::calib, 66, 3.28084f);
    image.CalibBlock[calib::length_unit] = 0;  // metres shown, feet stored
    EXPECT_EQ(float_text_ft(image, 66, ','), "1,000000");
    image.CalibBlock[calib::length_unit] = 1;
    EXPECT_EQ(float_text_ft(image, 66, ','), "3,280840");
}

TEST(TemperatureText, ShowsOnlyTheMeasurableRange)
{
    EXPECT_EQ(temperature_text(-420, ','), "-42,0  ");
    EXPECT_EQ(temperature_text(4000, ','), "400,0  ");
    EXPECT_EQ(temperature_text(215, '.'), "21.5  ");
    EXPECT_EQ(temperature_text(-421, ','), "--- ");
    EXPECT_EQ(temperature_text(4001, ','), "--- ");
}

TEST(FallVelocityText, ThreeDecimalsInTheLocale)
{
    DeviceImage image;
    image.CalibBlock[calib::fall_height] = 200;
    EXPECT_EQ(fall_velocity_text(image, ','), "1,981");
    EXPECT_EQ(fall_velocity_text(image, '.'), "1.981");
}

TEST(DisplayCharset, MapsBothWaysTakingTheFirstDegreeSign)
{
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {65, "A"}, {32, " "}, {126, "~"}, {127, "²"}, {129, "ü"}, {131, " "}, {143, "Ã"},
        {145, "°"}, {152, "°"}, {154, "Ü"}, {155, " "}, {31, " "}, {0, " "}, {255, " "}, {-1, " "},
    };
    for (const Case& c : cases) EXPECT_EQ(device_char(c.code), c.text) << c.code;

    EXPECT_EQ(char_to_device(U'A'), 65);
    EXPECT_EQ(char_to_device(U' '), 32);
    EXPECT_EQ(char_to_device(U'°'), 145);
    EXPECT_EQ(char_to_device(U'²'), 127);
    EXPECT_EQ(char_to_device(U'Ü'), 154);
    EXPECT_EQ(char_to_device(U'€'), 32);
    EXPECT_EQ(char_to_device(U'\t'), 32);
}

TEST(RegisterText, ReadsLowByteFirst)
{
    DeviceImage image;
    image.ParamBlock[param::tag_text] = 0x4241;
    image.ParamBlock[param::tag_text + 1] = sign_extend16(0x9A91);  // as read from the unit
    EXPECT_EQ(regs_as_text(image, param::tag_text, 2), "AB°Ü");
    EXPECT_EQ(word_chars(0x4131), "A1");
    EXPECT_EQ(word_chars(0x0041), " A");
}

TEST(RegisterText, StoresTrimmedPaddedAndCut)
{
    struct Case {
        const char* text;
        int n;
        std::int32_t regs[3];
    };
    const Case cases[] = {
        {"ab°", 2, {25185, 8337, 0}},              // 97, 98 | 145, 32
        {"  x\t", 2, {0x2078, 0x2020, 0}},
        {"abcdefgh", 2, {0x6261, 0x6463, 0}},      // cut to 4 characters
        {"ÜÜ", 1, {39578, 0, 0}},
        {"a€", 1, {0x2061, 0, 0}},                 // not in the set: a space
        {"", 3, {0x2020, 0x2020, 0x2020}},
        {"\xFF" "b", 1, {0x6220, 0, 0}},           // broken UTF-8 byte: a space
    };
    for (const Case& c : cases) {
        DeviceImage image;
        store_as_regs(image, 18, c.n, c.text);
        for (int k = 0; k < c.n; ++k) EXPECT_EQ(image.ParamBlock[18 + k], c.regs[k]) << c.text << " #" << k;
        EXPECT_EQ(image.ParamBlock[18 + c.n], 0) << "nothing beyond the registers";
    }
    DeviceImage image;
    store_as_regs(image, param::tag_text, 5, "PROD. 0001");
    EXPECT_EQ(regs_as_text(image, param::tag_text, 5), "PROD. 0001");
}

TEST(KeyFilter, LetsThroughDigitsMinusControlsAndOneSeparator)
{
    struct Case {
        char32_t key;
        bool allow_decimal;
        const char* current;
        char sep;
        bool passes;
    };
    const Case cases[] = {
        {U'\b', false, "12", ',', true}, {U'\r', false, "", ',', true},  {U'-', false, "-1-", ',', true},
        {U'0', false, "", ',', true},    {U'9', false, "", ',', true},   {U',', true, "12", ',', true},
        {U',', true, "1,2", ',', false}, {U',', false, "12", ',', false}, {U'.', true, "12", ',', false},
        {U'.', true, "12", '.', true},   {U'a', true, "", ',', false},   {U' ', true, "", ',', false},
        {U'+', true, "", ',', false},    {U'²', true, "", ',', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filter_key(c.key, c.allow_decimal, c.current, c.sep), c.passes)
            << static_cast<std::uint32_t>(c.key) << " in \"" << c.current << '"';
}

TEST(Clamp, KeepsWithinBoundsAndGivesNoSelectionForAnEmptyList)
{
    EXPECT_EQ(clamp(5, 0, 3), 3);
    EXPECT_EQ(clamp(-1, 0, 3), 0);
    EXPECT_EQ(clamp(2, 0, 3), 2);
    EXPECT_EQ(clamp(2, 0, -1), -1);
}

class EntryTest : public ::testing::Test {
protected:
    EntryTest() { image.take_calib_shadow(); }

    DeviceImage image;
    test::RecordingUserPort user;
    Catalogue texts{Language::english};
    EntryChecks entry{image, user, texts, ','};
};

TEST_F(EntryTest, RangeMessageInEachLanguage)
{
    EXPECT_EQ(entry.range_message("1", "9999"),
              "Entered value is not allowed for this parameter. Please enter a value between 1 and 9999.");
    texts.set_language(Language::german);
    EXPECT_EQ(entry.range_message("0,01", "99,99"),
              "Der von Ihnen angegebene Wert ist für diesen Parameter nicht zulläsig. Geben Sie Bitte einen Wert "
              "zwischen 0,01 und 99,99.");
    texts.set_language(Language::french);
    EXPECT_EQ(entry.range_message("0", "5"),
              "La valeur indiquée n´est pas autorisée pour ce paramètre.  Veuillez SVP donner une valeur entre 0 et 5.");
}

struct FixedEntryCase {
    const char* text;
    int d;
    std::int32_t min, max;
    std::int32_t stored;  // the register afterwards (old value 77)
    const char* shown;
    const char* error;    // "" when accepted
};

class FixedEntryTest : public EntryTest, public ::testing::WithParamInterface<FixedEntryCase> {};

TEST_P(FixedEntryTest, StoresInRangeOrKeepsTheOldValue)
{
    const FixedEntryCase& c = GetParam();
    image.ParamBlock[param::range_end] = 77;
    const std::string shown = entry.enter_fixed(c.text, Block::param, param::range_end, c.d, c.min, c.max);
    EXPECT_EQ(image.ParamBlock[param::range_end], c.stored);
    EXPECT_EQ(shown, c.shown);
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
    EXPECT_EQ(entry.enter_fixed("3", Block::calib, calib::calib_filter, 0, 0, 99), "3");
    EXPECT_TRUE(image.overwrite.measurement_calib);
    EXPECT_EQ(image.CalibShadow[calib::calib_filter], 3);

    EXPECT_EQ(entry.enter_fixed("100", Block::calib, calib::calib_filter, 0, 0, 99), "3");
    EXPECT_EQ(user.errors().size(), 1u);
    EXPECT_TRUE(image.overwrite.measurement_calib);
}

TEST_F(EntryTest, InputOutputCalibrationEntryLeavesTheMeasurementBox)
{
    entry.enter_fixed("1234", Block::calib, calib::output_cal_4ma, 0, 0, 9999);
    EXPECT_EQ(image.CalibBlock[calib::output_cal_4ma], 1234);
    EXPECT_FALSE(image.overwrite.measurement_calib);
}

TEST_F(EntryTest, PairEntryStoresBothWords)
{
    EXPECT_EQ(entry.enter_fixed_pair32("70000", Block::param, param::output_velocity_4ma, 0, -100000, 100000),
              "70000");
    EXPECT_EQ(image.ParamBlock[param::output_velocity_4ma], 4464);
    EXPECT_EQ(image.ParamBlock[param::output_velocity_4ma + 1], 1);

    EXPECT_EQ(entry.enter_fixed_pair32("-0,1", Block::calib, calib::bulk_density, 1, -100000, 100000), "-0,1");
    EXPECT_EQ(image.CalibBlock[calib::bulk_density], -1);
    EXPECT_EQ(image.CalibBlock[calib::bulk_density + 1], -1);
    EXPECT_TRUE(image.overwrite.measurement_calib);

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

TEST_P(VelocityEntryTest, DecimalsLimitAndScalingFollowTheType)
{
    const VelocityCase& c = GetParam();
    image.set_sensor_type(c.type);
    image.CalibBlock[calib::calib_mode] = c.calib_mode;
    image.CalibBlock[calib::length_unit] = c.length_unit;
    image.ParamBlock[param::decimal_point] = c.decimal_point;
    const int i = calib::calib_value_s1 + 3;
    image.CalibBlock[i] = 100;
    image.take_calib_shadow();

    EXPECT_EQ(entry.enter_velocity(c.text, i), c.shown);
    EXPECT_EQ(image.CalibBlock[i], c.stored);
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
    EXPECT_EQ(entry.enter_area("999,9999"), "999,9999");
    EXPECT_EQ(image.CalibBlock[calib::cross_section_area], -27009) << "0x967F as the unit gives it back";
    EXPECT_EQ(image.CalibBlock[calib::cross_section_area + 1], 152);
    EXPECT_EQ(area_value(image), 9999999);
    EXPECT_TRUE(image.overwrite.measurement_calib);

    EXPECT_EQ(entry.enter_area("1000"), "999,9999");
    ASSERT_EQ(user.errors().size(), 1u);
    EXPECT_NE(user.errors()[0].find("between 0,0000 and 999,9999."), std::string::npos);

    image.CalibBlock[calib::length_unit] = 0;  // metres, whatever the sensor type
    image.set_sensor_type(0);
    EXPECT_EQ(entry.enter_area("92,903"), "92,9030");
    EXPECT_EQ(image.calib_pair32(calib::cross_section_area), 9999996);
    EXPECT_EQ(entry.enter_area("92,9031"), "92,9030");
    ASSERT_EQ(user.errors().size(), 2u);
    EXPECT_NE(user.errors()[1].find("between 0,0000 and 92,9030."), std::string::npos);
    EXPECT_EQ(entry.enter_area("-1"), "92,9030");
    EXPECT_EQ(user.errors().size(), 3u);
}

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
    EXPECT_EQ(image.pair_float(i, Block::calib), c.stored ? c.value : 7.0f);
    EXPECT_EQ(shown, float_text(image, i, Block::calib, ','));
    EXPECT_EQ(image.overwrite.measurement_calib, c.stored);
    if (*c.error) {
        ASSERT_EQ(user.errors().size(), 1u);
        EXPECT_EQ(user.errors()[0], c.error);
    } else {
        EXPECT_TRUE(user.errors().empty());
    }
}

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

TEST_F(EntryTest, FeetFloatStoresFeetAndShowsMetres)
{
    const int i = calib::calib_raw_s1 + 2;
    image.set_sensor_type(12);
    image.CalibBlock[calib::length_unit] = 0;
    EXPECT_EQ(entry.enter_float_ft("1", i), "1,000000");
    EXPECT_EQ(image.pair_float(i, Block::calib), static_cast<float>(3.28084));

    image.CalibBlock[calib::length_unit] = 1;
    EXPECT_EQ(entry.enter_float_ft("2,5", i), "2,500000");
    EXPECT_EQ(image.pair_float(i, Block::calib), 2.5f);
    EXPECT_EQ(entry.enter_float_ft("", i), "2,500000");
    EXPECT_EQ(user.errors(), std::vector<std::string>{"Invalid Entry"});
}

TEST_F(EntryTest, InvalidEntryMessageFollowsTheLanguage)
{
    texts.set_language(Language::german);
    entry.enter_float("", calib::calib_raw_s1);
    EXPECT_EQ(user.errors(), std::vector<std::string>{"Eingabe ungültig"});
}

}  // namespace
}  // namespace gnx
