// The main window in German, English and French: captions with the menu
// numbers of the layout, item lists, and what a switch keeps.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <map>

#include "editor/language.h"
#include "editor/layout.h"
#include "editor/presentation.h"
#include "support/editor_fixture.h"
#include "texts/captions.h"

namespace gnx::test {
namespace {

// One row of the caption table. The sensor type and firmware decide the menu numbering, the
// language (0 German, 1 English, 2 French) the words. Firmware is the version times 100, so 635 is
// 6.35. The control is the object name of a widget or a menu action, and the caption is UTF-8.
struct CaptionCase {
    const char* what;
    int language;
    int type;
    int firmware;
    const char* control;
    const char* caption;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CaptionCase. Failures then show the description of the row and not its raw bytes.
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.what; }

class Captions : public ::testing::TestWithParam<CaptionCase> {};

// The unit is set up completely before the language changes, so the captions under test come from
// the switch itself and have to follow the type and firmware already in the image.
TEST_P(Captions, FollowLanguageAndLayout)
{
    const CaptionCase& c = GetParam();
    EditorFixture f;
    f.image().set_sensor_type(c.type);
    f.image().set_firmware_version(c.firmware);
    gui::apply_layout(f.ed());
    gui::present_image(f.ed());  // the switch commits what the form shows
    f.window().set_language(c.language);
    const QString control = QString::fromUtf8(c.control);
    // Menu items are actions and not widgets, so they are looked up first; any other name goes to
    // the form's own controls.
    auto* action = f.window().findChild<QAction*>(control);
    EXPECT_EQ(action ? action->text() : f.ui().text(c.control), QString::fromUtf8(c.caption)) << c.what;
}

// Rows often come in pairs around one condition. Type 0 has the digital inputs page, so its system
// section is 8 and the language item reads 8.1; type 2 lacks that page and the same label reads
// 7.1. The tests are named by index because the descriptions contain blanks, which googletest does
// not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, Captions,
    ::testing::Values(
        CaptionCase{"system section 8 with digital inputs", 0, 0, 635, "lbl_7_1", "8.1. Sprache - Auswerteeinheit"},
        CaptionCase{"system section 7 without", 1, 2, 635, "lbl_7_1", "7.1. Language - controller"},
        CaptionCase{"speed section 9", 2, 0, 635, "lbl_8_1_3", "9.1.3. Durée d´intégration"},
        CaptionCase{"backlight 4 with the totaliser row", 0, 0, 635, "lbl_7_3_3", "8.3.4. Backlight"},
        CaptionCase{"backlight 3 without it", 0, 2, 635, "lbl_7_3_3", "7.3.3. Backlight"},
        CaptionCase{"contrast without a blank in German", 0, 2, 635, "lbl_contrast_1", "7.3.4.Kontrast"},
        CaptionCase{"sensor tabs of type 3 from 6.33", 1, 3, 633, "TabSheet8", "2.5. Calibration - sensor 1"},
        CaptionCase{"sensor tabs of type 12 from 6.33", 0, 12, 633, "TabSheet10", "2.8. Kalibrierung - Sensor 3"},
        CaptionCase{"sensor tabs of type 0", 2, 0, 635, "TabSheet9", "2.5. Calibration - capteur 2"},
        CaptionCase{"point tail of sensor 2, point 5", 1, 0, 635, "lbl_cal_2_5", "2.5.10   5. Calibration point"},
        CaptionCase{"decimal point is item 1.3 without the time unit", 1, 2, 635, "lbl_1_4", "1.3 Decimal point"},
        CaptionCase{"decimal point is item 1.4 with it", 0, 0, 635, "lbl_1_4", "1.4 Kommastelle"},
        CaptionCase{"overwrite box names parity from 6.32", 1, 0, 632, "chk_ovr_baud", "Overwrite Baud/Partiy/Addr."},
        CaptionCase{"overwrite box without parity below", 1, 0, 631, "chk_ovr_baud", "Overwrite Baud/Addr."},
        CaptionCase{"password 6 below 6.32", 0, 0, 631, "lbl_pass", "8.6. Passwort"},
        CaptionCase{"output groups from 4.7 with velocity ranges", 1, 12, 635, "grp_aout_2", "4.8 Analog output 2"},
        CaptionCase{"output groups from 4.5 without", 2, 0, 635, "lbl_3_7_1", "4.5.2 Calibration 4mA"},
        CaptionCase{"roping group 2.7. on the sensor tabs", 0, 0, 635, "grp_rop_comp", "2.7. Strähnenkompensation"},
        CaptionCase{"access code menu item", 1, 6, 635, "men_access_acc", "Enter access code"},
        CaptionCase{"logger group ends with a blank in French", 2, 0, 635, "grp_dlog", "Enregistrement de données "}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Captions of every named control (menu items included), and the item lists.
std::map<QString, QString> all_texts(EditorFixture& f)
{
    std::map<QString, QString> texts;
    for (auto it = f.ui().all().begin(); it != f.ui().all().end(); ++it) {
        texts[it.key()] = f.ui().text(it.key().toStdString());
        if (auto* box = qobject_cast<QComboBox*>(it.value())) {
            // List entries get keys of their own: a box cmb_imp_p with three items adds
            // cmb_imp_p#0 to cmb_imp_p#2, next to the current text under cmb_imp_p.
            for (int i = 0; i < box->count(); ++i) texts[it.key() + "#" + QString::number(i)] = box->itemText(i);
        }
    }
    for (QAction* a : f.window().findChildren<QAction*>()) texts[a->objectName()] = a->text();
    texts["title"] = f.window().windowTitle();
    return texts;
}

// Passes through English and French before returning to German. A caption that one of the switches
// sets but the German one leaves alone would differ from the window that was never switched.
TEST(LanguageSwitch, BackToGermanGivesTheCaptionsOfAFreshStart)
{
    EditorFixture fresh;
    EditorFixture f;
    for (int language : {1, 2, 0}) f.window().set_language(language);
    EXPECT_EQ(all_texts(f), all_texts(fresh));
}

// A switch replaces the items, so the selection has to be carried over by index: entry 2 reads
// "hour" in English and "heures" in French.
TEST(LanguageSwitch, ItemListsKeepTheSelectedIndex)
{
    EditorFixture f;
    f.pick("cmb_imp_p", 2);
    f.pick("cmb_al1typ", 1);
    f.window().set_language(1);
    EXPECT_EQ(f.ui().text("cmb_imp_p"), "hour");
    EXPECT_EQ(f.ui().text("cmb_al1typ"), "MIN");
    f.window().set_language(2);
    EXPECT_EQ(f.ui().text("cmb_imp_p"), "heures");
    // Refilling the list must not reach the image as a new choice of the user.
    EXPECT_EQ(f.image().ParamBlock[param::time_unit], 2);
}

// Language 5 is outside 0 to 2. The firmware changes in the image without a new layout, so the
// panel text is the one difference to expect; it is removed from both maps before the rest is
// compared. The panel itself stays in English, the language set before.
TEST(LanguageSwitch, OutsideTheLanguagesOnlyTheFirmwarePanelIsRefreshed)
{
    EditorFixture f;
    f.window().set_language(1);
    const auto before = all_texts(f);
    f.image().set_firmware_version(620);
    gui::apply_language_main(f.ed(), 5);
    auto after = all_texts(f);
    EXPECT_EQ(f.ui().text("stb_stat_1"), "Device software version: 6.20");
    after.erase("stb_stat_1");
    auto expected = before;
    expected.erase("stb_stat_1");
    EXPECT_EQ(after, expected);
}

TEST(LanguageSwitch, ChoiceSurvivesARestart)
{
    std::string settings;
    {
        EditorFixture f;
        f.window().set_language(2);
        f.window().form_close();
        // Read after form_close() and while the fixture still exists, since the path comes from
        // it. The second fixture starts from these bytes alone.
        settings = bytes_of(f.settings_path());
    }
    EditorFixture again(settings);
    EXPECT_EQ(again.ui().text("stb_stat_2"), "Langue : Français");
    EXPECT_EQ(again.ui().text("cmd_read"), "Lire l´appareil");
}

// The caption and item tables refer to controls by name, which the compiler cannot check. The
// tables depend on the image, so several types and firmware versions are tried in each language to
// reach their different rows.
TEST(LanguageSwitch, EveryCaptionNamesAControlOfTheMainWindow)
{
    EditorFixture f;
    for (const auto& [type, firmware] : std::vector<std::pair<int, int>>{{0, 635}, {3, 633}, {5, 635}, {6, 635}, {8, 632}, {12, 635}}) {
        f.image().set_sensor_type(type);
        f.image().set_firmware_version(firmware);
        for (int language = 0; language < 3; ++language) {
            const auto lang = static_cast<Language>(language);
            for (const Caption& c : main_window_captions(lang, f.image(), LayoutFacts{})) {
                const bool action = f.window().findChild<QAction*>(QString::fromStdString(c.control)) != nullptr;
                EXPECT_TRUE(f.ui().has(c.control) || action) << c.control;
            }
            for (const ItemList& l : main_window_item_lists(lang, f.image())) {
                // The cast gives null for a widget of another class, so a list assigned to a plain
                // label fails too.
                EXPECT_NE(qobject_cast<QComboBox*>(f.ui().widget(l.control)), nullptr) << l.control;
            }
        }
    }
}

}  // namespace
}  // namespace gnx::test
