// An online window at work against the simulated unit: losing and regaining
// the unit, the total reset, the logger's records at the chosen rate, a
// failing log file, and the question before closing while the logger runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "integration/support/sim_trace.h"
#include "online/trend_chart.h"
#include "support/online_fixture.h"

namespace gnx::test {
namespace {

const std::vector<std::string> multi_unit = {"--firmware", "635", "--sensor-type", "0", "--set", "3005=7"};

// Splits at CR LF pairs. Bytes after the last pair are dropped, so a record cut short lowers the
// line count, while two pairs in a row give an empty line: "a\r\n\r\nb" becomes "a" and "". The
// tests count on both.
std::vector<std::string> lines_of(const std::string& bytes)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

// The day file of base "log.csv" on the fixture's clock date.
std::string day_file(OnlineFixture& f) { return f.folder.file("log_240131.csv"); }

// Changes the seconds of the fixture's clock and leaves the rest of its time alone, which lets the
// tests tell the records of successive ticks apart by their stamp.
void set_second(OnlineFixture& f, int second) { f.clock.time.second = second; }

// The start of a log record: date, time and both their separators, 24 characters for a two-digit
// second. That is why the tests cut records with substr(0, 24) before comparing. It has to agree
// with the date and minute at which the fixture's clock stands.
std::string stamp(int second)
{
    char text[32];
    std::snprintf(text, sizeof text, "31.01.2024;13:45:%02d.000;", second);
    return text;
}

// Looks at the background role of the palette and takes pure red only. The indications' red is a
// text colour and is read through WindowText instead.
bool red(QWidget* w) { return w->palette().color(QPalette::Window) == QColor(Qt::red); }

// Three polls at seconds 10, 11 and 12, with the unit silent during the middle one. Label, trend
// and log file are checked against the same three polls, so the second set before a tick decides
// which record belongs to it.
TEST(OnlineConnection, LostUnitTurnsTheStatusRedAndTheLogShowsTheGap)
{
    OnlineFixture f(multi_unit);
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open(Language::german, f.folder.file("log.csv"));
    ASSERT_NE(w, nullptr);
    f.ui().check("chk_datalogger")->click();
    ASSERT_TRUE(f.logger.switched_on());
    QLabel* status = f.ui().label("stb_status");

    set_second(f, 10);
    w->tick();
    EXPECT_EQ(status->text(), "Schnittstellenstatus: Verbunden");
    EXPECT_FALSE(red(status));
    // Kept from the good poll, as the panel has to show this same text after the failed one. It
    // must not be empty, or the later comparison would prove nothing.
    const QString shown_value = f.ui().text("pnl_raw_1");
    EXPECT_FALSE(shown_value.isEmpty());
    EXPECT_EQ(w->trend().point_count(0), 1);

    // One failed poll: one reply limit.
    ASSERT_TRUE(f.control("fault silent"));
    set_second(f, 11);
    w->tick();
    EXPECT_EQ(status->text(), "Schnittstellenstatus: Keine Verbindung!");
    EXPECT_TRUE(red(status));
    EXPECT_EQ(f.ui().text("pnl_raw_1"), shown_value) << "the panels keep their last values";
    EXPECT_EQ(w->trend().point_count(0), 1) << "no trend point without a poll";
    EXPECT_TRUE(f.user.shown.empty()) << "no message box";

    ASSERT_TRUE(f.control("fault none"));
    set_second(f, 12);
    w->tick();
    EXPECT_EQ(status->text(), "Schnittstellenstatus: Verbunden");
    EXPECT_FALSE(red(status));
    EXPECT_EQ(w->trend().point_count(0), 2);

    // One header and three records: the failed poll must leave a record too, so that the gap can
    // be seen in the file.
    const auto lines = lines_of(bytes_of(day_file(f)));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 14), "Datum;Uhrzeit;");
    EXPECT_EQ(lines[1].substr(0, 24), stamp(10));
    // The stamp already holds two separators, so the rest of the empty record is the header's
    // count less two. With a header of 10 separators it would be the stamp and 8 more, which keeps
    // the columns in line.
    EXPECT_EQ(lines[2], stamp(11) + std::string(count_separators(lines[0]) - 2, ';')) << "an empty record";
    EXPECT_EQ(lines[3].substr(0, 24), stamp(12));
    EXPECT_GT(lines[3].size(), lines[2].size());
}

