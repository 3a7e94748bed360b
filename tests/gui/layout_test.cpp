// What the editor shows and enables for each sensor type and firmware.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <vector>

#include "editor/layout.h"
#include "editor/presentation.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

// A value to put into the image before the layout runs. The block selects the parameter or the
// calibration registers, and the index counts within that block.
struct Register {
    Block block;
    int index;
    std::int32_t value;
};

// One unit and what its form must look like. The type, firmware and registers describe the unit;
// the four lists name controls. A control that appears in none of them is not checked, so a row
// states only what is particular to it. The last two lists default to empty and may be left out.
struct LayoutCase {
    const char* what;
    int type;
    int firmware;
    std::vector<Register> registers;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
    std::vector<const char*> enabled = {};
    std::vector<const char*> disabled = {};
};

// Makes googletest print the description of a failing row; it must stay in the namespace of
// LayoutCase to be found.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

// Brings a form to the state of a loaded unit. Everything the layout depends on is in the image
// before the first apply_layout(). A register given here need not survive: for type 7 the layout
// itself sets the calibration mode, so the 0 in that row becomes 1.
void lay_out(EditorFixture& f, const LayoutCase& c)
{
    f.image().set_sensor_type(c.type);
    f.image().set_firmware_version(c.firmware);
    // The conditional picks the block in place, so the assignment lands in the image.
    for (const Register& r : c.registers) (r.block == Block::param ? f.image().ParamBlock : f.image().CalibBlock)[r.index] = r.value;
    // As a load does: layout, presentation (which sets the boxes the layout
    // reads), and the layout of the next handler.
    gui::apply_layout(f.ed());
    gui::present_image(f.ed());
    gui::apply_layout(f.ed());
}

class Layout : public ::testing::TestWithParam<LayoutCase> {};

// Every row gets a fresh fixture, so nothing carries over from the row before; steps that depend
// on an earlier layout are tested separately under LayoutSteps. The expectations do not stop the
// test, so one run lists all the controls that are wrong, each by name.
TEST_P(Layout, ShowsAndEnablesWhatTheUnitHas)
{
    const LayoutCase& c = GetParam();
    EditorFixture f;
    lay_out(f, c);
    for (const char* n : c.shown) EXPECT_TRUE(f.ui().shown(n)) << c.what << ": " << n << " should be shown";
    for (const char* n : c.hidden) EXPECT_FALSE(f.ui().shown(n)) << c.what << ": " << n << " should be hidden";
    for (const char* n : c.enabled) EXPECT_TRUE(f.ui().widget(n)->isEnabled()) << c.what << ": " << n << " should be enabled";
    for (const char* n : c.disabled) EXPECT_FALSE(f.ui().widget(n)->isEnabled()) << c.what << ": " << n << " should be disabled";
}

// Switches the reference sensor on; shared by rows of types 5 and 6. The row for type 5 without it
// writes 0 explicitly.
const Register ref_sensor{Block::calib, calib::reference_sensor, 1};

