#include "online/data_logger.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace gnx {
namespace {

class FixedLogClock : public LogClock {
public:
    LogTime now() const override { return {2024, 1, 31, 13, 45, 10, 123}; }
};

// Takes the records as they come, or refuses them while `refuse` is set.
class RecordingAppender : public LogAppender {
public:
    std::optional<std::string> append(const std::string& base_name, const LogTime&, std::string_view,
                                      std::string_view record, bool run_start) override
    {
        calls.push_back({base_name, std::string(record), run_start});
        if (refuse) return std::string("refused");
        return std::nullopt;
    }

    struct Call {
        std::string base_name;
        std::string record;
        bool run_start;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    bool refuse = false;
};

// A run starts at switching on and is set off in the file by its first
// record that reaches it: a refused append leaves the start for the next.
TEST(DataLoggerRuns, TheFirstRecordThatReachesTheFileAfterSwitchingOnStartsTheRun)
{
    FixedLogClock clock;
    RecordingAppender appender;
    DataLogger logger(clock, appender);
    const LogTime t = clock.now();
    logger.switch_on(true);
    EXPECT_EQ(logger.append_line("a.csv", t, "H\r\n", "r1"), std::nullopt);
    EXPECT_EQ(logger.append_line("a.csv", t, "H\r\n", "r2"), std::nullopt);
    logger.switch_on(false);
    logger.switch_on(true);
    appender.refuse = true;
    EXPECT_EQ(logger.append_line("a.csv", t, "H\r\n", "r3"), "refused");
    EXPECT_TRUE(logger.run_start());
    appender.refuse = false;
    EXPECT_EQ(logger.append_line("a.csv", t, "H\r\n", "r4"), std::nullopt);
    EXPECT_FALSE(logger.run_start());
    using Call = RecordingAppender::Call;
    EXPECT_EQ(appender.calls, (std::vector<Call>{{"a.csv", "r1", true},
                                                 {"a.csv", "r2", false},
                                                 {"a.csv", "r3", true},
                                                 {"a.csv", "r4", true}}));
}

// The step builds the record of the poll (the time stamp alone after a
// failed poll) and hands it on with the header; a refused one switches the
// logger off and names the day file.
TEST(DataLoggerRuns, AStepHandsTheRecordOnAndARefusalSwitchesTheLoggerOff)
{
    FixedLogClock clock;
    RecordingAppender appender;
    DataLogger logger(clock, appender);
    DeviceImage image;
    image.set_sensor_type(0);
    image.set_firmware_version(635);
    const OnlineView view = online_poll_view(OnlineWindow::multi_sensor, image, true, Language::english, '.');
    const LogSettings settings{"logs/run.csv", 0};
    logger.switch_on(true);
    logger.step_countdown();
    DataLogger::Step step = logger.log_step(settings, {image, nullptr, Language::english, '.', std::nullopt});
    EXPECT_EQ(step.outcome, DataLogger::Step::written);
    EXPECT_EQ(step.file, "logs/run_240131.csv");
    ASSERT_EQ(appender.calls.size(), 1u);
    EXPECT_EQ(appender.calls[0].record, log_empty_record(clock.now()));

    appender.refuse = true;
    logger.step_countdown();
    step = logger.log_step(settings, {image, &view, Language::english, '.', std::nullopt});
    EXPECT_EQ(step.outcome, DataLogger::Step::failed);
    EXPECT_EQ(step.error, "refused");
    EXPECT_FALSE(logger.switched_on());
    ASSERT_EQ(appender.calls.size(), 2u);
    EXPECT_EQ(appender.calls[1].record, log_full_record(image, view, clock.now(), '.'));
}

}  // namespace
}  // namespace gnx
