/*
 * Drives DataLogger over a DayFileLog in a temporary folder and compares the bytes that reach the
 * disk. The first fixture hands records and times straight to append_line, to look at how a day's
 * file begins, how runs are set apart and what remains after a failed write. The second goes
 * through step_countdown and log_step as a timer would, so that the spacing of records and the
 * switching off after a failure show. In both, the state a run leaves in the logger and its
 * DayFileLog carries over to the next append.
 */
#include "files/day_file_log.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace gnx {
namespace {

namespace fs = std::filesystem;
using test::bytes_of;
using test::put_bytes;

class FixedLogClock : public LogClock {
public:
    LogTime now() const override { return time; }
    LogTime time{2024, 1, 31, 13, 45, 10, 123};
};

constexpr LogTime jan31{2024, 1, 31, 13, 45, 10, 123};

DeviceImage unit(int sensor_type, int firmware)
{
    DeviceImage image;
    image.set_sensor_type(sensor_type);
    image.set_firmware_version(firmware);
    image.CalibBlock[calib::sensors_in_use] = 7;
    image.IdentBlock[5] = 7;
    return image;
}

// Splits at CR LF and drops it: an empty line followed by "r1;;;;" comes back as two strings.
// Bytes after the last CR LF are not returned; they leave start short of the size and fail the
// check at the end.
std::vector<std::string> lines_of(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "every line ends in CR LF";
    return lines;
}

class DataLoggerFiles : public ::testing::Test {
protected:
    std::string base() const { return folder.file("line4.csv"); }
    std::string day_file(const LogTime& t = jan31) const { return log_day_file_name(base(), t); }

    std::optional<std::string> append(const std::string& record, const LogTime& t = jan31)
    {
        return logger.append_line(base(), t, header, record);
    }

