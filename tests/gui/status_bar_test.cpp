// The status bar's menus by click position, and what the menus do.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include "main_window/status_bar.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

using gui::StatusMenu;

// Each border is the running sum of the widths: 190, 190 + 220 = 410 and 410 + 160 = 570. The
// pixels beside a border are tested because it belongs to neither panel: 409 gives firmware, 410
// nothing, 411 language.
TEST(StatusMenuAt, PanelsAndTheirBorders)
{
    struct Case {
        int x;
        StatusMenu menu;
    };
    // Panels 190, 220, 160 wide: borders at 190, 410 and 570 open nothing.
    const Case cases[] = {{0, StatusMenu::none},        {189, StatusMenu::none},     {190, StatusMenu::none},
                          {191, StatusMenu::firmware},  {409, StatusMenu::firmware}, {410, StatusMenu::none},
                          {411, StatusMenu::language},  {569, StatusMenu::language}, {570, StatusMenu::none},
                          {600, StatusMenu::none}};
    for (const Case& c : cases) EXPECT_EQ(gui::status_menu_at(c.x, 190, 220, 160), c.menu) << "x = " << c.x;
}

// Sends only the release of the button, at a fixed height of 5 in the widget. sendEvent() runs the
// handler before it returns, so a menu can be checked right after, and it does not take ownership,
// so the event may live on the stack.
void click(QWidget* w, int x, Qt::MouseButton button)
{
    const QPointF at(x, 5);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

TEST(StatusBarMenus, RightClickOpensTheMenuOfItsPanel)
{
    EditorFixture f;
    f.window().show();
    gui::StatusBar* bar = f.window().status_bar();
    click(bar, 300, Qt::LeftButton);
    EXPECT_FALSE(f.window().version_menu()->isVisible());
    click(bar, 300, Qt::RightButton);
    EXPECT_TRUE(f.window().version_menu()->isVisible());
    // Each menu is hidden before the next click, so the last two checks show that the click on the
    // border at 410 opened neither.
    f.window().version_menu()->hide();
    click(bar, 500, Qt::RightButton);
    EXPECT_TRUE(f.window().language_menu()->isVisible());
    f.window().language_menu()->hide();
    click(bar, 410, Qt::RightButton);
    EXPECT_FALSE(f.window().language_menu()->isVisible());
    EXPECT_FALSE(f.window().version_menu()->isVisible());
}

// Finds an action by its object name, not by the text it shows. Only the menu's own actions are
// searched, not those of submenus, and null means no match.
QAction* item(QMenu* menu, const char* name)
{
    for (QAction* a : menu->actions())
        if (a->objectName() == name) return a;
    return nullptr;
}

TEST(StatusBarMenus, FirmwareItemSetsTheVersionByItsTag)
{
    EditorFixture f;
    // The object name does not give the version: Ver6131 reads 6.14 and sets 614.
    QAction* v614 = item(f.window().version_menu(), "Ver6131");
    ASSERT_NE(v614, nullptr);
    EXPECT_EQ(v614->text(), "Ver.: 6.14");
    v614->trigger();
    EXPECT_EQ(f.image().firmware_version(), 614);
    EXPECT_EQ(f.ui().label("stb_stat_1")->text(), "Gerätesoftwareversion: 6.14");
    // Below 6.32 the parity rows go.
    EXPECT_FALSE(f.ui().shown("lbl_parity"));
}

TEST(StatusBarMenus, LanguageSwitchKeepsEnteredValuesAndParity)
{
    EditorFixture f;
    f.ui().combo("cmb_loc_parity")->setCurrentIndex(1);
    f.ui().edit("txt_tag")->setText("KILN 2");  // typed, the field not left yet
    f.type_and_leave("txt_mes_end", "1234");
    item(f.window().language_menu(), "Francaise1")->trigger();
    EXPECT_EQ(f.ui().label("stb_stat_2")->text(), "Langue : Français");
    // The switch takes over the typed text although the field was not left, and pads it to ten
    // characters: KILN 2 has six, so four spaces follow.
    EXPECT_EQ(f.ui().text("txt_tag"), "KILN 2    ");
    EXPECT_EQ(f.ui().text("txt_mes_end"), "1234");
    EXPECT_EQ(f.ui().combo("cmb_loc_parity")->currentIndex(), 1);
    EXPECT_EQ(f.ui().text("TabSheet1"), "Mesure");
    EXPECT_EQ(f.ui().text("cmd_read"), "Lire l´appareil");
    item(f.window().language_menu(), "Deutsch1")->trigger();
    EXPECT_EQ(f.ui().text("TabSheet1"), "Messbereich");
    EXPECT_EQ(f.ui().text("cmb_imp_p"), "Sekunde");
}

// Each menu marks the current choice, and only it, when it opens: the
// language chosen, and the firmware chosen or identified.
TEST(StatusBarMenus, MenusMarkTheCurrentChoice)
{
    EditorFixture f;
    auto checked = [](QMenu* menu) {
        // Emitting the signal runs the update that marks the items without opening the menu, so
        // the marks can be read at once.
        emit menu->aboutToShow();
        QStringList names;
        for (QAction* a : menu->actions()) {
            EXPECT_TRUE(a->isCheckable()) << a->objectName().toStdString();
            if (a->isChecked()) names << a->objectName();
        }
        return names;
    };
    EXPECT_EQ(checked(f.window().language_menu()), QStringList{"Deutsch1"});
    EXPECT_EQ(checked(f.window().version_menu()), QStringList{"Ver6351"});
    item(f.window().language_menu(), "English1")->trigger();
    item(f.window().version_menu(), "Ver6131")->trigger();
    EXPECT_EQ(checked(f.window().language_menu()), QStringList{"English1"});
    EXPECT_EQ(checked(f.window().version_menu()), QStringList{"Ver6131"});
    // Sets the version past the menu, so the mark has to come from the image when the menu opens
    // and not from the last item clicked.
    f.image().set_firmware_version(633);  // as an identification sets it
    EXPECT_EQ(checked(f.window().version_menu()), QStringList{"Ver6331"});
}

}  // namespace
}  // namespace gnx::test
