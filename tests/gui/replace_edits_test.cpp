// Values with unwritten changes are replaced from the unit or a file only
// after a question, against the simulated unit: "Gerät lesen", "On-Line
// Darstellung", "Aktualisieren" and "Laden" ask before they replace a typed
// value or a captured point, going back sends nothing and leaves image and
// form as they were, discarding goes on; nothing is asked without a change.
// The overwrite options come on only with a change, and a write of
// everything leaves nothing to ask about at close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include "common/qt_user_port.h"
#include "main_window/unsaved_edits.h"
#include "texts/messages.h"
#include "support/calibration_fixture.h"

namespace gnx::test {
namespace {

const std::string question_de =
    "Die Konfiguration wurde geändert und weder zum Gerät übertragen noch gespeichert. Werden die Werte jetzt "
    "ersetzt, gehen die Änderungen verloren.";
const std::vector<std::string> answers_de = {"Verwerfen und fortfahren", "Zurück"};

std::vector<std::string> multi_unit()
{
    return {"--sensor-type", "0", "--firmware", "635", "--set", "3005=7", "--set=1085=20480", "--set=1086=17562"};
}

QString decimal(CalibrationFixture& c, const char* whole, const char* fraction)
{
    return QString(whole) + QChar(c.f->session().DecimalSeparator) + fraction;
}

struct Action {
    const char* what;
    const char* button;
    bool from_unit;
};
const Action actions[] = {
    {"Gerät lesen", "cmd_read", true},
    {"On-Line Darstellung", "cmd_online", true},
    {"Aktualisieren", "cmd_srv_refresh", true},
    {"Laden", "cmd_Load", false},
};

TEST(ReplacingEdits, EveryActionAsksFirstAndGoingBackChangesNothing)
{
    for (const Action& a : actions) {
        SCOPED_TRACE(a.what);
        CalibrationFixture c(multi_unit());
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c.read_unit());
        EditorFixture& f = *c.f;
        const std::string file = c.folder.file("unit.vae");
        const auto press = [&] {
            if (!a.from_unit) f.files.answers = {QString::fromStdString(file)};
            f.ui().button(a.button)->click();
            QApplication::processEvents();
        };
        if (!a.from_unit) {
            f.files.answers = {QString::fromStdString(file)};
            f.ui().button("cmd_save")->click();
        }
        const std::int32_t unit_filter = f.image().ParamBlock[param::filter_time];

        // Nothing changed: nothing to ask.
        press();
        EXPECT_TRUE(f.user.questions().empty());
        if (a.from_unit) {
            EXPECT_FALSE(c.requests().empty());
        }
        c.requests();

        f.type_and_leave("txt_filter", decimal(c, "12", "3"));
        ASSERT_EQ(f.image().ParamBlock[param::filter_time], 123);
        const DeviceImage edited = f.image();
        const QString shown = f.ui().text("txt_filter");

        // Going back: the question, and nothing sent, replaced or shown otherwise.
        f.user.choices = {1};
        press();
        ASSERT_EQ(f.user.questions(), std::vector<std::string>{question_de});
        EXPECT_EQ(f.user.offered.back(), answers_de);
        EXPECT_TRUE(c.requests().empty());
        EXPECT_EQ(f.image().ParamBlock, edited.ParamBlock);
        EXPECT_EQ(f.image().CalibBlock, edited.CalibBlock);
        EXPECT_EQ(f.ui().text("txt_filter"), shown);

        // Discarding goes on.
        f.user.choices = {0};
        press();
        EXPECT_EQ(f.user.questions().size(), 2u);
        EXPECT_EQ(f.image().ParamBlock[param::filter_time], unit_filter);
        EXPECT_NE(f.ui().text("txt_filter"), shown);
        if (a.from_unit) {
            EXPECT_FALSE(c.requests().empty());
        }

        // What was just read or loaded is nothing to ask about.
        press();
        EXPECT_EQ(f.user.questions().size(), 2u);
    }
}

TEST(ReplacingEdits, AReadThatFailsPartWayLeavesTheImageAsItWas)
{
    CalibrationFixture c(multi_unit());
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.read_unit());
    EditorFixture& f = *c.f;
    f.type_and_leave("txt_filter", decimal(c, "12", "3"));
    const DeviceImage edited = f.image();
    ASSERT_TRUE(c.control("fault silent at 3200"));  // the parameters come, the calibration does not
    f.user.choices = {0};
    f.ui().button("cmd_read")->click();
    EXPECT_EQ(f.user.questions(), std::vector<std::string>{question_de});
    EXPECT_FALSE(f.user.errors().empty());
    EXPECT_EQ(f.image().ParamBlock, edited.ParamBlock);
    EXPECT_EQ(f.image().CalibBlock, edited.CalibBlock);
    EXPECT_EQ(f.ui().text("txt_filter"), decimal(c, "12", "3"));
    EXPECT_TRUE(gui::has_unsaved_edits(f.ed()));
}