// The values of the last poll that answered are greyed while the unit does
// not answer and take their own colours again at the next poll that does:
// both windows, a plain panel and a red indication.
TEST(OnlineConnection, ValuesOfAnEarlierPollAreGreyedUntilAPollAnswers)
{
    struct Case {
        std::vector<std::string> sim;
        const char* indication;  // a red label the poll shows with a text
    };
    const Case cases[] = {
        {{"--firmware", "635", "--sensor-type", "0", "--set", "3005=7", "--set", "1005=6", "--set", "1066=3"},
         "lbl_espec_1"},
        {{"--firmware", "635", "--sensor-type", "6", "--set", "1005=0", "--set", "1066=3"}, "lbl_err_s"},
    };
    for (const Case& k : cases) {
        OnlineFixture f(k.sim);
        ASSERT_TRUE(f.ok());
        gui::OnlineWindowBase* w = f.open(Language::english);
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->objectName().toStdString());
        w->tick();
        QLabel* value = f.ui().label("pnl_main");
        QLabel* indication = f.ui().label(k.indication);
        ASSERT_FALSE(f.ui().text(k.indication).isEmpty());
        // Both colours are read while the unit answers. They are what the labels must return to
        // after the recovery, when the fault has turned them grey in between.
        const QColor fresh = value->palette().color(QPalette::WindowText);
        const QColor red_text = indication->palette().color(QPalette::WindowText);
        EXPECT_EQ(red_text, QColor(Qt::red));
        const QString shown = value->text();
        EXPECT_FALSE(value->property("stale").toBool());

        ASSERT_TRUE(f.control("fault silent"));
        w->tick();
        EXPECT_EQ(value->text(), shown);
        EXPECT_TRUE(value->property("stale").toBool()) << "marked as from an earlier poll";
        // Taken from the application's palette and not from a label, since the labels' own
        // palettes are what is being checked.
        const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
        EXPECT_EQ(value->palette().color(QPalette::WindowText), grey);
        EXPECT_EQ(indication->palette().color(QPalette::WindowText), grey);
        // A second failed poll in a row. If the window took the grey for the labels' own colour at
        // this point, the colour comparisons after the recovery would fail.
        w->tick();
        EXPECT_TRUE(value->property("stale").toBool()) << "still while the unit is silent";

        ASSERT_TRUE(f.control("fault none"));
        w->tick();
        EXPECT_FALSE(value->property("stale").toBool());
        EXPECT_EQ(value->palette().color(QPalette::WindowText), fresh);
        EXPECT_EQ(indication->palette().color(QPalette::WindowText), red_text) << "the indication is red again";
    }
}

TEST(OnlineConnection, EnglishStatus)
{
    OnlineFixture f({"--firmware", "635", "--sensor-type", "5"});
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open(Language::english);
    ASSERT_NE(w, nullptr);
    w->tick();
    EXPECT_EQ(f.text("stb_status"), "Interface status: Connected");
}

// Sets a known total in the unit, resets it by the button and checks the requests in the
// simulator's trace. The timer is started first because its state after the click is part of what
// is tested.
TEST(OnlineTotal, ResetWritesTheCodeWithTheTimerStopped)
{
    for (const char* type : {"0", "6"}) {
        OnlineFixture f({"--firmware", "635", "--sensor-type", type});
        ASSERT_TRUE(f.ok());
        gui::OnlineWindowBase* w = f.open();
        ASSERT_NE(w, nullptr);
        // The total goes out as two 16-bit registers, low word first: 123456 is 1 * 65536 + 57920,
        // so the registers take 57920 and 1.
        const std::int32_t total[2] = {123456 & 0xFFFF, 123456 >> 16};
        ASSERT_EQ(f.session.master().write_registers(1049, 2, total), LinkResult::link_ok);
        w->tick();
        EXPECT_EQ(f.text("pnl_total").substr(0, 6), "123456") << f.text("pnl_total");

        w->set_interval_ms(60000);  // running, but never firing within the test
        w->timer()->start();
        // Counted after the setup write and the poll, so that the difference after the click is
        // the click's own traffic. The timer's long interval keeps a poll from adding to it.
        const std::size_t before = parse_trace(f.trace()).size();
        f.ui().button("BitBtn2")->click();
        EXPECT_TRUE(w->timer()->isActive()) << "the timer runs again after the reset";
        const auto requests = parse_trace(f.trace());
        ASSERT_EQ(requests.size(), before + 1) << "one command, no poll in between";
        EXPECT_EQ(requests.back().head(), "write 1087 1");
        EXPECT_EQ(requests.back().values, std::vector<std::uint16_t>{0x55AA});
        w->timer()->stop();

        // The click sent the reset command and no poll, so it takes another tick to bring the new
        // total into the panel.
        w->tick();
        EXPECT_EQ(f.text("pnl_total").substr(0, 1), "0") << f.text("pnl_total");
        EXPECT_TRUE(f.user.errors().empty());
    }
}

