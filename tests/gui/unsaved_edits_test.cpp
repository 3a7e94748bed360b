// Closing the main window with edits neither written to the unit nor saved
// asks "save / discard / cancel"; with nothing to lose it asks nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <functional>

#include "editor/entry.h"
#include "main_window/unsaved_edits.h"
#include "support/calibration_fixture.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

// The order matters: f.user.choices picks an answer by its index, so 0 is save, 1 discard and 2
// cancel.
const std::vector<std::string> german_answers = {"Speichern", "Verwerfen", "Abbrechen"};
const std::string german_question =
    "Die Konfiguration wurde geändert und weder zum Gerät übertragen noch gespeichert. Änderungen speichern?";

TEST(UnsavedEdits, NothingToLoseClosesWithoutAQuestion)
{
    EditorFixture f;
    // Looking around changes nothing of the configuration.
    f.window().set_language(1);
    // A different firmware changes what the window shows but not the configuration, so it does not
    // count as an edit.
    f.window().choose_firmware(612);
    f.window().set_language(0);
    f.ui().tabs("pagecontrol1")->setCurrentIndex(3);
    EXPECT_TRUE(f.window().close());
    EXPECT_TRUE(f.user.questions().empty());
    EXPECT_TRUE(std::filesystem::exists(f.settings_path())) << "closed as ever: settings written";
}