TEST(ReplacingEdits, ACapturedPointIsAskedForAndKeptOnTheWayBack)
{
    CalibrationFixture c(multi_unit());
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.read_unit());
    EditorFixture& f = *c.f;
    ASSERT_TRUE(c.click_with_dialog("cmd_cal_2_3", *c.full, [&] {
        c.full->Timer1Timer();
        c.full->controls().button("cmd_ok")->click();
    }));
    const DeviceImage captured = f.image();
    ASSERT_EQ(captured.pair_float(calib::calib_raw_s2 + 4, Block::calib), 1234.5f);
    c.requests();
    for (const char* button : {"cmd_read", "cmd_online", "cmd_srv_refresh"}) {
        SCOPED_TRACE(button);
        f.user.shown.clear();
        f.user.choices = {1};
        f.ui().button(button)->click();
        EXPECT_EQ(f.user.questions(), std::vector<std::string>{question_de});
        EXPECT_TRUE(c.requests().empty());
        EXPECT_EQ(f.image().CalibBlock, captured.CalibBlock);
        EXPECT_TRUE(f.ui().text("txt_raw_2_3").startsWith("1234"));
    }
}

TEST(ReplacingEdits, ATrimmedOutputIsAskedForAndKeptOnTheWayBack)
{
    CalibrationFixture c({"--sensor-type", "0", "--firmware", "635"});
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.read_unit());
    EditorFixture& f = *c.f;
    f.image().CalibBlock[calib::output_cal_20ma] = 4000;
    gui::keep_replaced_configuration(f.ed());  // as read with 4000
    ASSERT_TRUE(c.click_with_dialog("cmd_calib_20ma_1", *c.out, [&] {
        for (int i = 0; i < 3; ++i) {
            c.out->controls().button("cmd_calout_dn")->click();
            QApplication::processEvents();
        }
        c.out->controls().button("cmd_ok")->click();
        QApplication::processEvents();
    }));
    ASSERT_EQ(f.image().CalibBlock[calib::output_cal_20ma], 3997);
    c.requests();
    f.user.shown.clear();
    f.user.choices = {1};
    f.ui().button("cmd_read")->click();
    EXPECT_EQ(f.user.questions(), std::vector<std::string>{question_de});
    EXPECT_TRUE(c.requests().empty());
    EXPECT_EQ(f.image().CalibBlock[calib::output_cal_20ma], 3997);
    EXPECT_EQ(f.ui().bar("pgb_aout_20ma_1")->value(), 3997);
    EXPECT_TRUE(f.ui().check("chk_ovr_iocal")->isChecked());
}

TEST(ReplacingEdits, TheQuestionIsInTheActiveLanguage)
{
    CalibrationFixture c(multi_unit());
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.read_unit());
    EditorFixture& f = *c.f;
    const std::vector<std::pair<int, std::vector<std::string>>> languages = {
        {1, {"The configuration has been changed and neither written to the device nor saved. Replacing the values "
             "now loses the changes.",
             "Discard and continue", "Go back"}},
        {2, {"La configuration a été modifiée, mais ni transmise à l´appareil ni sauvegardée. Si les valeurs sont "
             "remplacées maintenant, les modifications sont perdues.",
             "Abandonner et continuer", "Retour"}},
    };
    for (const auto& [language, texts] : languages) {
        f.window().set_language(language);
        f.type_and_leave("txt_filter", decimal(c, "12", "3"));
        f.user.shown.clear();
        f.user.choices = {1};
        f.ui().button("cmd_read")->click();
        ASSERT_EQ(f.user.questions().size(), 1u);
        EXPECT_EQ(f.user.questions()[0], texts[0]);
        EXPECT_EQ(f.user.offered.back(), (std::vector<std::string>{texts[1], texts[2]}));
    }
}

// The question's box: Enter, Escape and the close box go back; only the
// discarding button goes on. With GNX_REPLACE_SHOTS set the box of each
// language is kept there (replace_edits_LANG.png) to be looked at.
TEST(ReplacingEdits, TheBoxGoesBackUnlessDiscardIsPressed)
{
    ensure_gui_app();
    struct Way {
        const char* what;
        std::function<void(QMessageBox*)> act;
        int chosen;
    };
    const std::vector<Way> ways = {
        {"Enter", [](QMessageBox* b) { QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier); QApplication::sendEvent(b, &k); }, 1},
        {"Escape", [](QMessageBox* b) { QKeyEvent k(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier); QApplication::sendEvent(b, &k); }, 1},
        {"close box", [](QMessageBox* b) { b->close(); }, 1},
        {"discard",
         [](QMessageBox* b) {
             for (QAbstractButton* button : b->buttons())
                 if (button != b->escapeButton()) button->click();
         },
         0},
    };
    const char* langs[] = {"de", "en", "fr"};
    for (int language = 0; language < 3; ++language) {
        for (const Way& w : ways) {
            SCOPED_TRACE(std::string(langs[language]) + " " + w.what);
            const Language l = static_cast<Language>(language);
            const std::array<std::string_view, 2> answers = {message_text(MsgId::AnswerDiscardGoOn, l),
                                                             message_text(MsgId::AnswerGoBack, l)};
            gui::QtUserPort port;
            QImage shot;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->defaultButton()->text().toStdString(), std::string(answers[1]));
                QApplication::processEvents();
                shot = box->grab().toImage();
                w.act(box);
            });
            EXPECT_EQ(port.choose(message_text(MsgId::MsgReplaceEdits, l), answers), w.chosen);
            const QString dir = qEnvironmentVariable("GNX_REPLACE_SHOTS");
            if (!dir.isEmpty() && w.chosen == 0) {
                QDir().mkpath(dir);
                ASSERT_TRUE(shot.save(dir + "/replace_edits_" + langs[language] + ".png"));
            }
        }
    }
}

