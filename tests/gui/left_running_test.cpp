// A unit the program could not take out of output-calibration mode, or whose
// multi-point run it could not stop, against the simulated unit with its
// line cut through the control FIFO: one message for the failure, the main
// window's status bar naming what may still run, the watch switching it off
// by itself once the line is back, the warning gone and the end told once.
// With GNX_STATUS_SHOTS set the main window is kept there with the warning
// in each language (left_running_LANG.png) to be looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <thread>

#include "main_window/main_window.h"
#include "support/calibration_fixture.h"
#include "texts/message_names.h"

namespace gnx::test {
namespace {

std::vector<std::string> keys(const RecordingUserPort& user)
{
    std::vector<std::string> out;
    for (const RecordingUserPort::Shown& s : user.shown) {
        const std::optional<MsgId> id = find_message(s.text);
        out.push_back(id ? std::string(message_name(*id)) : s.text);
    }
    return out;
}

QLabel* warning_of(CalibrationFixture& c) { return c.f->window().status_bar()->warning(); }

// Runs the event loop (the window's timer among it) until done() or the
// limit; the milliseconds it took, and the longest time the loop was held
// by one event (one attempt of the watch while the line is cut).
struct Waited {
    qint64 ms = 0;
    qint64 longest_hold_ms = 0;
    bool done = false;
};
Waited run_until(const std::function<bool()>& done, int limit_ms)
{
    Waited w;
    QElapsedTimer total;
    total.start();
    QElapsedTimer hold;
    hold.start();
    while (!(w.done = done()) && total.elapsed() < limit_ms) {
        hold.restart();
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        w.longest_hold_ms = std::max(w.longest_hold_ms, hold.elapsed());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    w.ms = total.elapsed();
    return w;
}

// The line is cut while the 4 mA trim of output 2 is open; ">" fails the
// mode write, the user declines to try the switch-off again.
TEST(LeftInOutputMode, WarnedThenSwitchedOffByItselfOnceTheLineIsBack)
{
    CalibrationFixture c({"--sensor-type", "0", "--firmware", "635"});
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.read_unit());
    c.f->image().CalibBlock[calib::output_cal_4ma + 1] = 1800;
    c.f->user.default_answer = false;
    ASSERT_TRUE(c.click_with_dialog("cmd_calib_4ma_2", *c.out, [&] {
        ASSERT_TRUE(c.control("fault silent"));
        c.out->controls().button("cmd_calout_up")->click();
        QApplication::processEvents();
        EXPECT_FALSE(c.out->isVisible());
    }));
    EXPECT_EQ(keys(c.f->user), (std::vector<std::string>{"MsgLinkTimeout", "MsgOutputModeStillOn"}))
        << "one message for the failed move, then the question; no second time-out box";
    ASSERT_TRUE(c.f->session().output_mode_left_on);

    // The warning comes with the window's next tick and stays while the line is cut.
    const Waited shown = run_until([&] { return !warning_of(c)->isHidden(); }, 2000);
    ASSERT_TRUE(shown.done);
    EXPECT_NE(warning_of(c)->text().toStdString().find("Analogausgang 2"), std::string::npos)
        << warning_of(c)->text().toStdString();
    c.requests();
    const Waited cut = run_until([] { return false; }, 2 * left_running_retry_ms + 500);
    const std::vector<std::string> tried = c.requests();
    EXPECT_GE(tried.size(), 1u) << "the watch keeps trying while the line is cut";
    EXPECT_LE(tried.size(), 3u) << "one attempt every few seconds";
    for (const std::string& r : tried) EXPECT_EQ(r, "write 1035 1 = 0");
    EXPECT_LE(cut.longest_hold_ms, ModbusMaster::reply_limit_ms + 800) << "the window is held one attempt at most";
    EXPECT_FALSE(warning_of(c)->isHidden());
    EXPECT_EQ(c.f->user.shown.size(), 2u) << "no message while it tries";

    ASSERT_TRUE(c.control("fault none"));
    const Waited back = run_until([&] { return !c.f->session().output_mode_left_on; }, 3 * left_running_retry_ms);
    ASSERT_TRUE(back.done);
    std::printf("output mode: 1035 = 0 confirmed %lld ms after the line came back\n", static_cast<long long>(back.ms));
    EXPECT_EQ(c.requests().back(), "write 1035 1 = 0");
    std::int32_t mode = -1;
    ASSERT_EQ(c.f->session().master().read_registers(1035, 1, &mode), LinkResult::link_ok);
    EXPECT_EQ(mode, 0) << "the unit holds 1035 = 0";
    c.requests();
    run_until([&] { return c.f->user.shown.size() > 2; }, 2000);
    EXPECT_TRUE(warning_of(c)->isHidden()) << "the warning is gone";
    ASSERT_EQ(c.f->user.infos().size(), 1u);
    EXPECT_EQ(c.f->user.infos()[0], "Analogausgang 2: Das Gerät hat das Verlassen des Ausgangs-Kalibriermodus bestätigt.");
    run_until([] { return false; }, left_running_retry_ms + 500);
    EXPECT_EQ(c.f->user.shown.size(), 3u) << "told once";
    EXPECT_TRUE(c.requests().empty()) << "nothing more is sent";
}

// The line is cut during a multi-point run; the stop after "Abbrechen" fails.
TEST(LeftInOutputMode, AMultiPointRunLeftGoingIsStoppedByItselfOnceTheLineIsBack)
{
    CalibrationFixture c({"--sensor-type", "5", "--firmware", "635"});
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.read_unit());
    ASSERT_TRUE(c.click_with_dialog("cmd_lumio_2", *c.lumio, [&] {
        ASSERT_TRUE(c.control("fault silent"));
        c.lumio->reject();
    }));
    ASSERT_EQ(c.f->user.shown.size(), 1u) << "one message for the failed stop";
    EXPECT_NE(c.f->user.errors()[0].find("eventuell weiter"), std::string::npos);
    ASSERT_TRUE(c.f->session().capture_left_running);