// The plant's total cannot be brought back: the button says what it does
// and asks first, in the window's language; a "no" sends nothing.
TEST(OnlineTotal, ResetAsksFirstAndANoSendsNothing)
{
    struct Case {
        const char* type;
        Language language;
        const char* question;
        const char* hint;
    };
    const Case cases[] = {
        {"0", Language::german,
         "Totalisator im Gerät auf null setzen? Der bisherige Stand lässt sich nicht wiederherstellen.",
         "Setzt den Totalisator im Gerät auf null (mit Rückfrage)"},
        {"6", Language::english, "Reset the unit's totalizer to zero? The present total cannot be brought back.",
         "Resets the unit's totalizer to zero (asks first)"},
        {"0", Language::french,
         "Remettre le totalisateur de l'appareil à zéro ? Le total actuel ne pourra pas être rétabli.",
         "Remet le totalisateur de l'appareil à zéro (avec confirmation)"},
    };
    for (const Case& c : cases) {
        OnlineFixture f({"--firmware", "635", "--sensor-type", c.type});
        ASSERT_TRUE(f.ok());
        gui::OnlineWindowBase* w = f.open(c.language);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(f.ui().widget("BitBtn2")->toolTip().toStdString(), c.hint);

        // The count before both clicks. After the declined one it must be unchanged, after the
        // accepted one it must be higher by exactly one.
        const std::size_t before = parse_trace(f.trace()).size();
        f.user.answers = {false};
        f.ui().button("BitBtn2")->click();
        // Compares the whole list, so a second question or one in another language fails as well
        // as a missing one.
        ASSERT_EQ(f.user.questions(), std::vector<std::string>{c.question}) << c.type;
        EXPECT_EQ(parse_trace(f.trace()).size(), before) << "declined: nothing sent";

        f.user.answers = {true};
        f.ui().button("BitBtn2")->click();
        const auto requests = parse_trace(f.trace());
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().head(), "write 1087 1");
        // The list of questions goes on growing over both clicks: one from the declined reset and
        // one from the accepted one.
        EXPECT_EQ(f.user.questions().size(), 2u);
    }
}

struct RateCase {
    int rate_index;
    int ticks;
    std::vector<int> written;  // ticks that write a record
};

// GoogleTest finds this function through the argument's namespace and uses it to print the
// parameter in its messages. It has to stay in the same namespace as the type.
void PrintTo(const RateCase& c, std::ostream* os) { *os << "rate " << c.rate_index << ", " << c.ticks << " ticks"; }

class LoggerRate : public ::testing::TestWithParam<RateCase> {};

// Ticks once for each simulated second and compares the stamps in the file with the expected
// ticks. Tick number and second are the same here, so the number of ticks has to stay below 60 for
// the stamp's fixed minute to hold.
TEST_P(LoggerRate, RecordsAtTheChosenRate)
{
    const RateCase& c = GetParam();
    OnlineFixture f(multi_unit);
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open(Language::english, f.folder.file("log.csv"), c.rate_index);
    ASSERT_NE(w, nullptr);
    f.ui().check("chk_datalogger")->click();
    for (int k = 1; k <= c.ticks; ++k) {
        set_second(f, k);
        w->tick();
    }
    const auto lines = lines_of(bytes_of(day_file(f)));
    // One more line than there are records, for the header. Checked with ASSERT because the loop
    // below indexes the lines by the expected records.
    ASSERT_EQ(lines.size(), c.written.size() + 1);
    EXPECT_EQ(lines[0].substr(0, 10), "Date;Time;");
    for (std::size_t i = 0; i < c.written.size(); ++i) {
        EXPECT_EQ(lines[i + 1].substr(0, 24), stamp(c.written[i]));
        EXPECT_EQ(count_separators(lines[i + 1]), count_separators(lines[0]));
    }
}

// The first tick writes at each rate, then every tick, every 3rd, every 6th or every 12th. For
// index 1 and 7 ticks that is 1, 4 and 7. The tick counts end on or just after a due record, so
// one written too early or too late shows up.
INSTANTIATE_TEST_SUITE_P(Rates, LoggerRate,
                         ::testing::Values(RateCase{0, 3, {1, 2, 3}}, RateCase{1, 7, {1, 4, 7}},
                                           RateCase{2, 8, {1, 7}}, RateCase{3, 13, {1, 13}}));