// Neighbouring rows sit on both sides of a firmware limit. For type 12 the display multiplier
// appears at 6.34, and the velocity range and output function follow at 6.35, so 633, 634 and 635
// each have a row. Later rows keep the type and vary a register: pulse function 2 enables txt_imp
// and disables the cycle and length fields, while 1 does the reverse. When a limit moves, the rows
// on both sides of it have to change together.
INSTANTIATE_TEST_SUITE_P(
    Types, Layout,
    ::testing::Values(
        LayoutCase{"type 0", 0, 635, {},
                   {"tab_din", "tab_autocalib", "grp_rop_comp", "TabSheet8", "txt_unit_p", "cmb_imp_p", "lbl_6_14", "lbl_srvc_t1"},
                   {"tab_calib_Brontis", "TabSheet6", "txt_unit_l", "cmb_unit_aflow", "lbl_sens1_dir", "lbl_cal_unit",
                    "tab_sens_stat_speed", "lbl_htype_1"}},
        LayoutCase{"type 0 below 6.33 hides the correction on error", 0, 632, {}, {}, {"lbl_6_14", "txt_cin_fact_err"}},
        LayoutCase{"type 15 is laid out as type 0", 15, 635, {}, {"tab_din", "tab_autocalib", "grp_rop_comp"}, {"tab_calib_Brontis"}},
        LayoutCase{"type 1", 1, 635, {}, {"tab_din", "txt_unit_p"}, {"grp_rop_comp", "lbl_srvc_t1"}},
        LayoutCase{"type 2", 2, 635, {}, {"txt_unit_l", "cmb_imp_fun_2", "grp_sens_3"},
                   {"tab_din", "cmb_imp_p", "cmb_imp_fun_1", "txt_imp", "lbl_1_8", "lbl_7_3_2"}},
        LayoutCase{"type 3 at 6.32", 3, 632, {}, {"cmb_unit_sp", "lbl_7_2_1"},
                   {"PageControl2", "txt_cal_filt3", "cmb_cal_pts3", "grp_sens_2", "grp_sens_3", "lbl_7_2_2", "lbl_7_2_3",
                    "lbl_7_2_4", "lbl_cal_unit", "lbl_sens1_dir", "lbl_1_3"},
                   {}, {"cmb_sens_avg_1"}},
        LayoutCase{"type 3 at 6.33", 3, 633, {},
                   {"PageControl2", "cmb_cal_pts3", "grp_sens_2", "grp_sens_3", "lbl_7_2_2", "lbl_7_2_4", "lbl_cal_unit",
                    "cmb_cal_unit", "lbl_sens1_dir", "TabSheet8"},
                   {"lbl_gauge", "txt_gauge"}, {"cmb_sens_avg_1"}},
        LayoutCase{"type 4", 4, 635, {}, {"TabSheet6", "txt_unit_l", "grp_sens_2", "lbl_7_2_1", "lbl_7_2_2"},
                   {"TabSheet8", "grp_sens_3", "lbl_7_2_3", "lbl_7_2_4"}, {}, {"cmb_sens_avg_1"}},
        LayoutCase{"type 7 calibrates all sensors together", 7, 635, {{Block::calib, calib::calib_mode, 0}},
                   {"TabSheet6", "lbl_7_3_2"}, {"TabSheet8", "grp_sens_2", "grp_sens_3", "lbl_7_2_2"}},
        LayoutCase{"type 12 at 6.33", 12, 633, {}, {"cmb_unit_aflow", "lbl_gauge", "txt_gauge", "lbl_sens1_dir"},
                   {"cmb_dsp_mult", "lbl_dsp_mult", "txt_vel_r0", "cmb_aout_fun1", "lbl_1_8"}},
        LayoutCase{"type 12 at 6.34", 12, 634, {}, {"cmb_dsp_mult", "lbl_dsp_mult"}, {"txt_vel_r0", "cmb_aout_fun1"}},
        LayoutCase{"type 12 at 6.35", 12, 635, {}, {"txt_vel_r0", "txt_vel_r100", "cmb_aout_fun1", "lbl_aout_fun_3"},
                   {"txt_temp_r0"}},
        LayoutCase{"type 8 at 6.32 (Quenta3)", 8, 632, {},
                   {"cmb_unit_temp", "lbl_1_3", "txt_temp_r0", "lbl_htype_1", "lbl_quenta_buf", "txt_quenta_buff", "lbl_maxt_1"},
                   {"cmb_imp_p", "txt_vel_r0", "cmb_aout_fun1", "lbl_srvc_t1", "chk_s1_0002"}},
        LayoutCase{"type 9 at 6.30 shows the measured value during an alarm", 9, 630, {}, {"cmb_al_messw", "lbl_2_1_7"},
                   {"lbl_maxt_1"}},
        LayoutCase{"type 9 at 6.29", 9, 629, {}, {}, {"cmb_al_messw", "lbl_2_1_7"}},
        LayoutCase{"type 6 at 6.19 has no reference sensor", 6, 619, {ref_sensor}, {"tab_calib_Brontis", "txt_dens_conv"},
                   {"chk_ref_sens", "grp_e2c_sens", "grp_e3c_sens", "cmd_ref_empty", "cmd_man_comp", "cmb_brontis_conv",
                    "tab_calib_sep", "tab_din"}},
        LayoutCase{"type 6 at 6.20 with reference sensor, manual", 6, 620,
                   {ref_sensor, {Block::calib, calib::reference_mode, 0}},
                   {"chk_ref_sens", "grp_e2c_sens", "grp_e3c_sens", "cmd_ref_empty", "cmd_ref_full", "cmd_man_comp",
                    "cmb_ref_mode"},
                   {}},
        LayoutCase{"type 6 at 6.20 with reference sensor, automatic", 6, 620,
                   {ref_sensor, {Block::calib, calib::reference_mode, 1}}, {"cmd_ref_empty"}, {"cmd_man_comp"}},
        LayoutCase{"type 5, single points without reference sensor", 5, 635,
                   {{Block::calib, calib::brontis_calib_method, 2}, {Block::calib, calib::reference_sensor, 0}},
                   {"tab_expert", "cmb_brontis_conv", "lbl_exp_d100"},
                   {"cmd_brontis_empty", "cmd_brontis_full", "cmd_brontis_min", "cmd_brontis_flow", "tab_Lumio",
                    "txt_q_limit"},
                   {"txt_brontis_kc", "txt_brontis_kd"}},
        LayoutCase{"type 5, single points with reference sensor", 5, 635,
                   {{Block::calib, calib::brontis_calib_method, 2}, ref_sensor},
                   {"cmd_brontis_empty", "cmd_brontis_full", "cmd_brontis_min", "cmd_brontis_flow"}, {},
                   {}, {"txt_brontis_kc", "txt_brontis_kd"}},
        LayoutCase{"type 5, Tessel", 5, 635, {{Block::calib, calib::brontis_calib_method, 1}},
                   {"tab_cal_tessel", "txt_brontis_fall", "txt_fix_speed", "txt_q_limit", "lbl_exp_d100"},
                   {"tab_Lumio", "tab_expert", "cmb_brontis_pts"}},
        LayoutCase{"alarm type 5 on a type 0 unit shows the temperature field", 0, 635,
                   {{Block::param, param::alarm_type, 5}}, {"txt_altemp_val", "lbl_unit_altemp"},
                   {"txt_al1val", "lbl_unit_al1", "txt_alflow_val"}},
        LayoutCase{"alarm type 3 shows the flow field", 0, 635, {{Block::param, param::alarm_type, 3}},
                   {"txt_alflow_val"}, {"txt_al1val", "txt_altemp_val"}},
        LayoutCase{"quantity pulses", 0, 635, {{Block::param, param::pulse_function, 2}}, {"txt_imp", "cmb_imp_fun_1"},
                   {"cmb_imp_fun_2"}, {"txt_imp"}, {"txt_imp_cycle", "txt_imp_len"}},
        LayoutCase{"cleaning pulses", 0, 635, {{Block::param, param::pulse_function, 1}}, {}, {}, {"txt_imp_cycle", "txt_imp_len"},
                   {"txt_imp"}},
        LayoutCase{"fourth sensor from the current input", 0, 633, {{Block::calib, calib::current_in_correction, 2}},
                   {"tab_sens_stat_speed"}, {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// For type 11 below 6.33 the layout leaves these two rows alone, so the result depends on the unit
// shown before. Type 8 comes first to put them into a known state.
TEST(LayoutSteps, StatusRowsOfType11Below633KeepThePreviousLayout)
{
    EditorFixture f;
    f.image().set_firmware_version(633);
    f.image().set_sensor_type(8);
    gui::apply_layout(f.ed());
    // Asserted, because the checks at the end mean nothing unless type 8 really left the rows this
    // way.
    ASSERT_FALSE(f.ui().shown("lbl_srvc_t1"));
    ASSERT_TRUE(f.ui().shown("lbl_htype_1"));
    // Firmware and type both change before the next layout, so no layout runs for a mixture of the
    // old and new unit.
    f.image().set_firmware_version(632);
    f.image().set_sensor_type(11);
    gui::apply_layout(f.ed());
    EXPECT_FALSE(f.ui().shown("lbl_srvc_t1"));
    EXPECT_TRUE(f.ui().shown("lbl_htype_1"));
}

// The same check boxes serve different status bits by type. Going to type 1 and back to type 0
// shows that the captions are written in both directions; a layout that only set the type 1 names
// would leave SYS_VITAL_ERR standing.
TEST(LayoutSteps, StatusCaptionsFollowTheType)
{
    EditorFixture f;
    f.image().set_sensor_type(1);
    gui::apply_layout(f.ed());
    EXPECT_EQ(f.ui().text("chk_s2_0020"), "SYS_VITAL_ERR");
    EXPECT_EQ(f.ui().text("chk_s3_0040"), "SYS_ADS_BUSY");
    f.image().set_sensor_type(0);
    gui::apply_layout(f.ed());
    EXPECT_EQ(f.ui().text("chk_s2_0020"), "SYS_SRAM_ERR");
    EXPECT_EQ(f.ui().text("chk_s3_0040"), "SYS_TEMP_NODA");
}

// For type 7 the layout writes to the image as well as to the form. Both 0 and 2 end as 1, and the
// second round shows that this happens again without a change of type. Code that reads the mode
// after a layout therefore does not see the value that was loaded.
TEST(LayoutSteps, Type7SetsTheCalibrationModeOnEveryLayout)
{
    EditorFixture f;
    f.image().set_sensor_type(7);
    f.image().CalibBlock[calib::calib_mode] = 0;
    gui::apply_layout(f.ed());
    EXPECT_EQ(f.image().CalibBlock[calib::calib_mode], 1);
    f.image().CalibBlock[calib::calib_mode] = 2;
    gui::apply_layout(f.ed());
    EXPECT_EQ(f.image().CalibBlock[calib::calib_mode], 1);
}

// Below 6.32 there is no choice of parity. The test starts from odd so that the change to even is
// visible, both in the box and in the connection in use; changing only the box would leave the
// session on odd.
TEST(LayoutSteps, OldFirmwareSelectsEvenParityAndReopensThePort)
{
    auto port = std::make_unique<SilentPort>();
    // Set before the port is moved into the fixture, because the local pointer is empty
    // afterwards.
    port->opens = true;
    EditorFixture f({}, std::move(port));
    f.window().fill_ports({"/dev/ttyUSB0"}, "/dev/ttyUSB0");
    // Index 1 is odd and index 0 even, as the checks on the connection show.
    f.ui().combo("cmb_loc_parity")->setCurrentIndex(1);
    f.window().set_com();
    ASSERT_EQ(f.session().connection.parity, Parity::odd);
    f.window().choose_firmware(631);
    EXPECT_EQ(f.ui().combo("cmb_loc_parity")->currentIndex(), 0);
    EXPECT_EQ(f.session().connection.parity, Parity::even);
    for (const char* n : {"lbl_parity", "cmb_parity", "lbl_loc_parity", "cmb_loc_parity"}) EXPECT_FALSE(f.ui().shown(n)) << n;
    // Back at the limit the four controls have to return; hiding them is not final.
    f.window().choose_firmware(632);
    for (const char* n : {"lbl_parity", "cmb_parity", "lbl_loc_parity", "cmb_loc_parity"}) EXPECT_TRUE(f.ui().shown(n)) << n;
}

// Reading and going online need only an open port, while writing also needs a configuration. The
// test adds the two conditions one after the other and then takes the port away.
TEST(LayoutSteps, ButtonsFollowThePortAndTheConfiguration)
{
    auto port = std::make_unique<SilentPort>();
    port->opens = true;
    EditorFixture f({}, std::move(port));
    f.window().fill_ports({"/dev/ttyUSB0"}, "/dev/ttyUSB0");
    f.window().set_com();
    EXPECT_TRUE(f.ui().widget("cmd_read")->isEnabled());
    EXPECT_TRUE(f.ui().widget("cmd_online")->isEnabled());
    EXPECT_FALSE(f.ui().widget("cmd_write")->isEnabled());
    // Set directly in the image, which does not update the form, so the layout is applied by hand.
    f.image().ConfigPresent = true;
    gui::apply_layout(f.ed());
    for (const char* n : {"cmd_write", "chk_ovr_calib", "chk_ovr_iocal", "chk_ovr_baud"}) EXPECT_TRUE(f.ui().widget(n)->isEnabled()) << n;
    // With no port to choose, set_com() leaves none open. The configuration is still present, so
    // cmd_write going grey shows that it needs both conditions.
    f.window().fill_ports({}, "");
    f.window().set_com();
    for (const char* n : {"cmd_read", "cmd_write", "cmd_online"}) EXPECT_FALSE(f.ui().widget(n)->isEnabled()) << n;
    // The overwrite boxes keep their state with the port closed.
    EXPECT_TRUE(f.ui().widget("chk_ovr_calib")->isEnabled());
}

}  // namespace
}  // namespace gnx::test
