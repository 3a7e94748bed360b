// Presenting the image and committing the form gives the image back, for
// every sensor type, also the start-up values that lie outside their boxes'
// lists.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QProgressBar>
#include <limits>
#include <map>

#include "model/register_map.h"
#include "model/value_text.h"
#include "editor/entry.h"
#include "editor/layout.h"
#include "editor/presentation.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

// A configuration away from the defaults wherever a box or text is involved,
// so that a box bound to the wrong register shows up.
void set_distinct_values(DeviceImage& image)
{
    auto& p = image.ParamBlock;
    auto& c = image.CalibBlock;
    p[param::alarm_type] = 1;
    p[param::alarm_contact] = 1;
    p[param::sensor_alarm] = 2;
    p[param::display_multiplier] = 3;
    p[param::time_unit] = 2;
    p[param::input1_function] = 1;
    p[param::input1_direction] = 1;
    p[param::input2_function] = 2;
    p[param::input2_direction] = 0;
    // Two settings share this register: the low byte 2 selects the baud rate item, the high byte 1
    // the parity. A commit that rebuilt it from one box alone would lose the other half.
    p[param::serial_settings] = 0x0102;
    // The address box counts from 1, so address 7 is item 6; a commit that forgot the offset would
    // write back 6.
    p[param::device_address] = 7;
    p[param::roping_mode] = 2;
    p[param::display_sensor_info] = 1;
    p[param::display_process_indicator] = 1;
    p[param::display_totaliser] = 1;
    p[param::device_language] = 2;
    p[param::pulse_function] = 1;
    p[param::output1_function] = 1;
    // Five registers hold ten characters, two each. The nine stored here leave one position to
    // fill, and the umlauts show whether the text survives the way to the box and back.
    store_as_regs(image, param::tag_text, 5, "LINE 4 ÄÖ");
    c[calib::sensors_in_use] = 5;
    // This box starts at two points, so 4 is shown as item 2.
    c[calib::calib_point_count] = 4;
    c[calib::current_in_correction] = 1;
    c[calib::brontis_calib_method] = 1;
    c[calib::brontis_point_count] = 3;
    c[calib::conveying_type] = 1;
    c[calib::flow_direction] = 5;
}

// Maps each register that changed to its old and new value, keyed by block and index, as in "P12"
// or "C3". The result is empty when both blocks agree in every register.
std::map<std::string, std::pair<int, int>> differences(const DeviceImage& before, const DeviceImage& after)
{
    std::map<std::string, std::pair<int, int>> d;
    for (int i = 0; i < param::count; ++i)
        if (before.ParamBlock[i] != after.ParamBlock[i]) d["P" + std::to_string(i)] = {before.ParamBlock[i], after.ParamBlock[i]};
    for (int i = 0; i < calib::count; ++i)
        if (before.CalibBlock[i] != after.CalibBlock[i]) d["C" + std::to_string(i)] = {before.CalibBlock[i], after.CalibBlock[i]};
    return d;
}