// Rate index 1 writes at every third tick, so a run carried on from second 1 would have its next
// record at second 4. The record at second 3 shows that switching on starts the count afresh.
// Second 2 falls into the pause and must leave no record.
TEST(OnlineLogger, SwitchingOffAndOnStartsANewRun)
{
    OnlineFixture f({"--firmware", "635", "--sensor-type", "6"});
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open(Language::german, f.folder.file("log.csv"), 1);
    ASSERT_NE(w, nullptr);
    QCheckBox* box = f.ui().check("chk_datalogger");
    box->click();
    set_second(f, 1);
    w->tick();
    box->click();  // off
    EXPECT_FALSE(f.logger.switched_on());
    set_second(f, 2);
    w->tick();
    box->click();  // on again: writes at the next tick, after an empty line
    set_second(f, 3);
    w->tick();
    const auto lines = lines_of(bytes_of(day_file(f)));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].substr(0, 24), stamp(1));
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3].substr(0, 24), stamp(3));
}

// The log's path leads into a subfolder that the test does not create, so the append fails. The
// user gets one message, logger and check box both go off, and the poll itself still counts as
// connected.
TEST(OnlineLogger, AFailedAppendSwitchesTheLoggerOff)
{
    OnlineFixture f(multi_unit);
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open(Language::german, f.folder.file("gone/log.csv"));
    ASSERT_NE(w, nullptr);
    QCheckBox* box = f.ui().check("chk_datalogger");
    box->click();
    w->tick();
    ASSERT_EQ(f.user.errors().size(), 1u);
    EXPECT_FALSE(f.user.errors()[0].empty());
    EXPECT_FALSE(f.logger.switched_on());
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(w->last_tick()->connected);
}

// The ways a window closes: its close box, Escape, and "Fenster schließen".
struct CloseWay {
    const char* what;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing. The window therefore comes in as an argument.
    void (*close)(gui::OnlineWindowBase&);
};

void PrintTo(const CloseWay& c, std::ostream* os) { *os << c.what; }

const CloseWay close_ways[] = {
    {"close box", [](gui::OnlineWindowBase& w) { w.close(); }},
    {"Escape",
     [](gui::OnlineWindowBase& w) {
         // sendEvent delivers at once and does not take ownership, so the event can live on the
         // stack. postEvent would need one from the heap.
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&w, &escape);
     }},
    {"close button", [](gui::OnlineWindowBase& w) { w.controls().button("BitBtn1")->click(); }},
};

class OnlineClose : public ::testing::TestWithParam<CloseWay> {};

// Closes twice in the same way, first answering no and then yes. After the no, window, logger and
// check box must be as before; after the yes, all three must be off or closed.
TEST_P(OnlineClose, AsksWhileTheLoggerRunsAndCancelKeepsLogging)
{
    OnlineFixture f(multi_unit);
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open(Language::german, f.folder.file("log.csv"));
    ASSERT_NE(w, nullptr);
    QCheckBox* box = f.ui().check("chk_datalogger");
    box->click();
    w->tick();

    f.user.answers = {false};
    GetParam().close(*w);
    ASSERT_EQ(f.user.questions().size(), 1u);
    EXPECT_EQ(f.user.questions()[0], "Datenlogger ist aktiv. Die Datenaufnahme wird beendet.Trotzdem fortfahren ?");
    EXPECT_TRUE(w->isVisible()) << "Cancel keeps the window open";
    EXPECT_TRUE(f.logger.switched_on());
    EXPECT_TRUE(box->isChecked());
    // A tick after the refused close: that the logger is still switched on does not yet show that
    // it writes.
    w->tick();
    EXPECT_EQ(w->last_tick()->log.outcome, DataLogger::Step::written) << "and the logger running";

    f.user.answers = {true};
    GetParam().close(*w);
    EXPECT_EQ(f.user.questions().size(), 2u);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(f.logger.switched_on());
    EXPECT_FALSE(box->isChecked());
}

// The counterpart to the question: the logger is not switched on here, so the window must close at
// the first attempt in each of the ways.
TEST_P(OnlineClose, ClosesWithoutQuestionWhileTheLoggerIsOff)
{
    OnlineFixture f(multi_unit);
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open(Language::german, f.folder.file("log.csv"));
    ASSERT_NE(w, nullptr);
    GetParam().close(*w);
    EXPECT_TRUE(f.user.questions().empty());
    EXPECT_FALSE(w->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, OnlineClose, ::testing::ValuesIn(close_ways));

// A plain test that runs once. The parameterised suite of the same name is registered with the
// prefix "Ways/", so the two do not clash.
TEST(OnlineClose, CloseButtonGivesOk)
{
    OnlineFixture f(multi_unit);
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open();
    ASSERT_NE(w, nullptr);
    f.ui().button("BitBtn1")->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

}  // namespace
}  // namespace gnx::test
