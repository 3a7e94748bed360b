// granexcfg-cli log against the simulated unit: day files written by the
// online window's logger from the same polls, a second run in the same day
// file, a stop by Ctrl-C between records, a unit lost and found again during
// a run, and a log file that cannot be written.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "support/sim_control.h"
#include "support/sim_process.h"

namespace gnx {
namespace {

namespace fs = std::filesystem;

// Ceiling in milliseconds for one wait, used for lines in the day file and for handing a command
// to the control fifo. It is a limit and not a delay: wait_for_lines returns as soon as its
// condition holds.
constexpr int wait_limit_ms = 30000;

// Binary mode keeps each CR LF as it was written, which lines_of depends on. A file that cannot be
// opened gives an empty string.
std::string bytes_of(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits at CR LF only, so a bare line feed would stay inside its line. "a\r\n\r\n" gives two
// lines, "a" and an empty one; no bytes give no lines.
std::vector<std::string> lines_of(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    // After the loop, start is just past the last CR LF, so it equals the size only if nothing
    // follows that line end. The check does not end the function, so the whole lines before a torn
    // one are still returned.
    EXPECT_EQ(start, bytes.size()) << "the file ends with a whole line";
    return lines;
}

// One less than the number of fields. Comparing a record's count with the header's shows that the
// record has a field for each column.
std::size_t separators(const std::string& line)
{
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), ';'));
}

// A record after a failed poll: the time stamp and nothing else.
bool is_empty_record(const std::string& line, std::size_t header_separators)
{
    // The 23 characters of the stamp already hold one separator, between date and time, hence the
    // minus 1. With 10 separators in the header, an empty record has 23 + 9 = 32 characters, and
    // those from index 23 on are all semicolons. The stamp's own characters are not looked at.
    return line.size() == 23 + header_separators - 1 && line.find_first_not_of(';', 23) == std::string::npos;
}

