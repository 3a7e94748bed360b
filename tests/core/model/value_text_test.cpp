/*
 * Checks the conversions between register values and the text shown to or typed by the user:
 * fixed-point numbers, floats, temperatures, fall velocity, display characters and key input. The
 * functions are called directly, with an image where they read or write registers. Floats and text
 * are spread over registers, so the results depend on the order of the parts. Texts are compared
 * exactly, padding and trailing spaces included.
 */
#include "model/value_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>


namespace gnx {
namespace {

void set_float(DeviceImage& image, Block block, int i, float f)
{
    RegisterBlock& cells = block == Block::param ? image.ParamBlock : block == Block::calib ? image.CalibBlock : image.IdentBlock;
    // Stores the bit pattern, not the number; converting 12.5 to an integer would store 12.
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
    // The sign has to be handled apart from the digits: -5 / 100 is 0, yet the text is -0,05. The
    // smallest 64-bit value has no positive counterpart, so it can't simply be negated first.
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
    // Missing decimals are filled with zeros, so at two decimals 7 becomes 700. Input that is no
    // number or doesn't fit gives 0, which a caller can't tell from an entered 0. The range
    // applies to the scaled value: 21474836,48 becomes 2147483648, one above the 32-bit maximum.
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
    // Seven digits are shown where possible, a leading 0 included: 12.5 has two before the point
    // and gets five after it, 123456 gets one. Negative zero loses its sign. Types 8 to 11 show
    // rounded whole numbers capped at 99999999 either way, and there NaN takes the positive cap.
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
    // Values are tenths of a degree, and both limits are included. The trailing spaces belong to
    // the text: two after a number, one after the dashes.
    EXPECT_EQ(temperature_text(-420, ','), "-42,0  ");
    EXPECT_EQ(temperature_text(4000, ','), "400,0  ");
    EXPECT_EQ(temperature_text(215, '.'), "21.5  ");
    EXPECT_EQ(temperature_text(-421, ','), "--- ");
    EXPECT_EQ(temperature_text(4001, ','), "--- ");
}

TEST(FallVelocityText, ThreeDecimalsInTheLocale)
{
    DeviceImage image;
    // 200 counts as millimetres: sqrt(2 * 9.81 * 0.2) = 1.98091, rounded to 1.981.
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
    // Codes 145 and 152 both show a degree sign, and the way back gives 145, so 152 does not
    // survive a round trip. Codes outside the set become a space.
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
    // Negative after sign extension, so the bytes have to be masked out: low 0x91 = 145 is the
    // degree sign, high 0x9A = 154 is Ü.
    image.ParamBlock[param::tag_text + 1] = sign_extend16(0x9A91);  // as read from the unit
    EXPECT_EQ(regs_as_text(image, param::tag_text, 2), "AB°Ü");
    // word_chars takes the high byte first, and a zero byte becomes a space.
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
    // Length counts characters, not UTF-8 bytes: two Ü take four bytes but fit one register as 154
    // + 154 * 256 = 39578. That value stays positive, unlike one read with sign extension. The
    // literal with \xFF is split because the b would otherwise be taken as another hex digit.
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
    // The place of a minus isn't checked, so it passes even after -1-; malformed text such as --5
    // is left to parse_fixed, which gives 0. Digits are 0 to 9, so ² is refused.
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
    // An empty list has the last index -1. The upper bound wins over the lower one here;
    // std::clamp is undefined when the bounds are crossed and can't stand in.
    EXPECT_EQ(clamp(2, 0, -1), -1);
}

}  // namespace
}  // namespace gnx