    test::TempFolder folder;
    FixedLogClock clock;
    DayFileLog day_files;
    // Declared after clock and day_files because members are built in declaration order and the
    // logger is given both.
    DataLogger logger{clock, day_files};
    // The two zero bytes come from a counted string, since a zero inside the literal would end it
    // there. The last character is é as two UTF-8 bytes; in the file it is the single Latin-1 byte
    // E9.
    std::string header = "Date;Time;A;B;FW:6.35/Rev-S3:" + std::string(2, '\0') + "\xc3\xa9\r\n";
};

TEST_F(DataLoggerFiles, NewFileGetsTheHeaderInLatin1WithZeroBytes)
{
    logger.switch_on(true);
    ASSERT_EQ(append("31.01.2024;13:45:10.123;x"), std::nullopt);
    ASSERT_EQ(append("31.01.2024;13:45:11.073;y;z;w"), std::nullopt);
    // The header has four separators. The first record has two and is filled up with two more,
    // while the second already has four and stays as it is.
    const std::string expected = "Date;Time;A;B;FW:6.35/Rev-S3:" + std::string(2, '\0') +
                                 "\xe9\r\n31.01.2024;13:45:10.123;x;;\r\n31.01.2024;13:45:11.073;y;z;w\r\n";
    EXPECT_EQ(bytes_of(day_file()), expected);
    EXPECT_FALSE(day_files.header_pending());
    EXPECT_FALSE(logger.run_start());
}

// Each run in an existing file starts with an empty line; the header follows
// it when the last header in the file is another one or there is none, so
// the records of a type 5 unit never stand under a type 0 unit's columns.
TEST_F(DataLoggerFiles, ARunInAnExistingFileRepeatsTheHeaderOnlyWhenTheLastOneDiffers)
{
    const std::string ours = "Date;Time;A;B;FW:6.35/Rev-S3:" + std::string(2, '\0') + "\xe9";  // as in the file
    const std::string other = "Date;Time;A;B;C;D;FW:6.35/Rev-S3:" + std::string(2, '\0') + "\xe9";
    const std::string german = "Datum;Uhrzeit;A;B;FW:6.35/Rev-S3:" + std::string(2, '\0') + "\xe9";
    const auto records = [](int count) {
        std::string t;
        for (int i = 0; i < count; ++i) t += "31.01.2024;08:00:00.000;1,25;0,00;0,00;17,5;0;;;;;;;;\r\n";
        return t;
    };
    // One line of exactly n bytes with its CR LF.
    const auto filler = [](std::size_t n) { return std::string(n - 2, 'x') + "\r\n"; };
    struct Case {
        const char* what;
        std::string before;                // the file's bytes
        std::vector<std::string> written;  // the lines the two runs add
    };
    // Both runs open with an empty line. In changed just the first also writes the header, because
    // the second then finds it as the last one in the file.
    const std::vector<std::string> same = {"", "r1;;;;", "", "r2;;;;"};
    const std::vector<std::string> changed = {"", ours, "r1;;;;", "", "r2;;;;"};
    // The filler line is 65531 bytes long, so the last 65536 bytes of that file hold it plus five
    // bytes from the header's line: its final three and CR LF. A search that took 65536-byte
    // pieces one by one, without joining them, would miss that header. The last case shows that a
    // file of zero bytes counts as existing: it gets the empty line before its header.
    const Case cases[] = {
        {"same header", ours + "\r\nr0;;;;\r\n", same},
        {"another type's header", other + "\r\nr0;;;;;;\r\n", changed},
        {"another language's header", german + "\r\nr0;;;;\r\n", changed},
        {"same header far back", ours + "\r\n" + records(5000), same},
        {"ours far back, another one last", ours + "\r\n" + records(100) + "\r\n" + other + "\r\n" + records(5000),
         changed},
        {"another one far back, ours last", other + "\r\n" + records(5000) + "\r\n" + ours + "\r\n" + records(3),
         same},
        {"header across two pieces of the read", ours + "\r\n" + filler(65536 - 5), same},
        {"no header", "31.01.2024;08:00:00.000;1,25\r\nearlier;record\r\n", changed},
        {"a header's start inside a line", "x Date;Time;A;B;FW:6.35\r\n", changed},
        {"empty file", "", changed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_bytes(day_file(), c.before);
        // From the second case on, the logger is still on here; the call starts a new run all the
        // same, or the empty line before r1 would be missing.
        logger.switch_on(true);
        ASSERT_EQ(append("r1"), std::nullopt);
        logger.switch_on(false);
        logger.switch_on(true);
        ASSERT_EQ(append("r2"), std::nullopt);
        const std::string bytes = bytes_of(day_file());
        // Stops the test if the file got shorter, as substr below throws when its start lies past
        // the end.
        ASSERT_EQ(bytes.substr(0, c.before.size()), c.before) << "what was there stays";
        EXPECT_EQ(lines_of(bytes.substr(c.before.size())), c.written);
    }
}

TEST_F(DataLoggerFiles, DayChangeStartsTheNextDaysFileWithItsHeader)
{
    logger.switch_on(true);
    const LogTime before{2024, 1, 31, 23, 59, 59, 900};
    const LogTime after{2024, 2, 1, 0, 0, 0, 850};
    ASSERT_EQ(append("before", before), std::nullopt);
    // No switch_on comes between the two appends, so the second file gets its header for being
    // new, and for the same reason no empty line comes first.
    ASSERT_EQ(append("after", after), std::nullopt);
    const auto first = lines_of(bytes_of(day_file(before)));
    const auto second = lines_of(bytes_of(day_file(after)));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1], "before;;;;");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0], first[0]) << "the header again";
    EXPECT_EQ(second[1], "after;;;;");
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"line4_240131.csv", "line4_240201.csv"}));
}

