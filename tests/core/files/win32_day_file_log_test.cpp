// The data logger's appends through the Win32 calls: header once, whole
// records in order, and every failure named with its day file and the
// system's reason while the records already written stay as they were.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/day_file_log.h"
#include "temp_folder.h"

namespace gnx {
namespace {

namespace fs = std::filesystem;
using test::bytes_of;

class FixedClock final : public LogClock {
public:
    LogTime now() const override { return {2024, 1, 31, 13, 45, 10, 123}; }
};

constexpr LogTime jan31{2024, 1, 31, 13, 45, 10, 123};
constexpr LogTime feb1{2024, 2, 1, 0, 0, 0, 5};

class Win32DataLogger : public ::testing::Test {
protected:
    std::string base() const { return folder.file("line4.csv"); }
    std::string day_file(const LogTime& t = jan31) const { return log_day_file_name(base(), t); }
    std::optional<std::string> append(const std::string& record, const LogTime& t = jan31)
    {
        return logger.append_line(base(), t, header, record);
    }

    test::TempFolder folder;
    FixedClock clock;
    DayFileLog day_files;
    DataLogger logger{clock, day_files};
    std::string header = "Date;Time;A;B;Température\r\n";
};

TEST_F(Win32DataLogger, HeaderOnceThenWholeRecordsInLatin1)
{
    logger.switch_on(true);
    ASSERT_EQ(append("r1;é"), std::nullopt);
    ASSERT_EQ(append("r2"), std::nullopt);
    logger.switch_on(true);  // a new run in the same file
    ASSERT_EQ(append("r3"), std::nullopt);
    EXPECT_EQ(bytes_of(day_file()), "Date;Time;A;B;Temp\xe9rature\r\nr1;\xe9;;;\r\nr2;;;;\r\n\r\nr3;;;;\r\n");
}

TEST_F(Win32DataLogger, FailedAppendNamesTheFileAndKeepsEarlierRecords)
{
    logger.switch_on(true);
    ASSERT_EQ(append("r1"), std::nullopt);
    const std::string written = bytes_of(day_file());

    // A folder where the next day's file goes.
    fs::create_directory(day_file(feb1));
    const auto error = append("r2", feb1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind(day_file(feb1) + ": ", 0), 0u) << *error;

    EXPECT_EQ(bytes_of(day_file()), written);
}

TEST_F(Win32DataLogger, RemovedFolderIsReportedAndLeavesNoFile)
{
    const std::string base_in_folder = folder.file("run/line4.csv");
    fs::create_directory(folder.path() / "run");
    logger.switch_on(true);
    ASSERT_EQ(logger.append_line(base_in_folder, jan31, header, "r1"), std::nullopt);
    fs::remove_all(folder.path() / "run");
    const auto error = logger.append_line(base_in_folder, jan31, header, "r2");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(log_day_file_name(base_in_folder, jan31)), std::string::npos) << *error;
    EXPECT_FALSE(fs::exists(folder.path() / "run"));
}

}  // namespace
}  // namespace gnx