struct Unit {
    int type;
    int firmware;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Unit;
// without it a failing case would print the parameter as raw bytes.
void PrintTo(const Unit& u, std::ostream* os) { *os << "type " << u.type << " firmware " << u.firmware; }

class PresentCommit : public ::testing::TestWithParam<Unit> {};

TEST_P(PresentCommit, GivesTheImageBack)
{
    const Unit u = GetParam();
    EditorFixture f;
    DeviceImage& image = f.image();
    // The sensor type and firmware are set after the distinct values, so each case decides them
    // last, before the form is laid out and filled.
    set_distinct_values(image);
    image.set_sensor_type(u.type);
    image.set_firmware_version(u.firmware);
    gui::apply_layout(f.ed());
    gui::present_image(f.ed());
    // The copy is taken after presenting, not before, because presenting may itself correct
    // registers (an output quantity of 7 becomes 2). What differs later is therefore the work of
    // the commit alone.
    const DeviceImage shown = image;

    gui::commit_form(f.ed());
    // The measured value during an alarm (200), the output's alarm mode (10),
    // the reference mode (100) and the number of correction points (100) start
    // outside their lists; the boxes show the bits or no item, and the
    // registers keep their values until the user picks another item.
    EXPECT_TRUE(differences(shown, image).empty()) << "type " << u.type << " firmware " << u.firmware;
    // Checked against the literal start-up values, since the comparison above starts from the copy
    // made after presenting and would miss a change made by the presentation itself.
    EXPECT_EQ(image.ParamBlock[param::alarm_measured_value], 200);
    EXPECT_EQ(image.CalibBlock[calib::process_corr_count], 100);

    // A second round changes nothing.
    const DeviceImage committed = image;
    gui::present_image(f.ed());
    gui::commit_form(f.ed());
    EXPECT_TRUE(differences(committed, image).empty()) << "type " << u.type << " firmware " << u.firmware;
}

// Firmware 6.35 runs with every type from 0 to 12; the older versions add single pairs. Those
// below 6.33 stay at type 10 or lower, so none of them falls back to type 0 while being presented.
INSTANTIATE_TEST_SUITE_P(EveryType, PresentCommit,
                         ::testing::Values(Unit{0, 635}, Unit{1, 635}, Unit{2, 635}, Unit{3, 635}, Unit{4, 635},
                                           Unit{5, 635}, Unit{6, 635}, Unit{7, 635}, Unit{8, 635}, Unit{9, 635},
                                           Unit{10, 635}, Unit{11, 635}, Unit{12, 635}, Unit{3, 632}, Unit{8, 632},
                                           Unit{10, 613}, Unit{12, 634}, Unit{6, 619}),
                         [](const auto& info) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores. The firmware is part of the name because types such as
                             // 3 occur twice: type3_fw635 and type3_fw632.
                             return "type" + std::to_string(info.param.type) + "_fw" + std::to_string(info.param.firmware);
                         });

TEST(PresentRules, NormalisationsOfThePresentation)
{
    EditorFixture f;
    DeviceImage& image = f.image();
    // Firmware below 6.33 knows no type above 10.
    image.set_firmware_version(632);
    image.set_sensor_type(12);
    gui::present_image(f.ed());
    EXPECT_EQ(image.sensor_type(), 0);
    // Output quantities beyond their list are lowered to its last item.
    image.set_firmware_version(635);
    // The two outputs take different paths: 7 lies past the last item, 2, and is rewritten in the
    // register, while -1 lies below the list, selects nothing and is kept.
    image.ParamBlock[param::output2_function] = 7;
    image.ParamBlock[param::output3_function] = -1;
    gui::present_image(f.ed());
    EXPECT_EQ(image.ParamBlock[param::output2_function], 2);
    EXPECT_EQ(f.ui().combo("cmb_aout_fun2")->currentIndex(), 2);
    EXPECT_EQ(f.ui().combo("cmb_aout_fun3")->currentIndex(), -1) << "none of its items";
    EXPECT_EQ(image.ParamBlock[param::output3_function], -1);
    // Bars are clamped, registers are not.
    image.CalibBlock[calib::current_in_cal_4ma] = 2000;
    // The bars run from 0 to 1024, so 2000 is drawn as 1024 and -5 as 0.
    image.CalibBlock[calib::current_in_cal_20ma] = -5;
    gui::present_image(f.ed());
    EXPECT_EQ(f.ui().bar("pgb_cin_cal4")->value(), 1024);
    EXPECT_EQ(f.ui().bar("pgb_cin_cal20")->value(), 0);
    EXPECT_EQ(image.CalibBlock[calib::current_in_cal_4ma], 2000);
    // Firmware 6.11 lists seven sensor types; type 9 shows none and keeps its code.
    image.set_firmware_version(611);
    // Type 9 is not above 10, so the fallback to type 0 seen with type 12 does not apply, even
    // though the list is too short to show it.
    image.set_sensor_type(9);
    gui::present_image(f.ed());
    EXPECT_EQ(f.ui().combo("cmb_sens_mode")->count(), 7);
    EXPECT_EQ(f.ui().combo("cmb_sens_mode")->currentIndex(), -1);
    EXPECT_EQ(image.sensor_type(), 9);
}

