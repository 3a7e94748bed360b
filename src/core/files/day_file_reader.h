#pragma once
// Reading the data logger's day files back for a plot: every file's records
// become runs of numeric columns named by the header above them.
//
// A day file is a header line, records, and before every later run an empty
// line (a run that starts under another header has that header right after
// the empty line). A run therefore ends at an empty line, at a header line,
// at the end of a file and where the time stamps go back (a clock set back).
// A record is a line that starts with "dd.mm.yyyy;hh:mm:ss.mmm" and has as
// many ';' as its header; any other line (cut short, garbled, a record with
// another field count, a record before any header) is skipped and counted.
//
// Time stamps are local calendar time and are kept as such: milliseconds
// counted from 1 January 1970 00:00 of the calendar the file shows, with no
// time zone, so that a day's records lie end to end across midnight and the
// year end however the clock of the reading machine is set.
//
// Fields hold numbers with the logger's decimal separator, possibly followed
// by a blank and a unit; a field that is not such a number (hex status words,
// error texts, an empty field) is a gap (NaN) in its column.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gnx {

// One run: records under one header, time stamps rising.
struct DayRun {
    std::size_t file = 0;            // index of the file it came from
    std::vector<std::string> names;  // the header's column names after date and time (UTF-8)
    std::string ident;               // the header's identification field
    std::vector<std::int64_t> times; // local calendar milliseconds, one per record
    std::vector<std::vector<double>> columns;  // by name, one value per record (NaN: no number)

    // Index of the column of that name, or nothing.
    std::optional<std::size_t> column(std::string_view name) const;
};

// A file that could not be read and why.
struct DayFileFailure {
    std::string path;
    enum Reason { missing, unreadable, too_large } reason = unreadable;
    std::string system_text;  // the system's error text, when it gave one
};

struct DayFileData {
    std::vector<DayRun> runs;         // in the order of their first time stamp
    std::size_t records = 0;          // records read in all
    std::size_t skipped_lines = 0;    // damaged or stray lines passed over
    std::vector<DayFileFailure> failed;  // files that could not be read

    // The column names of all runs, each once, in the order they first appear.
    std::vector<std::string> column_names() const;
};

// "dd.mm.yyyy" and "hh:mm:ss.mmm" (the milliseconds may be left out) as local
// calendar milliseconds; nothing when either is not a valid date and time.
std::optional<std::int64_t> day_file_time(std::string_view date, std::string_view time);
// Days from 1 January 1970 of a date of the proleptic Gregorian calendar.
std::int64_t days_from_civil(int year, int month, int day);
// A field as a number: optional blanks, an optionally signed decimal number
// with the given separator, '.' or ',' (a file from a system with the other
// locale), then nothing or a blank and more (a unit).
std::optional<double> day_file_number(std::string_view field, char decimal_separator);

// Adds the runs of one file's bytes (ISO 8859-1) to data, tagged with the file index.
void read_day_file_text(std::string_view bytes, std::size_t file, char decimal_separator, DayFileData& data);

// Reads the files in the given order; the runs of all of them sorted by time.
// A file that cannot be read is named in `failed`; the others are read.
DayFileData read_day_files(const std::vector<std::string>& paths, char decimal_separator);

// Largest day file read (a day of records every 0.95 s is about 20 MB).
inline constexpr std::size_t day_file_max_size = 256u * 1024u * 1024u;

}  // namespace gnx
