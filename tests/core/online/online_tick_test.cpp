/*
 * Runs whole ticks of the online window, from the fake unit over the poll and the view to a real
 * day file in a temporary folder. One tick polls, shows the view through the callback and then
 * logs; the logger and its countdown live outside the tick and are shared with it. The tests cover
 * the order of these steps, a hidden window, a silent unit, a failed append, a tick that starts
 * inside another one, and closing the window while the logger is on.
 */
#include "online/online_tick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/temp_folder.h"
#include "files/day_file_log.h"
#include "support/fake_unit.h"
#include "support/recording_user_port.h"

namespace gnx {
namespace {

using test::Request;

// The fixed date also fixes the file name: run.csv becomes run_240131.csv.
class FixedLogClock : public LogClock {
public:
    LogTime now() const override { return {2024, 1, 31, 13, 45, 10, 123}; }
};

class OnlineTickTest : public ::testing::Test {
protected:
    OnlineTickTest()
    {
        port.open({"/dev/fake", 9600, std::nullopt});
        unit.registers[1000] = 555;
        unit.registers[1001] = 635;
        unit.registers[1033] = 250;
        unit.registers[3005] = 1;
        // A poll does not fetch the sensor type, so the image gets it here.
        image.set_sensor_type(0);
    }

    // Rate index 0 makes a record due on each tick, so one run is enough to write one.
    OnlineTick make_tick(int rate_index = 0)
    {
        OnlineTickSettings settings{Language::english, ',', {folder.file("run.csv"), rate_index}, std::nullopt};
        return OnlineTick(ctx, logger, OnlineWindow::multi_sensor, settings);
    }

    std::vector<std::string> log_lines() const
    {
        const std::string bytes = test::bytes_of(folder.file("run_240131.csv"));
        std::vector<std::string> lines;
        // Only text closed by CR LF counts as a line; a rest without a line end would be dropped
        // and show up as a missing line.
        for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(bytes.substr(start, end - start));
        return lines;
    }

    test::TempFolder folder;
    test::FakeClock clock;
    test::FakeSerialPort port{clock};
    test::FakeUnit unit{port};
    test::RecordingUserPort user;
    Catalogue texts{Language::english};
    ModbusMaster master{port, clock, user, texts};
    DeviceImage image;
    DeviceContext ctx{master, image, user, texts};
    FixedLogClock log_clock;
    DayFileLog day_files;
    DataLogger logger{log_clock, day_files};
};

TEST_F(OnlineTickTest, PollShowThenLog)
{
    OnlineTick tick = make_tick();
    logger.switch_on(true);
    std::vector<std::string> order;
    const auto out = tick.run(true, [&](const OnlineView& view) {
        order.push_back("show " + view.text("pnl_main"));
        // Running the check inside the callback is what proves the order: on this first tick the
        // day file comes into being only with the record.
        EXPECT_FALSE(std::filesystem::exists(folder.file("run_240131.csv"))) << "shown before the record";
    });
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->polled);
    EXPECT_TRUE(out->connected);
    EXPECT_EQ(order, std::vector<std::string>{"show 250  "});
    EXPECT_EQ(out->log.outcome, DataLogger::Step::written);
    const auto lines = log_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(0, 24), "31.01.2024;13:45:10.123;");
    // The log holds the bare number, without the two blanks that end the panel's text.
    EXPECT_NE(lines[1].find(";250;"), std::string::npos) << lines[1];
}

// The countdown goes on while the window is hidden, so hiding it does not stretch the interval: 3
// after the first tick, 2 after the hidden one.
TEST_F(OnlineTickTest, HiddenWindowNeitherPollsNorLogsButCountsDown)
{
    OnlineTick tick = make_tick(1);
    logger.switch_on(true);
    ASSERT_TRUE(tick.run(true));
    EXPECT_EQ(logger.countdown(), 3);
    const auto out = tick.run(false);
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->polled);
    EXPECT_EQ(out->log.outcome, DataLogger::Step::idle);
    EXPECT_EQ(logger.countdown(), 2);
    // One poll at firmware 635 takes three reads, so a count of 3 shows that the hidden tick sent
    // nothing.
    EXPECT_EQ(unit.requests.size(), 3u) << "one poll only";
}