// Each kind of edit gets a fresh fixture, so none can be hidden by an earlier one. No choice is
// scripted, and the question is then taken as cancelled: close() returns false and the window
// stays.
TEST(UnsavedEdits, EveryKindOfEditIsAskedAbout)
{
    struct Edit {
        const char* what;
        std::function<void(EditorFixture&)> make;
    };
    const Edit edits[] = {
        {"a number typed and left", [](EditorFixture& f) { f.type_and_leave("txt_mes_end", "123"); }},
        {"a box taken in only when the form is", [](EditorFixture& f) {
             QComboBox* box = f.ui().combo("cmb_al1mode");
             // Moves to a different entry whatever the current one is; setting the same index
             // again would change nothing.
             box->setCurrentIndex(box->currentIndex() == 0 ? 1 : 0);
         }},
        {"the tag text", [](EditorFixture& f) { f.ui().edit("txt_tag")->setText("SILO 7"); }},
        {"a number typed, the field not left", [](EditorFixture& f) {
             // The field can only have the focus in a shown and active window. Without the focus
             // this would not be the case of a number still being typed.
             f.window().show();
             f.window().activateWindow();
             QLineEdit* edit = f.ui().edit("txt_mes_end");
             edit->setFocus();
             QApplication::processEvents();
             // A failed ASSERT leaves only this lambda; the loop below goes on with its checks.
             ASSERT_EQ(QApplication::focusWidget(), edit);
             // The text is set but the field never left, so closing has to notice a value that
             // leaving the field would otherwise have taken in.
             edit->setText("321");
         }},
        {"a default table", [](EditorFixture& f) {
             f.type_and_leave("txt_mes_end", "123");
             f.window().close();  // asked and cancelled; the defaults come back below
             // Forgets the question of the close just refused. Both lists are cleared because the
             // loop below expects exactly one question and one set of answers, those of its own
             // close.
             f.user.shown.clear();
             f.user.offered.clear();
             f.ui().button("cmd_def_param")->click();
         }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        EditorFixture f;
        e.make(f);
        f.user.answers.assign(8, true);  // any OK/Cancel question on the way (a default table) is OK
        EXPECT_FALSE(f.window().close()) << "the way back keeps the window";
        ASSERT_EQ(f.user.questions().size(), std::size_t(1));
        EXPECT_EQ(f.user.questions()[0], german_question);
        ASSERT_EQ(f.user.offered.size(), std::size_t(1));
        EXPECT_EQ(f.user.offered[0], german_answers);
        // Closing writes the settings file, so its absence shows that a refused close stopped
        // before that step.
        EXPECT_FALSE(std::filesystem::exists(f.settings_path())) << "nothing of the closing ran";
        f.window().hide();
    }
}

TEST(UnsavedEdits, QuestionInTheWindowLanguage)
{
    // The pointer for German points into german_question, which lives as long as the program; the
    // comparison below is by content.
    struct Case {
        int language;
        const char* question;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {0, german_question.c_str(), german_answers},
        {1, "The configuration has been changed and neither written to the device nor saved. Save the changes?",
         {"Save", "Discard", "Cancel"}},
        {2,
         "La configuration a été modifiée, mais ni transmise à l´appareil ni sauvegardée. Sauvegarder les "
         "modifications ?",
         {"Sauvegarder", "Ne pas sauvegarder", "Annuler"}},
    };
    for (const Case& c : cases) {
        EditorFixture f;
        // Set before the edit, so both the question and its answers must follow the language the
        // window has when it is closed.
        f.window().set_language(c.language);
        f.type_and_leave("txt_mes_end", "123");
        f.window().close();
        ASSERT_EQ(f.user.questions().size(), std::size_t(1)) << c.language;
        EXPECT_EQ(f.user.questions()[0], c.question);
        EXPECT_EQ(f.user.offered[0], c.answers);
    }
}

TEST(UnsavedEdits, SaveDiscardAndCancel)
{
    {
        EditorFixture f;
        f.type_and_leave("txt_mes_end", "123");
        f.user.choices = {0};  // Save, and the file dialog cancelled: stays open
        f.files.answers << "";
        EXPECT_FALSE(f.window().close());
        // The cancelled dialog left the edit in place, so this second close asks again. That makes
        // the two questions counted below.
        f.user.choices = {0};  // Save into a file: closes
        const std::string file = f.folder_.file("kept.vae");
        f.files.answers << QString::fromStdString(file);
        EXPECT_TRUE(f.window().close());
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(f.user.questions().size(), std::size_t(2));
    }
    {
        EditorFixture f;
        f.type_and_leave("txt_mes_end", "123");
        f.user.choices = {1};  // Discard
        EXPECT_TRUE(f.window().close());
        // The chooser records the title of each dialog asked for, so an empty list means none was
        // opened.
        EXPECT_TRUE(f.files.titles.isEmpty()) << "no save dialog";
    }
    {
        // Saved with the button before closing: nothing to lose; a loaded
        // file again nothing.
        EditorFixture f;
        f.type_and_leave("txt_mes_end", "123");
        const std::string file = f.folder_.file("saved.vae");
        f.files.answers << QString::fromStdString(file);
        f.ui().button("cmd_save")->click();
        // Asks the check directly, without closing, so one window can go through save, edit and
        // load in turn.
        EXPECT_FALSE(gui::has_unsaved_edits(f.ed()));
        f.type_and_leave("txt_mes_end", "99");
        EXPECT_TRUE(gui::has_unsaved_edits(f.ed()));
        f.files.answers << QString::fromStdString(file);
        // Load asks about the edit before it replaces the values, and takes its answer from the
        // same script: index 0 here means going on with the load.
        f.user.choices = {0};  // the 99 is discarded for the file
        f.ui().button("cmd_Load")->click();
        EXPECT_FALSE(gui::has_unsaved_edits(f.ed()));
        EXPECT_EQ(f.user.questions().size(), 1u) << "asked before the load, not at close";
        EXPECT_TRUE(f.window().close());
        // Still the one question from the load; closing after it has added none.
        EXPECT_EQ(f.user.questions().size(), 1u);
    }
}

// A captured calibration point changes the configuration in the program
// only: an edit until a write takes it to the unit (the capture has ticked
// the calibration's overwrite option for that write).
TEST(UnsavedEdits, CapturedPointIsAnEditUntilItIsWritten)
{
    CalibrationFixture c({"--sensor-type", "0", "--firmware", "635", "--set", "3005=7", "--set=1085=20480",
                          "--set=1086=17562"});
    ASSERT_TRUE(c.ok());
    // The values just read from the unit are what later edits are measured against, so the read
    // has to come before the capture.
    ASSERT_TRUE(c.read_unit());
    EditorFixture& f = *c.f;
    EXPECT_FALSE(gui::has_unsaved_edits(f.ed())) << "just read";
    // The callback works the dialog that the button opens: it calls the timer's handler itself
    // instead of waiting for a tick, then confirms with OK to capture the point.
    ASSERT_TRUE(c.click_with_dialog("cmd_cal_2_3", *c.full, [&] {
        c.full->Timer1Timer();
        c.full->controls().button("cmd_ok")->click();
    }));
    EXPECT_TRUE(gui::has_unsaved_edits(f.ed()));
    f.user.shown.clear();
    // No choice is scripted, so the question is cancelled and the window stays open for the write
    // below.
    EXPECT_FALSE(f.window().close());
    EXPECT_EQ(f.user.questions().size(), 1u);

    f.user.shown.clear();
    f.ui().button("cmd_write")->click();
    ASSERT_EQ(f.user.infos().back(), "Parameter wurden übertragen.");
    // The write alone settles the edit; no file has been saved in this test.
    EXPECT_FALSE(gui::has_unsaved_edits(f.ed()));
    // Writing asks a question of its own before it overwrites the unit's parameters. It is dropped
    // here so that the last check counts only what closing asks.
    f.user.shown.clear();
    EXPECT_TRUE(f.window().close());
    EXPECT_TRUE(f.user.questions().empty());
}

}  // namespace
}  // namespace gnx::test
