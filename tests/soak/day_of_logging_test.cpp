// Two days of an online window with the data logger on, against the
// simulated unit without pacing: the ticks follow one another at once, and
// the logger's clock is a counter that moves 950 ms a tick, so 48 hours with
// two day changes pass in a few minutes. Every logging rate runs side by
// side, one logger each, on the same polls: the first through the online
// tick itself, the others with the tick's own steps (countdown, then the
// record of that tick's poll).
//
// Checked: every record that is due is in its day file exactly once and in
// order, each day file holds its header and whole lines only, and resident
// memory stays flat (both figures are printed).
//
// GNX_SOAK_HOURS shortens or lengthens the run (default 48).
#include <gtest/gtest.h>

#include "support/resident_memory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/temp_folder.h"
#include "files/day_file_log.h"
#include "online/online_poll.h"
#include "online/online_view.h"
#include "unit/session.h"
#include "online/online_tick.h"
#include "serial/posix_serial_port.h"
#include "support/recording_user_port.h"
#include "support/sim_process.h"

namespace gnx::test {
namespace {

constexpr long long tick_ms = 950;
// Noon of 30 December 2026: the run crosses into the 31st and into the new
// year, so the day files' names change in day, month and year.
constexpr int start_year = 2026, start_month = 12, start_day = 30, start_hour = 12;

int soak_hours()
{
    const char* text = std::getenv("GNX_SOAK_HOURS");
    const int hours = text ? std::atoi(text) : 48;
    return hours > 0 ? hours : 48;
}

int days_in_month(int year, int month)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The calendar time `ms` after the start.
LogTime time_after(long long ms)
{
    LogTime t{start_year, start_month, start_day, start_hour, 0, 0, 0};
    t.millisecond = static_cast<int>(ms % 1000);
    long long seconds = ms / 1000;
    t.second = static_cast<int>(seconds % 60);
    long long minutes = seconds / 60;
    t.minute = static_cast<int>(minutes % 60);
    long long hours = minutes / 60 + t.hour;
    t.hour = static_cast<int>(hours % 24);
    for (long long days = hours / 24; days > 0; --days) {
        if (++t.day > days_in_month(t.year, t.month)) {
            t.day = 1;
            if (++t.month > 12) {
                t.month = 1;
                ++t.year;
            }
        }
    }
    return t;
}

// The link's clock without the waits for the line's silences.
class NoSilenceClock final : public SteadyClock {
public:
    void sleep_until_us(std::int64_t) const override {}
};

// A clock that reads the simulated time of the current tick.
class TickClock final : public LogClock {
public:
    LogTime now() const override { return time_after(tick * tick_ms); }
    long long tick = 0;
};

// "dd.mm.yyyy;hh:mm:ss.mmm;", the start of a record.
std::string stamp(const LogTime& t)
{
    char text[40];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d;%02d:%02d:%02d.%03d;", t.day, t.month, t.year, t.hour, t.minute,
                  t.second, t.millisecond);
    return text;
}

std::string bytes_of_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DayOfLogging, EveryRecordOnceInWholeLinesAndMemoryFlat)
{
    const int hours = soak_hours();
    const long long ticks = hours * 3600000LL / tick_ms;

    TempFolder folder;
    // Two days of polls in minutes leave no time for the line's silences: the
    // master skips them and the unit takes requests at once.
    SimProcess sim({"--sensor-type", "0", "--firmware", "635", "--set", "3005=7"}, SimTiming::lenient);
    ASSERT_TRUE(sim.ok());
    RecordingUserPort user;
    Session session(std::make_unique<PosixSerialPort>(), user, std::make_unique<NoSilenceClock>());
    session.connection = {sim.device_path(), 9600, 1, Parity::even};
    session.set_com();
    ASSERT_TRUE(session.PortOpen);
    DeviceContext ctx = session.device();
    const auto window = read_for_online(ctx);
    ASSERT_TRUE(window.has_value());

    TickClock clock;
    std::vector<std::unique_ptr<DayFileLog>> day_files;
    std::vector<std::unique_ptr<DataLogger>> loggers;
    std::vector<LogSettings> settings;
    for (int rate = 0; rate < log_rate_count; ++rate) {
        day_files.push_back(std::make_unique<DayFileLog>());
        loggers.push_back(std::make_unique<DataLogger>(clock, *day_files.back()));
        settings.push_back({folder.file("rate" + std::to_string(rate) + ".csv"), rate});
        loggers.back()->switch_on(true);
    }
    OnlineTick tick(ctx, *loggers[0], *window, {Language::english, ',', settings[0], std::nullopt});

    // Records written per rate; each must come on its due tick: switching on
    // makes the first tick write, then every `interval` ticks. (Counted, not
    // listed, so the test's own bookkeeping does not grow with the run.)
    std::vector<long long> written(log_rate_count, 0);
    const auto interval = [](int rate) -> long long { return LogIntervalTable[static_cast<std::size_t>(rate)].ticks; };
    const auto due_tick = [&](int rate, long long k) { return k * interval(rate); };
    long long failed_polls = 0;
    long rss_start = 0;
    for (clock.tick = 0; clock.tick < ticks; ++clock.tick) {
        if (clock.tick == ticks / 10) rss_start = resident_kib();  // after the files and buffers settled
        const auto outcome = tick.run(true);
        ASSERT_TRUE(outcome.has_value());
        if (!outcome->connected) ++failed_polls;
        if (outcome->log.outcome == DataLogger::Step::written) {
            ASSERT_EQ(clock.tick, due_tick(0, written[0]++));
        }
        ASSERT_NE(outcome->log.outcome, DataLogger::Step::failed) << outcome->log.error;
        const LogContent content{session.image, outcome->connected ? &outcome->view : nullptr, Language::english, ',',
                                 std::nullopt};
        for (int rate = 1; rate < log_rate_count; ++rate) {
            loggers[rate]->step_countdown();
            const auto step = loggers[rate]->log_step(settings[rate], content);
            ASSERT_NE(step.outcome, DataLogger::Step::failed) << step.error;
            if (step.outcome == DataLogger::Step::written) {
                ASSERT_EQ(clock.tick, due_tick(rate, written[rate]++)) << "rate " << rate;
            }
        }
    }
    const long rss_end = resident_kib();
    std::printf("%d simulated hours, %lld ticks, %lld failed polls; resident memory %ld KiB after a tenth, %ld KiB "
                "at the end\n",
                hours, ticks, failed_polls, rss_start, rss_end);
    EXPECT_TRUE(user.errors().empty());
    EXPECT_LT(rss_end - rss_start, 4096) << "resident memory grows";

    for (int rate = 0; rate < log_rate_count; ++rate) {
        SCOPED_TRACE("rate " + std::to_string(rate));
        ASSERT_EQ(written[rate], (ticks + interval(rate) - 1) / interval(rate)) << "records not written";

        // The records in the day files, in file-name order, against the due ticks.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("rate" + std::to_string(rate) + "_", 0) == 0) files[name] = bytes_of_file(entry.path());
        }
        std::map<std::string, int> expected_files;
        for (long long k = 0; k < written[rate]; ++k) {
            const std::string path =
                log_day_file_name(settings[rate].file_name, time_after(due_tick(rate, k) * tick_ms));
            ++expected_files[std::filesystem::path(path).filename().string()];
        }
        ASSERT_EQ(files.size(), expected_files.size());

        long long next = 0;
        for (const auto& [name, content] : files) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(expected_files.contains(name));
            ASSERT_TRUE(content.ends_with("\r\n")) << "a line cut short";
            std::vector<std::string> lines;
            for (std::size_t from = 0; from < content.size();) {
                const std::size_t end = content.find("\r\n", from);
                lines.push_back(content.substr(from, end - from));
                from = end + 2;
            }
            ASSERT_GE(lines.size(), 2u);
            const int fields = count_separators(lines[0]);
            std::size_t records = 0;
            for (std::size_t i = 1; i < lines.size(); ++i) {
                if (count_separators(lines[i]) == 0) continue;  // the run's start line
                ASSERT_EQ(count_separators(lines[i]), fields) << lines[i];
                ASSERT_LT(next, written[rate]);
                ASSERT_TRUE(lines[i].starts_with(stamp(time_after(due_tick(rate, next) * tick_ms)))) << lines[i];
                ++next;
                ++records;
            }
            EXPECT_EQ(static_cast<int>(records), expected_files[name]);
        }
        EXPECT_EQ(next, written[rate]) << "records missing from the files";
    }
}

}  // namespace
}  // namespace gnx::test