// The failures below name the system's own error texts and use its limits;
// the Win32 appends have theirs in win32_day_file_log_test.cpp.
#ifndef _WIN32
TEST_F(DataLoggerFiles, FailedAppendKeepsEarlierRecordsAndTellsTheSystemsReason)
{
    logger.switch_on(true);
    ASSERT_EQ(append("r1"), std::nullopt);
    ASSERT_EQ(append("r2"), std::nullopt);
    const std::string written = bytes_of(day_file());
    const LogTime feb1{2024, 2, 1, 0, 0, 0, 5};
    const bool root = ::geteuid() == 0;

    struct Case {
        const char* name;
        LogTime time;
        std::function<void()> break_it;
        std::function<void()> mend;
        const char* reason;
    } cases[] = {
        {"file not writable", jan31, [&] { fs::permissions(day_file(), fs::perms::owner_read); },
         [&] { fs::permissions(day_file(), fs::perms::owner_read | fs::perms::owner_write); }, "Permission denied"},
        {"a folder where the next day's file goes", feb1, [&] { fs::create_directory(day_file(feb1)); },
         [&] { fs::remove(day_file(feb1)); }, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (root && std::string(c.reason) == "Permission denied") continue;  // root writes anyway
        c.break_it();
        const auto error = append("r3", c.time);
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
        EXPECT_NE(error->find(day_file(c.time)), std::string::npos) << *error;
        c.mend();
        // In the second case too this is the 31 January file: a failure on the next day's file
        // must not touch the earlier one.
        EXPECT_EQ(bytes_of(day_file()), written);
    }
}

// A write the file system cuts short (here by the file-size limit) is taken
// back: the file ends with the last whole record.
TEST_F(DataLoggerFiles, CutRecordIsTakenBack)
{
    logger.switch_on(true);
    ASSERT_EQ(append("r1"), std::nullopt);
    const std::string written = bytes_of(day_file());

    rlimit old_limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
    // write return an error instead.
    auto* const old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_limit;
    // Leaves room for five bytes of the next record, so the write starts and then stops inside it.
    // Just the soft limit is lowered, which an ordinary process may raise again. Limit and signal
    // handling are put back before the checks on the result, since a failing ASSERT returns at
    // once.
    limit.rlim_cur = written.size() + 5;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto error = append("a record longer than five bytes");
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    ASSERT_TRUE(error);
    EXPECT_EQ(bytes_of(day_file()), written);
}

TEST_F(DataLoggerFiles, RemovedFolderIsReportedAndLeavesNoFile)
{
    const std::string base_in_folder = folder.file("run/line4.csv");
    fs::create_directory(folder.path() / "run");
    logger.switch_on(true);
    ASSERT_EQ(logger.append_line(base_in_folder, jan31, header, "r1"), std::nullopt);
    fs::remove_all(folder.path() / "run");
    const auto error = logger.append_line(base_in_folder, jan31, header, "r2");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("No such file or directory"), std::string::npos) << *error;
    EXPECT_FALSE(fs::exists(folder.path() / "run"));
}

TEST_F(DataLoggerFiles, FullDiskIsReported)
{
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // /dev/full refuses every write with ENOSPC.
    fs::create_symlink("/dev/full", folder.file("full_240131.csv"));
    // The 31 January name of full.csv is the link, so the append goes to the device. switch_on is
    // not called: append_line writes without it.
    const auto error = logger.append_line(folder.file("full.csv"), jan31, header, "r1");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("No space left on device"), std::string::npos) << *error;
}
#endif

class DataLoggerSteps : public ::testing::Test {
protected:
    DataLoggerSteps()
    {
        image.IdentBlock[33] = 5;
        view = online_poll_view(OnlineWindow::multi_sensor, image, true, Language::english, '.');
    }

    // One timer tick: the countdown moves first, then log_step sees whether a record is due.
    // Without a connection the view pointer is null, and a due record is written empty.
    DataLogger::Step step(bool connected)
    {
        logger.step_countdown();
        return logger.log_step(settings, {image, connected ? &view : nullptr, Language::english, '.', std::nullopt});
    }

    test::TempFolder folder;
    FixedLogClock clock;
    DayFileLog day_files;
    DataLogger logger{clock, day_files};
    DeviceImage image = unit(0, 635);
    OnlineView view;
    LogSettings settings{folder.file("run.csv"), 1};
};