// Another language (which takes the form in), leaving every shown field as
// it is, then ending a capture dialog without saving: the image is the
// unit's and no overwrite option comes on.
TEST(OverwriteOptions, ComeOnOnlyWithAChange)
{
    struct Case {
        const char* what;
        std::vector<std::string> unit;
        int language;
        const char* button;
    };
    const std::vector<Case> cases = {
        {"type 3 in French, feet", {"--sensor-type", "3", "--firmware", "635", "--set", "3333=0", "--set", "3006=100"}, 2,
         "cmd_cal_1"},
        {"type 0 in English", multi_unit(), 1, "cmd_cal_1_1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CalibrationFixture c(k.unit);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c.read_unit());
        EditorFixture& f = *c.f;
        const DeviceImage read = f.image();
        f.window().set_language(k.language);
        for (auto it = f.ui().all().begin(); it != f.ui().all().end(); ++it) {
            auto* edit = qobject_cast<QLineEdit*>(it.value());
            if (edit && it.key().startsWith("txt_") && edit->isVisibleTo(&f.window()) && edit->isEnabled())
                f.type_and_leave(it.key().toUtf8().constData(), edit->text());
        }
        ASSERT_TRUE(c.click_with_dialog(k.button, *c.full, [&] {
            c.full->Timer1Timer();
            c.full->controls().button("cmd_abort")->click();
        }));
        EXPECT_EQ(f.image().ParamBlock, read.ParamBlock);
        EXPECT_EQ(f.image().CalibBlock, read.CalibBlock);
        EXPECT_FALSE(f.ui().check("chk_ovr_calib")->isChecked());
        EXPECT_FALSE(f.ui().check("chk_ovr_iocal")->isChecked());
        EXPECT_FALSE(gui::has_unsaved_edits(f.ed()));
    }
}

TEST(OverwriteOptions, AFailedMultiPointRunTicksNothing)
{
    const std::vector<std::pair<const char*, const char*>> failures = {{"sensor error", "set 1005 0"},
                                                                       {"lost link", "fault silent"}};
    for (const auto& [what, fault] : failures) {
        SCOPED_TRACE(what);
        CalibrationFixture c({"--sensor-type", "5", "--firmware", "635"});
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c.read_unit());
        EditorFixture& f = *c.f;
        const DeviceImage read = f.image();
        f.window().set_language(2);
        ASSERT_TRUE(c.click_with_dialog("cmd_lumio_1", *c.lumio, [&, fault = fault] {
            c.lumio->Timer1Timer();
            ASSERT_TRUE(c.control(fault));
            c.lumio->Timer1Timer();
        }));
        EXPECT_EQ(f.image().CalibBlock, read.CalibBlock);
        EXPECT_FALSE(f.ui().check("chk_ovr_calib")->isChecked());
        EXPECT_FALSE(f.ui().check("chk_ovr_iocal")->isChecked());
        EXPECT_FALSE(gui::has_unsaved_edits(f.ed()));
    }
}

// Puts the focus into a field, on its page, in the shown window.
void focus_field(EditorFixture& f, const char* field)
{
    f.window().show();
    QApplication::setActiveWindow(&f.window());
    QWidget* w = f.ui().widget(field);
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(p);
    }
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

TEST(OverwriteOptions, AfterWritingEverythingClosingAsksNothing)
{
    // A velocity in feet (type 3) is shown to two decimals; the field with the
    // focus is taken in before the question at close.
    for (const char* type : {"0", "3", "5", "12"}) {
        SCOPED_TRACE(type);
        CalibrationFixture c({"--sensor-type", type, "--firmware", "635", "--set", "3333=0", "--set", "3006=100"});
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c.read_unit());
        EditorFixture& f = *c.f;
        if (std::string(type) == "3") {
            focus_field(f, "txt_cal_1");
            ASSERT_EQ(QApplication::focusWidget(), f.ui().widget("txt_cal_1"));
        }
        f.type_and_leave("txt_filter", decimal(c, "12", "3"));
        for (const char* box : {"chk_ovr_calib", "chk_ovr_iocal", "chk_ovr_baud"}) f.ui().check(box)->setChecked(true);
        f.ui().button("cmd_write")->click();
        ASSERT_TRUE(f.user.errors().empty()) << f.user.errors()[0];
        f.user.shown.clear();
        EXPECT_FALSE(gui::has_unsaved_edits(f.ed()));
        // Another language takes the form in again first.
        f.window().set_language(2);
        EXPECT_TRUE(gui::may_close_with_edits(f.ed()));
        EXPECT_TRUE(f.user.questions().empty());
    }
}

}  // namespace
}  // namespace gnx::test