    ASSERT_TRUE(run_until([&] { return !warning_of(c)->isHidden(); }, 2000).done);
    EXPECT_NE(warning_of(c)->text().toStdString().find("Multipunkt-Kalibriermessung"), std::string::npos);
    run_until([] { return false; }, left_running_retry_ms + 500);
    EXPECT_FALSE(warning_of(c)->isHidden());
    c.requests();

    ASSERT_TRUE(c.control("fault none"));
    const Waited back = run_until([&] { return !c.f->session().capture_left_running; }, 3 * left_running_retry_ms);
    ASSERT_TRUE(back.done);
    std::printf("capture: 1072 = 0 confirmed %lld ms after the line came back\n", static_cast<long long>(back.ms));
    EXPECT_EQ(c.requests().back(), "write 1072 1 = 0");
    run_until([&] { return c.f->user.shown.size() > 1; }, 2000);
    EXPECT_TRUE(warning_of(c)->isHidden());
    EXPECT_EQ(c.f->user.infos(), std::vector<std::string>{"Das Gerät hat das Ende der Multipunkt-Kalibriermessung bestätigt."});
}

// The warning in each language, whole in the status bar of a window of 1366 pixels.
TEST(LeftInOutputMode, WarningInEachLanguage)
{
    CalibrationFixture c({"--sensor-type", "0", "--firmware", "635"});
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.read_unit());
    gui::MainWindow& w = c.f->window();
    w.resize(1366, 740);
    w.show();
    ASSERT_TRUE(c.control("fault silent"));
    c.f->session().output_mode_on = c.f->session().output_mode_left_on = true;
    c.f->session().output_mode_output = 2;
    struct Case {
        int language;
        const char* lang;
        const char* names;
    };
    for (const Case& k : {Case{0, "de", "Analogausgang 3"}, Case{1, "en", "Analog output 3"},
                          Case{2, "fr", "Sortie analogique 3"}}) {
        w.set_language(k.language);
        w.watch_left_running();
        QApplication::processEvents();
        QLabel* warning = warning_of(c);
        ASSERT_FALSE(warning->isHidden());
        EXPECT_TRUE(warning->text().startsWith(k.names)) << warning->text().toStdString();
        EXPECT_LE(w.width(), 1366) << "the window does not grow for the warning";
        EXPECT_GE(warning->width(), warning->sizeHint().width()) << "the whole text: " << k.lang;
        EXPECT_GE(w.status_bar()->panel(3)->width(), 40) << "the message panel keeps room";
        const QString dir = qEnvironmentVariable("GNX_STATUS_SHOTS");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            EXPECT_TRUE(w.grab().save(dir + "/left_running_" + k.lang + ".png"));
        }
    }
    ASSERT_TRUE(c.control("fault none"));
    c.f->session().output_mode_left_on = false;
    c.f->session().output_mode_on = false;
}

}  // namespace
}  // namespace gnx::test
