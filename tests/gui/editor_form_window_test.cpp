// The core's form without a window against the window: after the start and
// a Load of the same file (and the firmware menu), every control of the
// pages holds the same state in both, so that the protocol, the printout
// and the command-line tool see what the window shows.
#include <gtest/gtest.h>

#include <QProcess>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/form_widgets.h"
#include "files/config_file.h"
#include "form/designed_form.h"
#include "form/editor_form.h"
#include "main_window/actions.h"
#include "model/default_config.h"
#include "model/register_names.h"
#include "model/value_text.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

// Controls of the left panel and the status bar are filled by the window
// from its settings and ports.
bool page_control(const gui::Controls& ui, const std::string& name)
{
    QWidget* w = ui.widget(name);
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (p->objectName() == "Panel1" || p->objectName() == "stb_stat") return false;
        if (p->objectName() == "pagecontrol1") return true;
    }
    return false;
}

void expect_same(const FormState& core, const FormState& window, const gui::Controls& ui)
{
    for (const auto& [name, c] : core.all()) {
        if (!page_control(ui, name)) continue;
        SCOPED_TRACE(name);
        const ControlState* w = window.find(name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(c.kind, w->kind);
        EXPECT_EQ(c.shown, w->shown);
        EXPECT_EQ(c.enabled, w->enabled);
        EXPECT_EQ(core.text(name), window.text(name));
        EXPECT_EQ(c.items, w->items);
        EXPECT_EQ(c.index, w->index);
        EXPECT_EQ(c.checked, w->checked);
        EXPECT_EQ(c.value, w->value);
        EXPECT_EQ(c.marked, w->marked);
    }
}

// The page tables name, for every control, the group, page or tab widget
// that holds it in the window.
TEST(EditorFormAndWindow, EveryControlSitsInTheContainerThePageTablesName)
{
    EditorFixture f;
    const FormState designed = designed_form();
    const auto container = [&](const ControlState* c) {
        return c && (c->kind == ControlKind::group || c->kind == ControlKind::page || c->kind == ControlKind::tabs ||
                     c->kind == ControlKind::frame);
    };
    for (const auto& [name, c] : designed.all()) {
        SCOPED_TRACE(name);
        QWidget* w = f.ui().widget(name);
        ASSERT_NE(w, nullptr);
        std::string holder;
        for (QWidget* p = w->parentWidget(); p && holder.empty(); p = p->parentWidget()) {
            const std::string n = p->objectName().toStdString();
            if (container(designed.find(n))) holder = n;
        }
        EXPECT_EQ(c.parent, holder);
    }
}

TEST(EditorFormAndWindow, EveryPageControlAfterLoadAndFirmwareMenuIsTheSame)
{
    struct Case {
        int type;
        int firmware;  // the menu's choice after the load; 0: none
    };
    const Case cases[] = {{0, 0}, {1, 620}, {2, 0}, {3, 0}, {3, 630}, {4, 0}, {5, 0}, {5, 614}, {6, 0},
                          {7, 0}, {8, 0},   {8, 630}, {9, 632}, {10, 0}, {11, 0}, {12, 0}, {12, 633}};
    for (int language = 0; language < 3; ++language) {
        for (const Case& c : cases) {
            SCOPED_TRACE("type " + std::to_string(c.type) + " menu " + std::to_string(c.firmware) + " language " +
                         std::to_string(language));
            EditorFixture f;
            DeviceImage saved;
            fill_default_configuration(saved);
            saved.set_sensor_type(c.type);
            store_as_regs(saved, param::tag_text, 5, "LINE 7");
            saved.CalibBlock[calib::calib_point_count] = 4;
            saved.CalibBlock[calib::brontis_point_count] = 2;
            saved.CalibBlock[calib::q_threshold] = 50;
            saved.CalibBlock[calib::lumio_qq + 1] = 20;
            const std::string vae = f.folder_.file("unit.vae");
            ASSERT_TRUE(save_configuration_file(saved, vae, f.user, f.session().texts));

            f.ed().LanguageIndex = language;
            ASSERT_TRUE(gui::load_configuration_from(f.ed(), QString::fromStdString(vae)));
            if (c.firmware) f.window().choose_firmware(c.firmware);
            FormState window;
            gui::read_form_state(f.ui(), window);

            DeviceImage image;
            FormState core = start_editor_form(image, EditorSettings{0, f.ed().sep(), 0, 0});
            DeviceImage loaded = image;
            ASSERT_TRUE(load_configuration_file(loaded, vae, f.user, f.session().texts));
            image = loaded;
            show_loaded_configuration(core, image, language, f.ed().sep());
            if (c.firmware) choose_firmware(core, image, c.firmware, language, f.ed().sep());

            expect_same(core, window, f.ui());
            EXPECT_EQ(editor_titles(image, language).ProtocolHeader, f.ed().titles.ProtocolHeader.toStdString());
        }
    }
}

std::string bytes_in(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// granexcfg-cli's exit status and standard output, under a German locale.
int run_cli(const QStringList& arguments, QByteArray* out = nullptr, QByteArray* err = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "de_DE.UTF-8");
    p.setProcessEnvironment(env);
    p.start(QString::fromStdString(std::string(std::getenv("GNX_BIN_DIR")) + "/granexcfg-cli"), arguments);
    if (!p.waitForFinished(30000)) return -1;
    if (out) *out = p.readAllStandardOutput();
    if (err) *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A type 8 file for a 6.30 unit: the firmware menu's 6.30 makes it a
// Quenta3, and the tool's --firmware 6.30 writes the protocol the window's
// Save writes then, with the Quenta3's rows.
TEST(EditorFormAndWindow, ToolWithFirmwareWritesTheProtocolTheWindowSavesAtThatFirmware)
{
    use_locale(QLocale::German, QLocale::Germany);
    EditorFixture f;
    DeviceImage saved;
    fill_default_configuration(saved);
    saved.set_sensor_type(8);
    store_as_regs(saved, param::tag_text, 5, "LINE 7");
    const std::string vae = f.folder_.file("unit.vae");
    ASSERT_TRUE(save_configuration_file(saved, vae, f.user, f.session().texts));
    f.ed().LanguageIndex = 1;
    ASSERT_TRUE(gui::load_configuration_from(f.ed(), QString::fromStdString(vae)));
    f.window().choose_firmware(630);
    const std::string again = f.folder_.file("saved.vae");
    f.files.answers = {QString::fromStdString(again)};
    gui::save_configuration(f.ed());
    const std::string window_csv = bytes_in(f.folder_.file("saved.csv"));
    ASSERT_FALSE(window_csv.empty());
    EXPECT_NE(window_csv.find("Quenta3"), std::string::npos);
    EXPECT_NE(window_csv.find(f.ui().text("lbl_1_3").toStdString()), std::string::npos);  // the temperature unit's row

    QByteArray tool;
    EXPECT_EQ(run_cli({"--lang", "en", "protocol", QString::fromStdString(vae), "--firmware", "6.30"}, &tool), 0);
    EXPECT_EQ(tool.toStdString(), window_csv);
    QByteArray plain;
    EXPECT_EQ(run_cli({"--lang", "en", "protocol", QString::fromStdString(vae)}, &plain), 0);
    EXPECT_EQ(plain.toStdString().find("Quenta3"), std::string::npos);  // the window's 6.35 by default

    for (const char* wrong : {"6.31", "630", "6.3", "x.yz", "7.00"}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(run_cli({"protocol", QString::fromStdString(vae), "--firmware", wrong}), 2);
    }
    use_locale(QLocale::English, QLocale::UnitedStates);
}

// The same entries typed into the window and given to granexcfg-cli edit
// give the same configuration and the same protocol; an entry the window
// refuses is refused by the tool with the window's message, and the file
// stays as it was.
TEST(EditorFormAndWindow, ToolEditsAsTheWindowsEntriesDo)
{
    use_locale(QLocale::German, QLocale::Germany);
    EditorFixture f;
    DeviceImage saved;
    fill_default_configuration(saved);
    saved.set_sensor_type(0);
    const std::string vae = f.folder_.file("unit.vae");
    ASSERT_TRUE(save_configuration_file(saved, vae, f.user, f.session().texts));
    const std::string original = bytes_in(vae);

    f.ed().LanguageIndex = 0;
    ASSERT_TRUE(gui::load_configuration_from(f.ed(), QString::fromStdString(vae)));
    f.type_and_leave("txt_mes_end", "250");
    f.pick("cmb_al1typ", 2);
    f.type_and_leave("txt_tag", "PLANT");
    f.type_and_leave("txt_filter", "2,5");
    const std::string window_vae = f.folder_.file("window.vae");
    f.files.answers = {QString::fromStdString(window_vae)};
    gui::save_configuration(f.ed());
    ASSERT_TRUE(f.user.errors().empty());

    const std::string tool_vae = f.folder_.file("tool.vae");
    EXPECT_EQ(run_cli({"--lang", "de", "edit", QString::fromStdString(vae), "txt_mes_end=250", "cmb_al1typ=MAX",
                       "txt_tag=PLANT", "txt_filter=2,5", "--out", QString::fromStdString(tool_vae)}),
              0);
    DeviceImage from_window;
    DeviceImage from_tool;
    ASSERT_TRUE(load_configuration_file(from_window, window_vae, f.user, f.session().texts));
    ASSERT_TRUE(load_configuration_file(from_tool, tool_vae, f.user, f.session().texts));
    EXPECT_EQ(from_tool.ParamBlock, from_window.ParamBlock);
    EXPECT_EQ(from_tool.CalibBlock, from_window.CalibBlock);
    EXPECT_EQ(from_tool.ParamBlock[param::range_end], 250);
    EXPECT_EQ(bytes_in(f.folder_.file("tool.csv")), bytes_in(f.folder_.file("window.csv")));
    EXPECT_EQ(bytes_in(vae), original);  // --out leaves the file read

    // Beyond the range: the window's message, exit 3, nothing written.
    f.type_and_leave("txt_mes_end", "99999");
    ASSERT_EQ(f.user.errors().size(), 1u);
    QByteArray err;
    EXPECT_EQ(run_cli({"--lang", "de", "edit", QString::fromStdString(vae), "txt_tag=OTHER", "txt_mes_end=99999"},
                      nullptr, &err),
              3);
    EXPECT_TRUE(err.contains(QByteArray::fromStdString(f.user.errors().front()))) << err.toStdString();
    EXPECT_EQ(bytes_in(vae), original);
    EXPECT_FALSE(std::filesystem::exists(f.folder_.file("unit.csv")));

    // Edits the tool cannot make as the window would: usage errors, nothing written.
    for (const char* wrong : {"txt_gauge=3", "cmb_al1typ=Flow", "txt_mes_end=2x", "cmb_none=1", "lbl_1_5=x", "txt_tag"}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(run_cli({"--lang", "en", "edit", QString::fromStdString(vae), wrong}), 2);
        EXPECT_EQ(bytes_in(vae), original);
    }
    use_locale(QLocale::English, QLocale::UnitedStates);
}

}  // namespace
}  // namespace gnx::test