TEST_F(OnlineTickTest, UnitThatStopsAnsweringGivesEmptyRecordsAndTheRedState)
{
    OnlineTick tick = make_tick();
    logger.switch_on(true);
    ASSERT_TRUE(tick.run(true));
    // No register lies below 0, so from here on no request is answered.
    unit.answer_below = 0;
    const auto out = tick.run(true);
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->connected);
    EXPECT_EQ(out->view.find("stb_status")->background, Colour::red);
    for (const ControlView& c : out->view.controls) {
        if (c.control == "stb_status") continue;
        // An empty text tells the window to leave the panel as it is; `stale` marks the value as
        // old.
        EXPECT_FALSE(c.text) << c.control << ": the panels keep their last values";
        EXPECT_EQ(c.stale, true) << c.control << " is marked as from an earlier poll";
    }
    ASSERT_NE(out->view.find("pnl_main"), nullptr);
    // The last request is the first block of a poll: the tick gave up there.
    EXPECT_EQ(unit.requests.back(), (Request{3, 1000, 125}));
    const auto lines = log_lines();
    // Header, full record, empty record: the failed poll still takes its place in the log.
    ASSERT_EQ(lines.size(), 3u);
    const auto separators = static_cast<std::size_t>(count_separators(lines[0]));
    // The record is padded to the header's columns. One ';' already stands between date and time,
    // hence the - 1.
    EXPECT_EQ(lines[2], "31.01.2024;13:45:10.123" + std::string(separators - 1, ';'));
    EXPECT_TRUE(user.shown.empty()) << "a failed poll shows no message";
}

TEST_F(OnlineTickTest, AFailedAppendIsShownAndSwitchesTheLoggerOff)
{
    // The folder "gone" does not exist and is not created, so the append fails with the system's
    // own message.
    OnlineTickSettings settings{Language::english, ',', {folder.file("gone/run.csv"), 0}, std::nullopt};
    OnlineTick tick(ctx, logger, OnlineWindow::multi_sensor, settings);
    logger.switch_on(true);
    const auto out = tick.run(true);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->log.outcome, DataLogger::Step::failed);
    EXPECT_FALSE(logger.switched_on());
    ASSERT_EQ(user.errors().size(), 1u);
    EXPECT_NE(user.errors()[0].find("No such file or directory"), std::string::npos);
}

// A message box inside a tick lets the next timer event in: that tick
// returns at once, without stepping the countdown.
class ReenteringUserPort : public test::RecordingUserPort {
public:
    void show_error(std::string_view text) override
    {
        // The message is recorded first, so it is kept whatever the nested tick does.
        test::RecordingUserPort::show_error(text);
        if (reenter) inner = reenter();
    }
    std::function<bool()> reenter;
    // Starts as true, so that the false expected by the test can only come from a nested tick that
    // really ran and returned nothing.
    bool inner = true;
};

TEST_F(OnlineTickTest, TickDuringATickReturnsAtOnce)
{
    ReenteringUserPort box;
    DeviceContext box_ctx{master, image, box, texts};
    // The missing folder makes the outer tick show an error box, and that box is where the nested
    // tick starts.
    OnlineTickSettings settings{Language::english, ',', {folder.file("gone/run.csv"), 2}, std::nullopt};
    OnlineTick tick(box_ctx, logger, OnlineWindow::multi_sensor, settings);
    std::size_t requests_before_inner = 0;
    int countdown_before_inner = -1;
    // Takes the counts right before the nested tick. They are compared after the outer tick has
    // ended, so neither the nested tick nor the rest of the outer one may poll or step the
    // countdown.
    box.reenter = [&] {
        requests_before_inner = unit.requests.size();
        countdown_before_inner = logger.countdown();
        EXPECT_TRUE(tick.busy());
        return tick.run(true).has_value();
    };
    logger.switch_on(true);
    ASSERT_TRUE(tick.run(true));
    EXPECT_FALSE(box.inner);
    EXPECT_EQ(unit.requests.size(), requests_before_inner);
    EXPECT_EQ(logger.countdown(), countdown_before_inner);
    // The mark has to be cleared again at the end, or all later ticks would return at once.
    EXPECT_FALSE(tick.busy());
}

// With the logger off the window closes without a question. A yes switches the logger off before
// closing, a no leaves both the window and the logger as they were.
TEST_F(OnlineTickTest, ClosingWithTheLoggerOnAsksFirst)
{
    struct Case {
        bool switched_on;
        bool answer;
        bool closes;
        std::size_t questions;
    } cases[] = {{false, false, true, 0}, {true, false, false, 1}, {true, true, true, 1}};
    for (const Case& c : cases) {
        user.shown.clear();
        user.answers = {c.answer};
        logger.switch_on(c.switched_on);
        EXPECT_EQ(confirm_close_online(logger, user, texts), c.closes);
        EXPECT_EQ(user.questions().size(), c.questions);
        EXPECT_EQ(logger.switched_on(), c.switched_on && !c.closes);
        if (c.questions) {
            EXPECT_EQ(user.questions()[0], texts(MsgId::MsgLoggerActive));
        }
    }
}

}  // namespace
}  // namespace gnx