TEST(PresentRules, ATypeTheFirmwareDoesNotListKeepsItsCodeUntilAnotherIsPicked)
{
    EditorFixture f;
    f.image().set_firmware_version(612);
    f.image().set_sensor_type(10);
    gui::present_image(f.ed());
    EXPECT_EQ(f.ui().combo("cmb_sens_mode")->currentIndex(), -1);
    EXPECT_EQ(f.image().sensor_type(), 10);
    // With nothing selected the box's index is -1; the commit must skip the box rather than write
    // that index over the 10.
    gui::commit_form(f.ed());
    EXPECT_EQ(f.image().sensor_type(), 10);
    // The pick reaches the register at once, without another commit_form here.
    f.pick("cmb_sens_mode", 1);
    EXPECT_EQ(f.image().sensor_type(), 1);
}

// A value that is none of a box's items (a hostile file: INT32_MIN, INT32_MAX,
// one past the list, -1) shows no selection, is not taken for an item, and
// stays in its register when the form is taken back.
TEST(PresentRules, ValuesOutsideABoxsItemsShowNoSelectionAndStay)
{
    struct Box {
        const char* name;
        Block block;
        int index;
    };
    // Each row ties a box to the register behind it. The boxes with an offset matter most:
    // INT32_MIN minus 1 or 2 no longer fits in 32 bits, so the item cannot simply be computed by
    // subtracting.
    const Box boxes[] = {
        {"cmb_dev_adr", Block::param, param::device_address},      // item + 1
        {"cmb_lang", Block::param, param::device_language},
        {"cmb_dsp_mult", Block::param, param::display_multiplier},
        {"cmb_cal_pts3", Block::calib, calib::calib_point_count},  // item + 2
        {"cmb_brontis_pts", Block::calib, calib::brontis_point_count},
        {"cmb_imp_p", Block::param, param::time_unit},
    };
    for (const std::int32_t value : {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                                     -1, 300}) {
        for (const Box& b : boxes) {
            SCOPED_TRACE(std::string(b.name) + " " + std::to_string(value));
            // A fresh editor for each pair keeps one box's odd value from influencing the next
            // check.
            EditorFixture f;
            f.image().set_sensor_type(5);
            // This refers to the live block inside the fixture's image, so the check after the
            // commit reads what the commit left there, not a copy.
            RegisterBlock& block = b.block == Block::param ? f.image().ParamBlock : f.image().CalibBlock;
            block[b.index] = value;
            gui::apply_layout(f.ed());
            gui::present_image(f.ed());
            EXPECT_EQ(f.ui().combo(b.name)->currentIndex(), -1);
            gui::commit_form(f.ed());
            EXPECT_EQ(block[b.index], value);
        }
    }
    // The parity in the high byte of the serial settings, beside a baud rate that fits.
    EditorFixture f;
    // The value is 0x80000002: the low byte 2 is a valid baud rate item, while the bits above it
    // match no parity. The commit must keep those upper bits although the box beside them has a
    // valid selection.
    f.image().ParamBlock[param::serial_settings] = std::numeric_limits<std::int32_t>::min() | 2;
    gui::present_image(f.ed());
    EXPECT_EQ(f.ui().combo("cmb_parity")->currentIndex(), -1);
    EXPECT_EQ(f.ui().combo("cmb_baudrate")->currentIndex(), 2);
    gui::commit_form(f.ed());
    EXPECT_EQ(f.image().ParamBlock[param::serial_settings], std::numeric_limits<std::int32_t>::min() | 2);
}

