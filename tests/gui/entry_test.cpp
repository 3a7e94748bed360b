// Entries into the editor's fields, with a comma and with a full-stop locale,
// and the handlers of boxes and check boxes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "editor/entry.h"
#include "editor/layout.h"
#include "editor/presentation.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

// Drives the editor's form as a user would and compares the register image behind it. An entry row
// prepares an image, types into one field and checks the shown text, one register and the error
// list; a key row asks whether a single key press gets through to a field. The entry rows, and the
// handler tests that change the sensor type, write the image first and then call apply_layout and
// present_image, so that the form matches the image before it is used.
struct EntryCase {
    const char* what;
    bool comma;             // German locale (comma) or English (full stop)
    int type;
    int firmware;
    std::vector<std::pair<int, std::int32_t>> calib_setup;  // CalibBlock index, value
    // Scales the measured-value fields: with 2, an entry of 7 becomes 7,00 and is stored as 700.
    // Some fields have decimals of their own, so txt_cin_fact_err turns 2.5 into 250 while this is
    // 0.
    int decimals;           // register 2014
    const char* field;
    const char* typed;
    const char* shown;      // what the field shows afterwards
    Block block;
    int index;
    // The raw integer with the decimal point dropped, signed: -12.5 is expected as -125. A tag
    // register packs two characters, the first in the low byte, so AB is 66 * 256 + 65 = 16961.
    std::int32_t stored;    // register value afterwards
    const char* error = nullptr;  // expected message, if any
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.what; }

class Entry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(Entry, StoresTheValueOrRefusesIt)
{
    const EntryCase& c = GetParam();
    // Set before the fixture is built, so the form is filled and read under one locale. The same
    // text can mean different things: 12.3 is no number in German.
    use_locale(c.comma ? QLocale::German : QLocale::English, c.comma ? QLocale::Germany : QLocale::UnitedStates);
    EditorFixture f;
    DeviceImage& image = f.image();
    image.set_sensor_type(c.type);
    image.set_firmware_version(c.firmware);
    image.ParamBlock[param::decimal_point] = c.decimals;
    for (auto [i, v] : c.calib_setup) image.CalibBlock[i] = v;
    gui::apply_layout(f.ed());
    gui::present_image(f.ed());

    f.type_and_leave(c.field, QString::fromUtf8(c.typed));
    EXPECT_EQ(f.ui().edit(c.field)->text(), QString::fromUtf8(c.shown)) << c.what;
    const RegisterBlock& block = c.block == Block::param ? image.ParamBlock : image.CalibBlock;
    EXPECT_EQ(block[c.index], c.stored) << c.what;
    if (c.error) {
        // Stops the test before element 0 of an empty list is read; a refusal reported twice fails
        // too.
        ASSERT_EQ(f.user.errors().size(), 1u) << c.what;
        EXPECT_EQ(f.user.errors()[0], c.error) << c.what;
    } else {
        EXPECT_TRUE(f.user.errors().empty()) << c.what;
    }
    // Handler tests below expect texts such as 10.00 and 1.000 without choosing a locale, so the
    // full stop has to be back in force for them.
    use_locale(QLocale::English, QLocale::UnitedStates);
}

constexpr const char* filter_range_de =
    "Der von Ihnen angegebene Wert ist für diesen Parameter nicht zulläsig. Geben Sie Bitte einen Wert zwischen 0,1 und "
    "999,9.";