TEST_F(DataLoggerSteps, FirstRecordAtTheFirstTickThenEveryIntervalFullOrEmpty)
{
    EXPECT_EQ(step(true).outcome, DataLogger::Step::idle) << "switched off";
    logger.switch_on(true);
    std::vector<int> written_at;
    for (int tick = 1; tick <= 10; ++tick) {
        // Tick 4 is one of the due ticks, so the lost connection costs no record: the third line
        // of the file is the empty one. Five lines are the header and the records of ticks 1, 4, 7
        // and 10.
        const auto s = step(tick != 4);
        if (s.outcome == DataLogger::Step::written) written_at.push_back(tick);
        EXPECT_NE(s.outcome, DataLogger::Step::failed);
    }
    EXPECT_EQ(written_at, (std::vector<int>{1, 4, 7, 10}));
    const auto lines = lines_of(bytes_of(folder.file("run_240131.csv")));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].substr(0, 41), "31.01.2024;13:45:10.123;0.00;0.00;0.00;5;");
    // The date and time already contain one of the header's separators, hence one fewer is added.
    EXPECT_EQ(lines[2], "31.01.2024;13:45:10.123" + std::string(count_separators(lines[0]) - 1, ';'));
}

// A type 0 unit, then a type 5 unit logged to the same name on one day:
// each record has the separators of the header it stands under.
TEST_F(DataLoggerSteps, ASecondUnitOfAnotherTypeGetsItsHeaderAfterTheRunSeparator)
{
    logger.switch_on(true);
    ASSERT_EQ(step(true).outcome, DataLogger::Step::written);
    logger.switch_on(false);
    image = unit(5, 635);
    view = online_poll_view(OnlineWindow::density_velocity, image, true, Language::english, '.');
    logger.switch_on(true);
    ASSERT_EQ(step(true).outcome, DataLogger::Step::written);
    logger.switch_on(false);
    logger.switch_on(true);
    ASSERT_EQ(step(false).outcome, DataLogger::Step::written);

    const auto lines = lines_of(bytes_of(folder.file("run_240131.csv")));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], log_header(unit(0, 635), Language::english, std::nullopt, '.').substr(0, lines[0].size()));
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3] + "\r\n", log_header(image, Language::english, std::nullopt, '.'));
    EXPECT_EQ(lines[5], "") << "the same unit again: no header";
    // Record 1 stands under header 0, records 4 and 6 under header 3. Record 6 was written without
    // a connection and must be as wide as record 4.
    for (std::size_t i : {1u, 4u, 6u})
        EXPECT_EQ(count_separators(lines[i]), count_separators(lines[i < 3 ? 0 : 3])) << lines[i];
    EXPECT_NE(count_separators(lines[0]), count_separators(lines[3]));
}

TEST_F(DataLoggerSteps, AFailedAppendSwitchesTheLoggerOff)
{
    settings.file_name = folder.file("gone/run.csv");
    logger.switch_on(true);
    const auto s = step(true);
    EXPECT_EQ(s.outcome, DataLogger::Step::failed);
    EXPECT_EQ(s.file, folder.file("gone/run_240131.csv"));
    EXPECT_FALSE(s.error.empty());
    EXPECT_FALSE(logger.switched_on());
    EXPECT_EQ(step(true).outcome, DataLogger::Step::idle);
}

TEST_F(DataLoggerSteps, TenAnHourWaitsThreeHundredSixtyTicks)
{
    settings.rate_index = 6;
    logger.switch_on(true);
    std::vector<int> written_at;
    for (int tick = 1; tick <= 800; ++tick)
        if (step(true).outcome == DataLogger::Step::written) written_at.push_back(tick);
    // At one tick a second, ten records an hour lie 3600 / 10 = 360 ticks apart; after 721 the
    // next would be 1081, past the 800 run here.
    EXPECT_EQ(written_at, (std::vector<int>{1, 361, 721}));
}

}  // namespace
}  // namespace gnx