// Gives each test a folder of its own, named by process id and test name, so that runs side by
// side do not mix their day files. The unit is not started in SetUp because its options differ
// from test to test. Tests that let the command finish use run_command; those that act during a
// run keep it in logger.
class CliLogAgainstSimulatedUnit : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("gnx-cli-log-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left; an old day file would
        // be continued and spoil the line counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // The logger goes before the unit it polls, and the folder last, because the day files and
        // the control fifo are in it.
        logger.reset();
        sim.reset();
        fs::remove_all(dir);
    }

    void start_sim(std::vector<std::string> options = {})
    {
        sim = std::make_unique<test::SimProcess>(options);
        ASSERT_TRUE(sim->ok());
    }

    // Needs start_sim first, since the port is the running unit's device path. The port option
    // comes ahead of the command and its arguments.
    std::vector<std::string> cli_argv(std::vector<std::string> args) const
    {
        std::vector<std::string> argv{test::bin_path("granexcfg-cli"), "--port", sim->device_path()};
        argv.insert(argv.end(), args.begin(), args.end());
        return argv;
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    // The day files of base name "run" in the test's folder.
    std::vector<fs::path> day_files() const
    {
        // The prefix keeps out other entries such as the control fifo. The names end in yymmdd, so
        // sorting by name is sorting by day and the last entry is the newest file.
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind("run_", 0) == 0) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // The lines of the one day file; skips the test when the day changed during it.
    std::vector<std::string> day_file_lines()
    {
        // More than one file gives an empty list without a failure here. A test that wants to skip
        // in that case asks day_files() again, before it checks the number of lines.
        const auto files = day_files();
        if (files.size() > 1) return {};
        EXPECT_EQ(files.size(), 1u);
        if (files.empty()) return {};
        EXPECT_EQ(files[0].extension(), ".csv");
        // "run_" and six places for the date make ten characters; only the length is compared.
        EXPECT_EQ(files[0].stem().string().size(), std::string("run_yymmdd").size());
        return lines_of(bytes_of(files[0]));
    }

    // Waits until the day file's lines satisfy done; false when they never do.
    bool wait_for_lines(const std::function<bool(const std::vector<std::string>&)>& done)
    {
        // The steady clock keeps the limit right even if the system time is set during the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_limit_ms);
        while (std::chrono::steady_clock::now() < deadline) {
            const auto files = day_files();
            if (!files.empty()) {
                const std::string bytes = bytes_of(files.back());
                // The logger may be in the middle of a line when the file is read. Testing for the
                // final CR LF first keeps lines_of from recording a failure for a torn line, and
                // it means that done gets at least one line, so its lines[0] and back() exist.
                if (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0 && done(lines_of(bytes)))
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Members are destroyed in reverse order: logger, then unit, as in TearDown.
    fs::path dir;
    std::unique_ptr<test::SimProcess> sim;
    std::unique_ptr<test::BackgroundProcess> logger;
};

TEST_F(CliLogAgainstSimulatedUnit, RecordsOfTheOnlineWindowInTheDayFile)
{
    // All three sensors fitted, sensor 2 in error with kind 3 and code 0x0123.
    start_sim({"--set", "3005=7", "--set", "1005=5", "--set", "1067=3", "--set", "1063=0x0123"});
    const auto result = test::run_command(cli_argv({"--lang", "en", "log", path("run.csv"), "--records", "3"}));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("Interface status: Connected"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("3 records"), std::string::npos) << result.err;

    const auto lines = day_file_lines();
    if (day_files().size() > 1) GTEST_SKIP() << "the day changed during the test";
    // The header and three records.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("Date;Time;I-in[mA];Corrction-In;Correction-Out;Measured value;Total;Error;S1_RC;", 0), 0u)
        << lines[0];
    EXPECT_NE(lines[0].find(";FW:6.35/FWT-S1:"), std::string::npos);
    for (std::size_t k = 1; k < lines.size(); ++k) {
        SCOPED_TRACE(lines[k]);
        EXPECT_EQ(separators(lines[k]), separators(lines[0]));
        // The error field has three places parted by slashes; the code 0x0123 of sensor 2 is in
        // the middle one, as four hex digits, with dots for the other two.
        EXPECT_NE(lines[k].find(";./E 0123/.;"), std::string::npos);
        // A date of ten characters, with a dot at index 2, ends where the first separator is, at
        // index 10.
        EXPECT_EQ(lines[k][2], '.');
        EXPECT_EQ(lines[k][10], ';');
    }
}

TEST_F(CliLogAgainstSimulatedUnit, SecondRunContinuesTheDayFileAfterAnEmptyLine)
{
    start_sim({"--sensor-type", "5"});
    for (int run = 0; run < 2; ++run) {
        const auto result = test::run_command(cli_argv({"--lang", "de", "log", path("run.csv"), "--records", "2"}));
        ASSERT_EQ(result.status, 0) << result.err;
    }
    const auto lines = day_file_lines();
    if (day_files().size() > 1) GTEST_SKIP() << "the day changed during the test";
    // Header, two records, the empty line, two records: 1 + 2 + 1 + 2 = 6. A second header would
    // make it seven.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].rfind("Datum;Uhrzeit;I-in[mA];Korrektur-In;Korrektur-Out;Messwert;Total;Fehler;S1_Q;", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[3], "");
    for (const std::size_t k : {1u, 2u, 4u, 5u}) EXPECT_EQ(separators(lines[k]), separators(lines[0])) << lines[k];
}

TEST_F(CliLogAgainstSimulatedUnit, CtrlCStopsBetweenRecordsAndLeavesWholeLines)
{
    start_sim();
    logger = std::make_unique<test::BackgroundProcess>(cli_argv({"log", path("run.csv")}));
    ASSERT_TRUE(logger->started());
    // The header and two records, so the signal meets a log that is well under way.
    ASSERT_TRUE(wait_for_lines([](const auto& lines) { return lines.size() >= 3; }));
    // A stop by signal is a normal end of the command, with 0 as its result.
    EXPECT_EQ(logger->stop_with(SIGINT), 0);
    const auto lines = day_file_lines();
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t k = 1; k < lines.size(); ++k) EXPECT_EQ(separators(lines[k]), separators(lines[0])) << lines[k];
}

TEST_F(CliLogAgainstSimulatedUnit, UnitLostAndFoundAgainGivesEmptyRecordsBetween)
{
    const std::string fifo = path("control");
    start_sim({"--control", fifo});
    logger = std::make_unique<test::BackgroundProcess>(cli_argv({"log", path("run.csv")}));
    ASSERT_TRUE(logger->started());
    // One record must be in the file before the fault, so that the unit is lost during the run and
    // not at its start.
    ASSERT_TRUE(wait_for_lines([](const auto& lines) { return lines.size() >= 2; }));
    ASSERT_TRUE(test::send_control(fifo, "fault silent", wait_limit_ms));
    ASSERT_TRUE(wait_for_lines([](const auto& lines) { return is_empty_record(lines.back(), separators(lines[0])); }));
    ASSERT_TRUE(test::send_control(fifo, "fault none", wait_limit_ms));
    // The last two lines must be an empty record and then one with values, which is the moment the
    // unit is found again. Four lines are the least possible: header, a record, an empty one, a
    // new one; the size test also guards the index size() - 2.
    ASSERT_TRUE(wait_for_lines([](const auto& lines) {
        return lines.size() >= 4 && is_empty_record(lines[lines.size() - 2], separators(lines[0])) &&
               !is_empty_record(lines.back(), separators(lines[0]));
    }));
    EXPECT_EQ(logger->stop_with(SIGTERM), 0);
    const auto lines = day_file_lines();
    for (std::size_t k = 1; k < lines.size(); ++k) EXPECT_EQ(separators(lines[k]), separators(lines[0])) << lines[k];
}

// Field `at` of a record line.
std::string field_of(const std::string& line, std::size_t at)
{
    // Counts from 0: field 2 of "a;b;c;d" starts at 0, moves to 2, then to 4, and gives "c". In
    // the last field no separator follows and substr runs to the end of the line. The field must
    // exist: past the last one, npos + 1 wraps to 0 and the search starts over at the front.
    std::size_t start = 0;
    for (std::size_t k = 0; k < at; ++k) start = line.find(';', start) + 1;
    return line.substr(start, line.find(';', start) - start);
}

TEST_F(CliLogAgainstSimulatedUnit, ValuesTakeTheDecimalSeparatorOfTheSystemLocale)
{
    start_sim({"--current-input", "12.5"});
    struct Case {
        const char* locale;
        char separator;
    };
    for (const Case& c : {Case{"de_DE.UTF-8", ','}, Case{"C", '.'}}) {
        SCOPED_TRACE(c.locale);
        // Without an empty folder the second locale would continue the first one's day file,
        // giving four lines instead of two.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // env sets LC_ALL for the command alone, not for the test process; it outranks LANG and
        // the other LC_ variables.
        std::vector<std::string> argv{"/usr/bin/env", std::string("LC_ALL=") + c.locale};
        for (const std::string& a : cli_argv({"log", path("run.csv"), "--records", "1"})) argv.push_back(a);
        const auto result = test::run_command(argv);
        ASSERT_EQ(result.status, 0) << result.err;
        const auto lines = day_file_lines();
        if (day_files().size() > 1) GTEST_SKIP() << "the day changed during the test";
        ASSERT_EQ(lines.size(), 2u);
        const std::string current = field_of(lines[1], 2);  // I-in[mA]
        EXPECT_NE(current.find(c.separator), std::string::npos) << current;
        EXPECT_EQ(current.find(c.separator == ',' ? '.' : ','), std::string::npos) << current;
    }
}

TEST_F(CliLogAgainstSimulatedUnit, LogFileThatCannotBeWrittenStopsWithItsReason)
{
    start_sim();
    // The folder "missing" is never created, so the file cannot be opened, and the system's own
    // reason must reach the user. This ends with 3, apart from the 2 for wrong usage below.
    const auto result = test::run_command(cli_argv({"log", path("missing/run.csv"), "--records", "2"}));
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("No such file or directory"), std::string::npos) << result.err;

    for (const char* rate : {"9", "-1", "x"}) {
        const auto usage = test::run_command(cli_argv({"log", path("run.csv"), "--rate", rate}));
        EXPECT_EQ(usage.status, 2) << rate;
    }
    // The log command without a file name is a usage error too.
    EXPECT_EQ(test::run_command(cli_argv({"log"})).status, 2);
}

}  // namespace
}  // namespace gnx
