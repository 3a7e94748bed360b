// The core's form without a window against the window: after the start and
// a Load of the same file (and the firmware menu), every control of the
// pages holds the same state in both, so that the protocol, the printout
// and the command-line tool see what the window shows.
#include <gtest/gtest.h>

#include <QWidget>

#include "editor/form_widgets.h"
#include "files/config_file.h"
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

}  // namespace
}  // namespace gnx::test
