// The watch over what a unit may still be doing after the program gave up
// waiting for its confirmation (output-calibration mode, a capture run), on a
// fake unit and a fake clock: when it tries, what it tries first, the
// warning while something may run, and the notice of the end told once.
#include "calibration/left_running.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/fake_unit.h"
#include "support/recording_user_port.h"

namespace gnx {
namespace {

using test::Request;

struct WatchedUnit {
    WatchedUnit()
        : clock_owner(std::make_unique<test::FakeClock>()),
          clock(*clock_owner),
          port_owner(std::make_unique<test::FakeSerialPort>(clock)),
          port(*port_owner),
          unit(port),
          session(std::move(port_owner), user, std::move(clock_owner))
    {
        session.connection.PortName = "/dev/fake";
        session.set_com();
        session.texts.set_language(Language::english);
        unit.registers[1035] = 1;
        unit.registers[1072] = 1;
    }
    // What a trim of analog output `output` leaves after a declined retry.
    void output_left_on(int output)
    {
        session.output_mode_on = session.output_mode_left_on = true;
        session.output_mode_output = output;
        session.image.IdentBlock[35] = 1;
    }
    std::vector<Request> sent()
    {
        std::vector<Request> r = unit.requests;
        unit.requests.clear();
        return r;
    }

    std::unique_ptr<test::FakeClock> clock_owner;
    test::FakeClock& clock;
    std::unique_ptr<test::FakeSerialPort> port_owner;
    test::FakeSerialPort& port;
    test::FakeUnit unit;
    test::RecordingUserPort user;
    Session session;
    LeftRunningWatch watch{session};
};

const std::string output_2_warning = "Analog output 2 may still be in calibration mode (trial current): switching it off …";
const std::string output_2_off = "Analog output 2: the unit has confirmed leaving output-calibration mode.";

TEST(LeftRunningWatch, OneAttemptEveryIntervalUntilTheUnitConfirmsThenToldOnce)
{
    WatchedUnit w;
    w.output_left_on(1);
    w.unit.answer_below = 0;  // the line is still cut

    LeftRunningWatch::Step s = w.watch.step(true);
    EXPECT_FALSE(s.attempted) << "the procedure has just made its own attempts";
    EXPECT_EQ(s.warning, output_2_warning);
    EXPECT_TRUE(s.ended.empty());

    w.clock.advance(left_running_retry_ms - 1);
    EXPECT_FALSE(w.watch.step(true).attempted);
    w.clock.advance(1);
    const std::int64_t before = w.clock.now;
    s = w.watch.step(true);
    EXPECT_TRUE(s.attempted);
    EXPECT_LE(w.clock.now - before, 1200) << "one attempt within the reply limit, no more";
    EXPECT_EQ(w.sent(), (std::vector<Request>{{16, 1035, 1}}));
    EXPECT_EQ(s.warning, output_2_warning);
    EXPECT_TRUE(s.ended.empty());
    EXPECT_TRUE(w.session.output_mode_left_on);
    EXPECT_EQ(w.session.image.IdentBlock[35], 1) << "the image does not pretend";

    w.clock.advance(left_running_retry_ms - 1);
    EXPECT_FALSE(w.watch.step(true).attempted) << "the next one an interval after the failed one";
    EXPECT_TRUE(w.sent().empty());

    w.unit.answer_below = 4000;  // the line is back
    w.clock.advance(1);
    s = w.watch.step(true);
    EXPECT_TRUE(s.attempted);
    EXPECT_EQ(w.sent(), (std::vector<Request>{{16, 1035, 1}}));
    EXPECT_EQ(w.unit.registers[1035], 0);
    EXPECT_TRUE(s.warning.empty());
    EXPECT_EQ(s.ended, std::vector<std::string>{output_2_off});
    EXPECT_FALSE(w.session.output_mode_left_on);
    EXPECT_FALSE(w.session.output_mode_on);

    w.clock.advance(10 * left_running_retry_ms);
    s = w.watch.step(true);
    EXPECT_FALSE(s.attempted);
    EXPECT_TRUE(s.ended.empty()) << "told once";
    EXPECT_TRUE(w.sent().empty());
    EXPECT_TRUE(w.user.shown.empty()) << "the watch itself shows nothing";
}

TEST(LeftRunningWatch, NoAttemptWhileTheCallerSaysTheUnitIsBusy)
{
    WatchedUnit w;
    w.output_left_on(0);
    w.watch.step(false);
    w.clock.advance(5 * left_running_retry_ms);
    const LeftRunningWatch::Step s = w.watch.step(false);
    EXPECT_FALSE(s.attempted);
    EXPECT_FALSE(s.warning.empty()) << "the warning stays";
    EXPECT_TRUE(w.sent().empty());
    EXPECT_TRUE(w.watch.step(true).attempted) << "due at once when allowed again";
}

// Any contact the unit answers switches the mode off (the session's
// observer); the watch then only tells the end.
TEST(LeftRunningWatch, AnEndByAnotherContactIsToldWithoutAnAttempt)
{
    WatchedUnit w;
    w.output_left_on(2);
    EXPECT_FALSE(w.watch.step(true).warning.empty());
    std::int32_t family = 0;
    ASSERT_EQ(w.session.master().read_registers(1000, 1, &family), LinkResult::link_ok);
    EXPECT_EQ(w.sent(), (std::vector<Request>{{3, 1000, 1}, {16, 1035, 1}}));
    const LeftRunningWatch::Step s = w.watch.step(true);
    EXPECT_FALSE(s.attempted);
    EXPECT_EQ(s.ended,
              std::vector<std::string>{"Analog output 3: the unit has confirmed leaving output-calibration mode."});
}

// A new trim that takes charge of the mode clears the mark without the
// unit's word: the end is told only once that trim has the unit confirm it.
TEST(LeftRunningWatch, ATrimInChargeEndsItOnlyByItsOwnSwitchOff)
{
    WatchedUnit w;
    w.output_left_on(1);
    w.watch.step(true);
    w.session.output_mode_left_on = false;  // OutputTrim::begin: the trim is in charge
    LeftRunningWatch::Step s = w.watch.step(true);
    EXPECT_TRUE(s.warning.empty());
    EXPECT_TRUE(s.ended.empty()) << "the unit has not said so";
    ASSERT_TRUE(w.session.leave_output_mode());  // the trim's switch-off
    s = w.watch.step(true);
    EXPECT_EQ(s.ended, std::vector<std::string>{output_2_off});
}

TEST(LeftRunningWatch, ModeFirstThenTheCaptureStopAtOnce)
{
    WatchedUnit w;
    w.session.texts.set_language(Language::german);
    w.output_left_on(0);
    w.session.capture_left_running = true;
    LeftRunningWatch::Step s = w.watch.step(true);
    EXPECT_EQ(s.warning,
              "Analogausgang 1 evtl. noch im Kalibriermodus (Probestrom): wird ausgeschaltet …  "
              "Multipunkt-Kalibriermessung läuft evtl. noch im Gerät: wird beendet …");
    w.clock.advance(left_running_retry_ms);
    s = w.watch.step(true);
    EXPECT_EQ(w.sent(), (std::vector<Request>{{16, 1035, 1}})) << "one request a step";
    EXPECT_EQ(s.ended.size(), 1u);
    s = w.watch.step(true);
    EXPECT_TRUE(s.attempted) << "the capture's stop follows at once";
    EXPECT_EQ(w.sent(), (std::vector<Request>{{16, 1072, 1}}));
    EXPECT_EQ(w.unit.registers[1072], 0);
    EXPECT_FALSE(w.session.capture_left_running);
    EXPECT_TRUE(s.warning.empty());
    EXPECT_EQ(s.ended, std::vector<std::string>{"Das Gerät hat das Ende der Multipunkt-Kalibriermessung bestätigt."});
}

TEST(LeftRunningWatch, NothingLeftRunningSendsNothing)
{
    WatchedUnit w;
    for (int k = 0; k < 3; ++k) {
        w.clock.advance(left_running_retry_ms);
        const LeftRunningWatch::Step s = w.watch.step(true);
        EXPECT_FALSE(s.attempted);
        EXPECT_TRUE(s.warning.empty());
        EXPECT_TRUE(s.ended.empty());
    }
    EXPECT_TRUE(w.sent().empty());
}

}  // namespace
}  // namespace gnx
