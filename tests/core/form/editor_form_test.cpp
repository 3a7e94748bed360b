// The editor's form without a window: the form state seeded from the page
// tables, laid out by sensor type and firmware, presented in a language, and
// the protocol built from it (the same bytes as the window's Save).
#include "form/editor_form.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/files/temp_folder.h"
#include "files/config_file.h"
#include "files/latin1_text.h"
#include "form/designed_form.h"
#include "model/default_config.h"
#include "model/register_names.h"
#include "model/value_text.h"
#include "reports/protocol.h"
#include "support/recording_user_port.h"
#include "texts/messages.h"

namespace gnx {
namespace {

// The editor after the window's start and a Load of a configuration of the
// sensor type (the window's default firmware, 6.35).
struct LoadedForm {
    DeviceImage image;
    FormState form;
    int language;
    char sep;

    LoadedForm(int type, int lang, char separator, void (*configure)(DeviceImage&) = nullptr)
        : language(lang), sep(separator)
    {
        form = start_editor_form(image, EditorSettings{0, sep, 0, 0});
        DeviceImage loaded = image;
        loaded.set_sensor_type(type);
        if (configure) configure(loaded);
        image = loaded;
        show_loaded_configuration(form, image, language, sep);
    }
    std::string protocol(std::string_view date) const
    {
        return utf8_to_latin1(build_protocol(form, editor_titles(image, language).ProtocolHeader, date));
    }
};

// A configuration with values away from the defaults: three calibration
// points, a named tag, an alarm on the flow value.
void configure(DeviceImage& image)
{
    auto& p = image.ParamBlock;
    auto& c = image.CalibBlock;
    store_as_regs(image, param::tag_text, 5, "LINE 7");
    p[param::alarm_type] = 1;
    c[calib::calib_point_count] = 3;
    c[calib::brontis_point_count] = 3;
    c[calib::calib_mode] = 0;
    c[calib::brontis_calib_method] = 0;
}

std::string fixture(const std::string& name)
{
    const char* source_dir = std::getenv("GNX_SOURCE_DIR");
    const std::filesystem::path root = source_dir && *source_dir ? std::filesystem::path(source_dir)
                                                                 : std::filesystem::path(__FILE__).parent_path() / "../../..";
    std::ifstream in(root / "tests/gui/fixtures/protocol" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window's Save under a German locale wrote these files; the form
// without a window gives the same bytes.
TEST(EditorForm, ProtocolOfALoadedConfigurationIsTheBytesTheWindowSaves)
{
    struct Case {
        const char* file;
        int type;
        int language;
    };
    const Case cases[] = {
        {"multi_sensor_type0_de.csv", 0, 0},     {"multi_sensor_type0_en.csv", 0, 1},
        {"density_velocity_type5_de.csv", 5, 0}, {"density_velocity_type5_en.csv", 5, 1},
        {"quenta_type8_de.csv", 8, 0},           {"quenta_type8_en.csv", 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string expected = fixture(c.file);
        ASSERT_FALSE(expected.empty());
        LoadedForm f(c.type, c.language, ',', configure);
        EXPECT_EQ(f.protocol("01.02.25"), expected);
    }
}

// A configuration saved to a file and loaded into the started editor shows
// what was saved.
TEST(EditorForm, AConfigurationLoadedFromItsFileIsPresented)
{
    test::TempFolder folder;
    test::RecordingUserPort user;
    Catalogue texts;
    DeviceImage saved;
    fill_default_configuration(saved);
    saved.set_sensor_type(0);
    configure(saved);
    saved.ParamBlock[param::range_end] = 12345;
    const std::string path = folder.file("unit.vae");
    ASSERT_TRUE(save_configuration_file(saved, path, user, texts));

    DeviceImage image;
    FormState form = start_editor_form(image, EditorSettings{});
    DeviceImage loaded = image;
    ASSERT_TRUE(load_configuration_file(loaded, path, user, texts));
    image = loaded;
    show_loaded_configuration(form, image, 1, '.');
    EXPECT_EQ(form.text("txt_tag"), "LINE 7    ");  // five registers, ten characters
    EXPECT_NE(form.text("txt_mes_end").find("1234"), std::string::npos) << form.text("txt_mes_end");
    EXPECT_EQ(form.text("lbl_1_5"), "1.5 Set point low");
}

// What the layout shows for a sensor type at a firmware (the firmware
// menu's choice after the load).
TEST(EditorLayout, ShownControlsFollowTheSensorTypeAndTheFirmware)
{
    struct Case {
        int type;
        int firmware;
        const char* control;
        bool shown;
    };
    const Case cases[] = {
        {0, 635, "tab_din", true},           {0, 635, "tab_calib_Brontis", false}, {0, 635, "txt_unit_p", true},
        {0, 635, "txt_unit_l", false},       {0, 632, "cmb_parity", true},         {0, 630, "cmb_parity", false},
        {0, 630, "lbl_loc_parity", false},   {2, 635, "txt_unit_l", true},         {2, 635, "txt_unit_p", false},
        {2, 635, "tab_din", false},          {3, 635, "cmb_unit_sp", true},        {3, 635, "grp_sens_2", true},
        {3, 630, "grp_sens_2", false},       {3, 630, "PageControl2", false},      {5, 635, "tab_calib_Brontis", true},
        {5, 635, "tab_calib_sep", false},    {5, 635, "cmb_brontis_conv", true},   {6, 635, "cmb_brontis_conv", false},
        {6, 635, "txt_dens_conv", true},     {5, 615, "chk_ref_sens", false},      {5, 620, "chk_ref_sens", true},
        {7, 635, "grp_sens_2", false},       {8, 630, "cmb_unit_temp", true},      {8, 630, "txt_quenta_buff", true},
        {8, 630, "cmb_imp_p", false},        {8, 635, "cmb_unit_temp", false},     {8, 635, "txt_quenta_buff", true},
        {8, 629, "txt_quenta_buff", true},   {11, 635, "cmb_unit_temp", true},     {12, 635, "cmb_unit_aflow", true},
        {12, 635, "cmb_dsp_mult", true},     {12, 633, "cmb_dsp_mult", false},     {12, 635, "txt_gauge", true},
        {0, 635, "txt_gauge", false},        {12, 635, "tab_sens_stat_speed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " of type " + std::to_string(c.type) + " at " + std::to_string(c.firmware));
        LoadedForm f(c.type, 0, '.');
        if (c.firmware != window_firmware_version) choose_firmware(f.form, f.image, c.firmware, 0, '.');
        ASSERT_TRUE(f.form.has(c.control));
        EXPECT_EQ(f.form.shown(c.control), c.shown);
    }
}

// A type 8 file for a 6.30 unit is a Quenta3: the window names it so once
// the firmware menu says 6.30, and its protocol shows the temperature unit.
TEST(EditorForm, FirmwareMenuMakesATypeEightFileAQuenta3)
{
    LoadedForm f(8, 1, '.', configure);
    EXPECT_EQ(editor_titles(f.image, 1).ProtocolHeader.find("Quenta3"), std::string::npos);
    choose_firmware(f.form, f.image, 630, 1, '.');
    EXPECT_NE(editor_titles(f.image, 1).ProtocolHeader.find("Quenta3"), std::string::npos);
    const std::string protocol = f.protocol("01.02.25");
    EXPECT_NE(protocol.find(f.form.text("lbl_1_3")), std::string::npos);
    EXPECT_TRUE(f.form.shown("cmb_unit_temp"));
}

// Texts the presentation puts into the form: captions in the language,
// values in the decimal separator, unit labels from the unit fields.
TEST(EditorPresentation, CaptionsValuesAndUnitsInTheLanguage)
{
    struct Case {
        int language;
        char sep;
        const char* caption;
    };
    const Case cases[] = {
        {0, ',', "1.5 Messbereichsanfang"},
        {1, '.', "1.5 Set point low"},
        {2, ',', "1.5 Valeur de début de mesure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        LoadedForm f(0, c.language, c.sep, [](DeviceImage& image) {
            image.ParamBlock[param::range_end] = 2500;
            image.ParamBlock[param::decimal_point] = 1;
            store_as_regs(image, param::unit_text, 2, "kg");
        });
        EXPECT_EQ(f.form.text("lbl_1_5"), c.caption);
        const std::string end = f.form.text("txt_mes_end");
        EXPECT_NE(end.find(c.sep), std::string::npos) << end;
        EXPECT_EQ(f.form.text("txt_unit_p"), "kg  ");  // two registers, four characters
        EXPECT_EQ(f.form.text("lbl_unit_me").rfind("[kg", 0), 0u) << f.form.text("lbl_unit_me");
    }
}

// Lumio points whose quality lies below the Q threshold are marked red.
TEST(EditorPresentation, LumioQualityBelowTheThresholdIsMarked)
{
    LoadedForm f(5, 0, '.', [](DeviceImage& image) {
        auto& c = image.CalibBlock;
        c[calib::q_threshold] = 50;
        for (int k = 0; k < 5; ++k) {
            c[calib::lumio_qq + k] = 80;
            c[calib::lumio_qv + k] = 80;
        }
        c[calib::lumio_qq + 0] = 10;  // point 1: QQ poor
        c[calib::lumio_qv + 2] = 49;  // point 3: QV poor
        c[calib::lumio_qq + 3] = 50;  // point 4: at the threshold, good
    });
    const FormState& form = f.form;
    EXPECT_TRUE(form.find("pnl_lumio_qq_1")->marked);
    EXPECT_FALSE(form.find("pnl_lumio_qv_1")->marked);
    EXPECT_TRUE(form.find("txt_lumio_raw_q_1")->marked);
    EXPECT_TRUE(form.find("pnl_lumio_qv_3")->marked);
    EXPECT_TRUE(form.find("txt_lumio_raw_q_3")->marked);
    EXPECT_FALSE(form.find("pnl_lumio_qq_4")->marked);
    EXPECT_FALSE(form.find("txt_lumio_raw_q_4")->marked);
}

// The page tables seed every control with its kind and designed caption;
// alternatives of one cell are controls of their own.
TEST(DesignedForm, EveryCellIsAControlOfItsKindWithItsDesignedCaption)
{
    const FormState form = designed_form();
    struct Case {
        const char* control;
        ControlKind kind;
        const char* text;
    };
    const Case cases[] = {
        {"TabSheet1", ControlKind::page, "Messbereich"},
        {"lbl_1_5", ControlKind::label, "1.5 Messbereichsanfang"},
        {"txt_unit_p", ControlKind::edit, ""},
        {"txt_unit_l", ControlKind::edit, ""},
        {"lbl_quenta_buf", ControlKind::label, "1.8 Filter Buffer"},
        {"txt_dens_conv", ControlKind::edit, "Pneumatisch"},
        {"chk_ref_sens", ControlKind::check, "2.9. Ref. Sensor"},
        {"cmd_lumio_5", ControlKind::button, "<-"},
        {"pnl_lumio_qq_5", ControlKind::panel, ""},
        {"lbl_cal_3_5", ControlKind::label, "2.6.10   5. Kalibrierpunkt"},
        {"grp_rop_comp", ControlKind::group, "2.7. Strähnenkompensation"},
        {"PageControl2", ControlKind::tabs, ""},
        {"tab_sens_stat_speed", ControlKind::page, "Ravlo Status"},
        {"chk_s4_0400", ControlKind::check, "SYS_RESET_REQ"},
        {"mem_default", ControlKind::memo, ""},
        {"cmd_Load", ControlKind::button, "Konfiguration laden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const ControlState* s = form.find(c.control);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->kind, c.kind);
        EXPECT_EQ(form.text(c.control), c.text);
        EXPECT_TRUE(s->shown);
    }
    EXPECT_EQ(form.find("pgb_aout_4ma_1")->maximum, 4095);
    EXPECT_EQ(form.find("pgb_cin_cal4")->maximum, 1024);
    EXPECT_GT(form.count("cmb_al1typ"), 1);
    EXPECT_EQ(form.index("cmb_al1typ"), 0);
    EXPECT_FALSE(form.has(""));  // unnamed labels are no controls
}

// The form's operations do to a control what the window does to a widget.
TEST(FormState, OperationsActAsOnTheWidgets)
{
    FormState form;
    ControlState box;
    box.kind = ControlKind::box;
    form.add("cmb_x", box);
    form.add("lbl_x", ControlState{});
    form.set_items("cmb_x", {"a", "b", "c"});
    EXPECT_EQ(form.index("cmb_x"), 0);  // a list filled from empty selects its first item
    EXPECT_EQ(form.text("cmb_x"), "a");
    form.set_index("cmb_x", 2);
    form.rename_items("cmb_x", 1, {"B", "C", "D"});  // beyond the list: left out
    EXPECT_EQ(form.text("cmb_x"), "C");
    EXPECT_EQ(form.count("cmb_x"), 3);
    form.set_index("cmb_x", 3);  // none of the items
    EXPECT_EQ(form.index("cmb_x"), -1);
    EXPECT_EQ(form.text("cmb_x"), "");
    form.set_text("cmb_x", "typed");  // a box has no caption
    EXPECT_EQ(form.text("cmb_x"), "");
    form.set_items("cmb_x", {});
    EXPECT_EQ(form.index("cmb_x"), -1);

    form.set_checked("lbl_x", true);  // only check boxes are checked
    EXPECT_FALSE(form.checked("lbl_x"));
    form.show("lbl_x", false);
    EXPECT_FALSE(form.shown("lbl_x"));
    form.show("lbl_none", true);  // an unknown control stays unknown
    EXPECT_FALSE(form.has("lbl_none"));
    EXPECT_FALSE(form.shown("lbl_none"));
    EXPECT_EQ(form.text("lbl_none"), "");
}

}  // namespace
}  // namespace gnx