// Extra decimals are cut, not rounded: 12,345 leaves 12,34 and 1234. The metre row works out as
// 1,00 / 0,3048 = 3,28 feet, stored as 328, and turns back into 1,00 for display. Both
// input-correction rows type 25,0 into the same field; current_in_correction 2 takes it as 250,
// while 1 allows 4,0 to 20,0 and leaves 40 in the register. The tag with leading spaces loses them
// before it is padded, so its second register holds two spaces, 32 * 256 + 32 = 8224.
INSTANTIATE_TEST_SUITE_P(
    Fields, Entry,
    ::testing::Values(
        EntryCase{"two decimals, comma: extra decimals are cut", true, 0, 635, {}, 2, "txt_mes_anf", "12,345", "12,34",
                  Block::param, param::range_start, 1234},
        EntryCase{"two decimals, full stop", false, 0, 635, {}, 2, "txt_mes_anf", "12.345", "12.34", Block::param,
                  param::range_start, 1234},
        EntryCase{"a full stop in a comma locale is not a number, stored as 0", true, 0, 635, {}, 2, "txt_mes_anf", "12.3",
                  "0,00", Block::param, param::range_start, 0},
        EntryCase{"whole number gets its decimals", true, 0, 635, {}, 2, "txt_mes_end", "7", "7,00", Block::param,
                  param::range_end, 700},
        EntryCase{"filter 0 is refused with the range in German", true, 0, 635, {}, 0, "txt_filter", "0", "1,0",
                  Block::param, param::filter_time, 10, filter_range_de},
        EntryCase{"common tab addresses the volume-flow points in mode 2", false, 12, 635,
                  {{calib::calib_mode, 2}}, 0, "txt_cal_2", "55", "55", Block::calib, calib::calib_value_volume + 1, 55},
        EntryCase{"common tab addresses sensor 1 otherwise", false, 4, 635, {}, 0, "txt_cal_2", "55", "55", Block::calib,
                  calib::calib_value_s1 + 1, 55},
        EntryCase{"velocity in metres is stored in feet", true, 3, 635, {{calib::calib_mode, 0}, {calib::length_unit, 0}}, 0,
                  "txt_cal_1_1", "1,00", "1,00", Block::calib, calib::calib_value_s1, 328},
        EntryCase{"velocity in feet is stored as entered", true, 3, 635, {{calib::calib_mode, 0}, {calib::length_unit, 1}},
                  0, "txt_cal_1_1", "1,00", "1,00", Block::calib, calib::calib_value_s1, 100},
        EntryCase{"velocity input correction accepts 25,0", true, 0, 635, {{calib::current_in_correction, 2}}, 0,
                  "txt_cin_inp_1", "25,0", "25,0", Block::calib, calib::correction_input, 250},
        EntryCase{"current input correction refuses 25,0", true, 0, 635, {{calib::current_in_correction, 1}}, 0,
                  "txt_cin_inp_1", "25,0", "4,0", Block::calib, calib::correction_input, 40,
                  "Der von Ihnen angegebene Wert ist für diesen Parameter nicht zulläsig. Geben Sie Bitte einen Wert "
                  "zwischen 4,0 und 20,0."},
        EntryCase{"correction on error", false, 0, 635, {}, 0, "txt_cin_fact_err", "2.5", "2.50", Block::calib,
                  calib::correction_factor_error, 250},
        EntryCase{"float raw value", false, 0, 635, {}, 0, "txt_raw_2_1", "12.5", "12.50000", Block::calib,
                  calib::calib_raw_s2, 0},
        EntryCase{"float that is not a number keeps the register", true, 0, 635, {}, 0, "txt_raw_2_1", "abc", "0,000000",
                  Block::calib, calib::calib_raw_s2, 1, "Eingabe ungültig"},
        EntryCase{"pair of the bulk density", false, 5, 635, {{calib::brontis_calib_method, 1}}, 0, "txt_exp_d100",
                  "1234.5", "1234.5", Block::calib, calib::bulk_density, 12345},
        EntryCase{"alarm value of the temperature alarm", false, 8, 632, {}, 0, "txt_altemp_val", "-12.5", "-12.5",
                  Block::param, param::alarm_value, -125},
        EntryCase{"tag is cut to 10 characters", false, 0, 635, {}, 0, "txt_tag", "ABCDEFGHIJKL", "ABCDEFGHIJ",
                  Block::param, param::tag_text, 'B' * 256 + 'A'},
        EntryCase{"tag of 3 characters is padded", false, 0, 635, {}, 0, "txt_tag", "  ab", "ab        ", Block::param,
                  param::tag_text + 1, ' ' * 256 + ' '}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The table's row for this field compares one register of the pair, expected as 0: 12.5f has the
// bits 0x41480000, whose low half is zero. Here the pair is joined again and read as a float.
TEST(EntryHandlers, FloatEntryStoresTheBitsOfTheFloat)
{
    EditorFixture f;
    f.type_and_leave("txt_raw_2_1", "12.5");
    EXPECT_FLOAT_EQ(f.image().pair_float(calib::calib_raw_s2, Block::calib), 12.5f);
    EXPECT_TRUE(f.ui().check("chk_ovr_calib")->isChecked());
}

TEST(EntryHandlers, QuantityPulsesStoreAtOnceAndEnableTheirField)
{
    EditorFixture f;
    f.pick("cmb_imp_fun_1", 2);
    EXPECT_EQ(f.image().ParamBlock[param::pulse_function], 2);
    EXPECT_TRUE(f.ui().widget("txt_imp")->isEnabled());
    EXPECT_FALSE(f.ui().widget("txt_imp_cycle")->isEnabled());
    EXPECT_FALSE(f.ui().widget("txt_imp_len")->isEnabled());
}

TEST(EntryHandlers, DecimalPointChangesOnlyTheShownDecimals)
{
    EditorFixture f;
    const auto before = f.image().ParamBlock;
    f.pick("cmb_decp", 2);
    EXPECT_EQ(f.image().ParamBlock[param::decimal_point], 2);
    EXPECT_EQ(f.ui().text("txt_mes_end"), "10.00");
    auto after = f.image().ParamBlock;
    // Evens out the one register that is meant to differ, so the comparison covers the rest of the
    // block, including the range end, whose 1000 merely reads 10.00 now.
    after[param::decimal_point] = before[param::decimal_point];
    EXPECT_EQ(after, before);
}

TEST(EntryHandlers, UntickingTheReferenceSensorResetsKeAndKd)
{
    EditorFixture f;
    DeviceImage& image = f.image();
    image.set_sensor_type(5);
    image.CalibBlock[calib::reference_sensor] = 0x0F;
    image.CalibBlock[calib::brontis_ke] = 2500;
    gui::apply_layout(f.ed());
    gui::present_image(f.ed());
    QCheckBox* box = f.ui().check("chk_ref_sens");
    // A click toggles, so on a box that was not ticked it would test the opposite step; the
    // nonzero register must have ticked it first.
    ASSERT_TRUE(box->isChecked());
    box->click();
    EXPECT_EQ(image.CalibBlock[calib::reference_sensor], 0);
    EXPECT_EQ(image.CalibBlock[calib::brontis_ke], 1000);
    EXPECT_EQ(image.CalibBlock[calib::brontis_kd], 1000);
    EXPECT_EQ(f.ui().text("txt_brontis_kc"), "1.000");
    EXPECT_EQ(f.ui().text("txt_brontis_kd"), "1.000");
}

TEST(EntryHandlers, FlowDirectionBitsKeepTheOthers)
{
    EditorFixture f;
    DeviceImage& image = f.image();
    image.set_sensor_type(12);
    // Bits 3 to 14 are set as the ones to be kept, bits 0 to 2 are clear, and bit 20 is one that
    // the first pick is expected to drop.
    image.CalibBlock[calib::flow_direction] = 0x7FF8 | (1 << 20);
    gui::apply_layout(f.ed());
    gui::present_image(f.ed());
    // Sensors 1 and 3 stay forward, which clears bits 16..31 with their bits.
    f.pick("cmb_sens2_dir", 1);
    // Sensor 2 is bit 1: 0x7FF8 | 0x2 = 0x7FFA. Picking 0 again clears just that bit.
    EXPECT_EQ(image.CalibBlock[calib::flow_direction], 0x7FFA);
    f.pick("cmb_sens2_dir", 0);
    EXPECT_EQ(image.CalibBlock[calib::flow_direction], 0x7FF8);
}

TEST(EntryHandlers, InitScreenAndAddressAndPoints)
{
    EditorFixture f;
    f.ui().check("chk_init_scr")->click();
    EXPECT_EQ(f.image().ParamBlock[param::init_screen], 0);
    // A box without a selection stands for no item: its register stays (an
    // address 0 written to the unit would make it unreachable).
    f.image().ParamBlock[param::device_address] = 300;
    f.image().CalibBlock[calib::calib_point_count] = 9;
    f.ui().combo("cmb_dev_adr")->setCurrentIndex(-1);
    f.ui().combo("cmb_cal_pts3")->setCurrentIndex(-1);
    // Copies the form into the image. Without a selection the index is -1, so storing the index,
    // or a value counted from it, would overwrite the 300 and the 9.
    gui::commit_form(f.ed());
    EXPECT_EQ(f.image().ParamBlock[param::device_address], 300);
    EXPECT_EQ(f.image().CalibBlock[calib::calib_point_count], 9);
}

struct KeyCase {
    const char* what;
    const char* field;
    // Decides whether a measured-value field takes a separator: txt_mes_anf refuses one at 0 and
    // accepts it at 2, while txt_filter accepts one even at 0.
    int decimals;
    int type;
    // The filter looks at what is already there: a separator passes after 1 but not after 1.5.
    const char* text_before;
    char key;
    bool reaches;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class KeyFilter : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilter, LetsOnlyNumbersIn)
{
    const KeyCase& c = GetParam();
    EditorFixture f;
    // No layout or presentation follows these writes, so the filter has to take decimals and type
    // from the image when the key is pressed.
    f.image().ParamBlock[param::decimal_point] = c.decimals;
    f.image().set_sensor_type(c.type);
    f.ui().edit(c.field)->setText(c.text_before);
    EXPECT_EQ(f.key_reaches(c.field, QChar(c.key)), c.reaches) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilter,
    ::testing::Values(KeyCase{"digit", "txt_filter", 0, 0, "1", '5', true},
                      KeyCase{"letter", "txt_filter", 0, 0, "1", 'a', false},
                      KeyCase{"minus anywhere", "txt_filter", 0, 0, "1-", '-', true},
                      KeyCase{"first separator", "txt_filter", 0, 0, "1", '.', true},
                      KeyCase{"second separator", "txt_filter", 0, 0, "1.5", '.', false},
                      KeyCase{"separator in an integer field", "txt_backlight", 0, 0, "1", '.', false},
                      KeyCase{"measured value without decimals", "txt_mes_anf", 0, 0, "1", '.', false},
                      KeyCase{"measured value with decimals", "txt_mes_anf", 2, 0, "1", '.', true},
                      KeyCase{"calibration value of a speed sensor", "txt_cal_1_1", 0, 3, "1", '.', true},
                      KeyCase{"calibration value of a type 0 unit", "txt_cal_1_1", 0, 0, "1", '.', false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace gnx::test