TEST(PresentRules, ShownValuesAndLabels)
{
    EditorFixture f;
    DeviceImage& image = f.image();
    image.ParamBlock[param::decimal_point] = 2;
    image.ParamBlock[param::alarm_type] = 5;
    // One register feeds two fields: 350 reads "350" as a flow and "35.0" as a temperature, in
    // tenths. The decimal point of 2 affects neither, only the end value "10.00".
    image.ParamBlock[param::alarm_value] = 350;
    // 0xFDE8 is 65000, stored sign-extended as -536. The text "65.000" proves that the
    // presentation takes it as an unsigned 16-bit number again before dividing by 1000.
    image.CalibBlock[calib::brontis_ke] = sign_extend16(0xFDE8);
    image.ParamBlock[param::serial_settings] = 0x0102;
    image.ParamBlock[param::device_address] = 0;
    gui::present_image(f.ed());
    EXPECT_EQ(f.ui().text("txt_mes_end"), "10.00");
    EXPECT_EQ(f.ui().text("txt_alflow_val"), "350");
    EXPECT_EQ(f.ui().text("txt_altemp_val"), "35.0");
    EXPECT_EQ(f.ui().text("txt_brontis_kc"), "65.000");
    EXPECT_EQ(f.ui().text("cmb_baudrate"), "19200");
    EXPECT_EQ(f.ui().text("cmb_parity"), "Odd");
    EXPECT_EQ(f.ui().combo("cmb_dev_adr")->currentIndex(), -1) << "address 0 is none of the items";
    // Two registers hold four characters, so a single "t" appears padded with three blanks in
    // front of "/h", the text for time unit 2.
    store_as_regs(image, param::unit_text, 2, "t");
    image.ParamBlock[param::time_unit] = 2;
    gui::present_image(f.ed());
    EXPECT_EQ(f.ui().text("lbl_unit_ma"), "[t   /h]");
    EXPECT_EQ(f.ui().text("lbl_calun_2_3"), "[t   /h]");

    image.set_sensor_type(12);
    image.CalibBlock[calib::calib_mode] = 2;
    // The label is now built from the volume unit instead of the unit text: 1 gives "l", time unit
    // 1 gives "min", and multiplier 2 appends "x10E2".
    image.ParamBlock[param::volume_unit] = 1;
    image.ParamBlock[param::time_unit] = 1;
    image.ParamBlock[param::display_multiplier] = 2;
    gui::apply_layout(f.ed());
    gui::present_image(f.ed());
    EXPECT_EQ(f.ui().text("lbl_unit_ma"), "[l/min] x10E2");
    EXPECT_EQ(f.ui().text("lbl_calun_1"), "[l/min] x10E2");
}

TEST(PresentRules, LumioQualityBelowTheThresholdIsRed)
{
    EditorFixture f;
    DeviceImage& image = f.image();
    image.CalibBlock[calib::q_threshold] = 50;
    // The comparison is strict: 49 against a threshold of 50 is red, 50 itself is not. Presenting
    // again must also remove the red left by the first round.
    image.CalibBlock[calib::lumio_qq] = 49;
    gui::present_image(f.ed());
    EXPECT_TRUE(f.ui().widget("pnl_lumio_qq_1")->styleSheet().contains("red"));
    EXPECT_TRUE(f.ui().widget("txt_lumio_raw_q_1")->styleSheet().contains("red"));
    EXPECT_FALSE(f.ui().widget("pnl_lumio_qv_1")->styleSheet().contains("red"));
    image.CalibBlock[calib::lumio_qq] = 50;
    gui::present_image(f.ed());
    EXPECT_FALSE(f.ui().widget("pnl_lumio_qq_1")->styleSheet().contains("red"));
    EXPECT_FALSE(f.ui().widget("txt_lumio_raw_q_1")->styleSheet().contains("red"));
}

TEST(PresentRules, ReferenceSensorIsShownWithoutItsClickAction)
{
    EditorFixture f;
    DeviceImage& image = f.image();
    // Starting from a ticked box makes the next presentation really change its state, from 1
    // (ticked) to 6 (not ticked), which is when a handler tied to the box could run.
    image.CalibBlock[calib::reference_sensor] = 1;
    gui::present_image(f.ed());
    ASSERT_TRUE(f.ui().check("chk_ref_sens")->isChecked());
    image.CalibBlock[calib::reference_sensor] = 6;
    // A marker value: if presenting set off the box's click action and that rewrote the registers,
    // 1234 or the 6 above would not survive.
    image.CalibBlock[calib::brontis_ke] = 1234;
    gui::present_image(f.ed());
    EXPECT_FALSE(f.ui().check("chk_ref_sens")->isChecked());
    EXPECT_EQ(image.CalibBlock[calib::reference_sensor], 6);
    EXPECT_EQ(image.CalibBlock[calib::brontis_ke], 1234);
}

TEST(PresentRules, EveryFieldOfTheRegisterMapIsAControl)
{
    EditorFixture f;
    for (Block block : {Block::param, Block::calib}) {
        for (const RegisterRow& row : rows_of(block)) {
            for (const FieldSet& set : row.fields) {
                // The controls of a set are numbered from 1 up to and including its count. The
                // name is repeated in the message so that a failure tells which entry of the map
                // has no control.
                for (int k = 1; k <= set.count; ++k) EXPECT_TRUE(f.ui().has(field_name(set, k))) << field_name(set, k);
            }
        }
    }
}

}  // namespace
}  // namespace gnx::test
