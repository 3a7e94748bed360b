/*
 * Checks that day files read back into runs of named columns. Most cases go from text through
 * read_texts into temporary files, through read_day_files, and out again as the one line that
 * summary makes, so a single string holds runs, times, gaps and the count of skipped lines. Date,
 * time and number parsing are also called on their own. One test feeds the reader a file from
 * DataLogger, which ties the two formats together, and one mixes unreadable paths with a good one.
 */
#include "files/day_file_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "files/day_file_log.h"
#include "temp_folder.h"

namespace gnx {
namespace {

// A readable account of what was read: per run its file, its columns and
// records (time as seconds after the first record of all, then each column's
// value, "-" for a gap), then the count of skipped lines.
std::string summary(const DayFileData& data)
{
    std::string text;
    // Relies on a run having at least one record; the header-only case confirms this by giving no
    // run at all. Runs arrive in order of time, so the first record of the first run is the
    // earliest and the offsets are not negative.
    const std::int64_t t0 = data.runs.empty() ? 0 : data.runs.front().times.front();
    for (const DayRun& run : data.runs) {
        text += "run f" + std::to_string(run.file) + " [";
        for (std::size_t i = 0; i < run.names.size(); ++i) text += (i ? "," : "") + run.names[i];
        text += "]";
        for (std::size_t r = 0; r < run.times.size(); ++r) {
            const std::int64_t ms = run.times[r] - t0;
            text += " " + std::to_string(ms / 1000) + (ms % 1000 ? "." + std::to_string(ms % 1000) : "") + "s";
            for (const auto& column : run.columns) {
                const double v = column[r];
                if (std::isnan(v)) {
                    text += ":-";
                } else {
                    // to_string gives six decimals: 12.500000 loses its zeros and becomes 12.5;
                    // 100.000000 first becomes "100." and then drops the point. The point keeps
                    // the erase from eating zeros of the whole part.
                    std::string number = std::to_string(v);
                    number.erase(number.find_last_not_of('0') + 1);
                    if (number.back() == '.') number.pop_back();
                    text += ":" + number;
                }
            }
        }
        text += "; ";
    }
    return text + "skipped " + std::to_string(data.skipped_lines);
}

DayFileData read_texts(const std::vector<std::string>& files, char separator)
{
    gnx::test::TempFolder folder;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The dates in the names, from log_240110.csv on, differ from those in the records; the
        // expected times follow the records. A run's file number is the position in this list.
        const std::string path = (folder.path() / ("log_2401" + std::to_string(10 + i) + ".csv")).string();
        gnx::test::put_bytes(path, files[i]);
        paths.push_back(path);
    }
    return read_day_files(paths, separator);
}

// Five value columns here, four in the next; the last field is the unit's identification and no
// column. A record fits if it has as many separators as its header, seven here and six there,
// counting the one at its end.
const std::string de = "Datum;Uhrzeit;I-in[mA];Korrektur-In;Korrektur-Out;Messwert;Total;FW:6.40/Nr-S1:7\r\n";
const std::string en = "Date;Time;I-in[mA];Corrction-In;Correction-Out;Measured value;FW:6.40\r\n";

struct Case {
    const char* what;
    std::vector<std::string> files;
    char separator;
    const char* expected;
};

TEST(DayFileReader, RunsHeadersDamagedLinesSeparatorsAndDates)
{
    // In the case with five skipped lines these are the text before the header, the record with
    // four separators instead of six, the bytes with six separators but no date, 31 February, and
    // hour 24. The records around them still form one run. Runs are listed by the time of their
    // first record, whatever the order of files or lines: after the clock goes from 10:00:10 back
    // to 10:00:05, the run written second comes first at 0s and the other at 5s. A header or an
    // empty line without a valid record after it gives no run.
    const std::vector<Case> cases = {
        {"one run, locale comma, a unit after the number, empty current input",
         {de + "31.01.2024;13:45:10.123;4,00;;1,00;12,5 t/h;100;\r\n"
               "31.01.2024;13:45:11.073;4,50;;1,00;-3;100,25;\r\n"},
         ',',
         "run f0 [I-in[mA],Korrektur-In,Korrektur-Out,Messwert,Total] 0s:4:-:1:12.5:100 0.950s:4.5:-:1:-3:100.25; "
         "skipped 0"},
        {"point as the separator; hex status words and error texts are gaps",
         {en + "31.01.2024;13:45:10.000;4.00;;0x0012;./E 0123/.;\r\n"},
         '.',
         "run f0 [I-in[mA],Corrction-In,Correction-Out,Measured value] 0s:4:-:-:-; skipped 0"},
        {"an empty line starts a new run under the same header",
         {en + "31.01.2024;10:00:00.000;1;;1;5;\r\n31.01.2024;10:00:01.000;1;;1;6;\r\n\r\n"
               "31.01.2024;11:00:00.000;1;;1;7;\r\n"},
         '.',
         "run f0 [I-in[mA],Corrction-In,Correction-Out,Measured value] 0s:1:-:1:5 1s:1:-:1:6; "
         "run f0 [I-in[mA],Corrction-In,Correction-Out,Measured value] 3600s:1:-:1:7; skipped 0"},
        {"a run under another header: the header follows the empty line",
         {en + "31.01.2024;10:00:00.000;1;;1;5;\r\n\r\n" + de + "31.01.2024;10:00:05.000;2;;2;6;7;\r\n"},
         '.',
         "run f0 [I-in[mA],Corrction-In,Correction-Out,Measured value] 0s:1:-:1:5; "
         "run f0 [I-in[mA],Korrektur-In,Korrektur-Out,Messwert,Total] 5s:2:-:2:6:7; skipped 0"},
        {"a run continued under the old header with more fields: its records are damaged lines",
         {en + "31.01.2024;10:00:00.000;1;;1;5;\r\n\r\n31.01.2024;10:00:05.000;2;;2;6;7;\r\n"},
         '.',
         "run f0 [I-in[mA],Corrction-In,Correction-Out,Measured value] 0s:1:-:1:5; skipped 1"},
        {"cut short, garbled, a bad date, a bad time, text before the header, LF alone, no final line end",
         {"garbage\r\n" + en + "31.01.2024;10:00:00.000;1;;1;5;\n31.01.2024;10:00:01.000;1;;\r\n"
               "\x01\x02\xff;;;;;;\r\n31.02.2024;10:00:02.000;1;;1;5;\r\n31.01.2024;24:00:00.000;1;;1;5;\r\n"
               "31.01.2024;10:00:03.000;1;;1;8;"},
         '.',
         "run f0 [I-in[mA],Corrction-In,Correction-Out,Measured value] 0s:1:-:1:5 3s:1:-:1:8; skipped 5"},
        {"records with no header above them are skipped",
         {"31.01.2024;10:00:00.000;1;;1;5;\r\n"},
         '.',
         "skipped 1"},
        {"across midnight within one file",
         {en + "31.01.2024;23:59:59.500;1;;1;5;\r\n01.02.2024;00:00:00.450;1;;1;6;\r\n"},
         '.',
         "run f0 [I-in[mA],Corrction-In,Correction-Out,Measured value] 0s:1:-:1:5 0.950s:1:-:1:6; skipped 0"},
        {"across the year end and a leap day, two files given newest first",
         {en + "01.01.2025;00:00:00.000;1;;1;6;\r\n", en + "31.12.2024;23:59:59.000;1;;1;5;\r\n"},
         '.',
         "run f1 [I-in[mA],Corrction-In,Correction-Out,Measured value] 0s:1:-:1:5; "
         "run f0 [I-in[mA],Corrction-In,Correction-Out,Measured value] 1s:1:-:1:6; skipped 0"},
        {"a clock set back starts a new run, put before the earlier one",
         {en + "31.01.2024;10:00:10.000;1;;1;5;\r\n31.01.2024;10:00:05.000;1;;1;6;\r\n"},
         '.',
         "run f0 [I-in[mA],Corrction-In,Correction-Out,Measured value] 0s:1:-:1:6; "
         "run f0 [I-in[mA],Corrction-In,Correction-Out,Measured value] 5s:1:-:1:5; skipped 0"},
        {"an empty file and one with only its header",
         {"", en},
         '.',
         "skipped 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(summary(read_texts(c.files, c.separator)), c.expected) << c.what;
}

TEST(DayFileReader, CalendarTime)
{
    EXPECT_EQ(day_file_time("01.01.1970", "00:00:00.000"), 0);
    EXPECT_EQ(day_file_time("01.01.2025", "00:00:00.000").value() - day_file_time("31.12.2024", "23:59:59.999").value(), 1);
    // 2024 has a 29 February, so these dates are two days of 86400000 ms apart, in 2023 just one.
    // 2000 is a leap year as a multiple of 400, 1900 is not.
    EXPECT_EQ(day_file_time("01.03.2024", "00:00:00").value() - day_file_time("28.02.2024", "00:00:00").value(),
              2 * 86400000);
    EXPECT_EQ(day_file_time("01.03.2023", "00:00:00").value() - day_file_time("28.02.2023", "00:00:00").value(),
              86400000);
    EXPECT_TRUE(day_file_time("29.02.2000", "12:00:00.000"));
    for (const char* date : {"29.02.1900", "00.01.2024", "32.01.2024", "31.13.2024", "1.1.2024", "31-01-2024"})
        EXPECT_FALSE(day_file_time(date, "12:00:00.000")) << date;
    // Milliseconds may be left out, as above, but if given they need a point and three digits;
    // seconds may not be left out.
    for (const char* time : {"24:00:00.000", "12:60:00.000", "12:00:60.000", "12:00:00,000", "12:00", "12:00:00.0"})
        EXPECT_FALSE(day_file_time("31.01.2024", time)) << time;
}

TEST(DayFileReader, Numbers)
{
    // Comma and point both pass as the decimal sign whichever separator is given, but not two
    // signs in one number, so 1,234.5 is refused instead of being read one way or the other. Text
    // after the number needs a blank before it, which is why 123.4 t/h counts and 12t/h does not.
    EXPECT_EQ(day_file_number("12,5", ','), 12.5);
    EXPECT_EQ(day_file_number("12.5", ','), 12.5);
    EXPECT_EQ(day_file_number("12,5", '.'), 12.5) << "a file from a German system read on an English one";
    EXPECT_EQ(day_file_number("  -0,25  ", ','), -0.25);
    EXPECT_EQ(day_file_number("+3", '.'), 3.0);
    EXPECT_EQ(day_file_number("1.5e3", '.'), 1500.0);
    EXPECT_EQ(day_file_number("123.4 t/h", '.'), 123.4);
    for (const char* text : {"", "  ", "0x0012", "./E 0123/.", "inf", "nan", "12t/h", "1,234.5", "1,5,5", "--1"})
        EXPECT_FALSE(day_file_number(text, ',')) << text;
}

// What the logger writes, the reader reads: every header column by name, a
// continued run after an empty line, an empty record's gaps.
TEST(DayFileReader, ReadsWhatTheLoggerWrites)
{
    gnx::test::TempFolder folder;
    const std::string base = (folder.path() / "line4.csv").string();
    struct Clock : LogClock {
        LogTime now() const override { return {2024, 1, 31, 13, 45, 10, 0}; }
    } clock;
    DayFileLog day_files;
    DataLogger logger(clock, day_files);
    DeviceImage image;
    image.set_sensor_type(0);
    image.set_firmware_version(640);
    const std::string header = log_header(image, Language::german, std::nullopt, ',');
    LogTime t{2024, 1, 31, 23, 59, 59, 0};
    logger.switch_on(true);
    // Date, time and the first three columns come from log_line_start, so 12,5 lands in
    // columns[3], Messwert. The logger adds the separators that the header has beyond these
    // fields.
    ASSERT_FALSE(logger.append_line(base, t, header, log_line_start(t, &image, ',') + "12,5;100;;"));
    // On again without off: this starts the second run, whose empty line the reader takes as a
    // break.
    logger.switch_on(true);
    t.second = 59;
    t.millisecond = 950;
    ASSERT_FALSE(logger.append_line(base, t, header, log_empty_record(t)));
    const DayFileData data = read_day_files({log_day_file_name(base, t)}, ',');
    ASSERT_EQ(data.runs.size(), 2u) << summary(data);
    EXPECT_EQ(data.skipped_lines, 0u);
    const std::vector<std::string> names = data.runs[0].names;
    ASSERT_GE(names.size(), 6u);
    EXPECT_EQ(names[3], "Messwert");
    EXPECT_EQ(names[4], "Total");
    EXPECT_EQ(names[5], "Fehler");
    EXPECT_EQ(names.back(), "S3_E_S_Amp");
    EXPECT_EQ(data.runs[0].ident.substr(0, 7), "FW:6.40");
    EXPECT_EQ(data.runs[0].columns[3][0], 12.5);
    EXPECT_TRUE(std::isnan(data.runs[1].columns[3][0]));
    EXPECT_EQ(data.runs[1].times[0] - data.runs[0].times[0], 950);
}

TEST(DayFileReader, FilesThatCannotBeReadAreNamedAndTheOthersRead)
{
    gnx::test::TempFolder folder;
    const std::string good = (folder.path() / "a.csv").string();
    gnx::test::put_bytes(good, en + "31.01.2024;10:00:00.000;1;;1;5;\r\n");
    const std::string missing = (folder.path() / "none.csv").string();
    // The second path is a folder, which exists but is no file to read. The good file keeps
    // position 2 although the two before it failed, so run.file indexes the list as passed, not
    // the files that were read.
    const DayFileData data = read_day_files({missing, folder.path().string(), good}, '.');
    ASSERT_EQ(data.failed.size(), 2u);
    EXPECT_EQ(data.failed[0].path, missing);
    EXPECT_EQ(data.failed[0].reason, DayFileFailure::missing);
    EXPECT_NE(data.failed[1].reason, DayFileFailure::missing);
    ASSERT_EQ(data.runs.size(), 1u);
    EXPECT_EQ(data.runs[0].file, 2u);
    EXPECT_EQ(data.column_names().back(), "Measured value");
}

}  // namespace
}  // namespace gnx
