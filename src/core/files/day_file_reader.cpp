/*
 * Turns the logger's day files back into runs of time stamps and numeric columns. read_day_files
 * loads each file whole and passes its bytes to read_day_file_text, which walks the lines once,
 * remembering the header in force and the run being continued, and adds to the shared DayFileData.
 * The split fields are only views into those bytes, so names and numbers are converted before the
 * next file is read. At the end the runs of all files are sorted by their first time stamp.
 */
#include "files/day_file_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "files/latin1_text.h"
#include "files/small_file.h"

namespace gnx {
namespace {

// Stored in place of a missing number, so that each column stays as long as times and one index
// means the same record in all of them.
constexpr double gap = std::numeric_limits<double>::quiet_NaN();

// The fields of a line; the last one runs to the line's end.
void split_fields(std::string_view line, std::vector<std::string_view>& fields)
{
    fields.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(';', start);
        if (end == std::string_view::npos) {
            // The rest counts as a field even when empty: "a;;" gives three fields. The count is
            // thus the number of ';' plus one, which the comparison with the header relies on.
            fields.push_back(line.substr(start));
            return;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

// The logger's header in each language starts with these two fields.
bool is_header(const std::vector<std::string_view>& fields)
{
    return fields.size() >= 2 && ((fields[0] == "Datum" && fields[1] == "Uhrzeit") || (fields[0] == "Date" && fields[1] == "Time"));
}

// Accepts digits only, no sign or blank. The callers pass at most four characters, so the int
// cannot overflow.
std::optional<int> digits(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return text.empty() ? std::nullopt : std::optional<int>(value);
}

bool leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap_year(year) ? 29 : days[month - 1];
}

struct Header {
    std::vector<std::string> names;
    std::string ident;
    std::size_t fields = 0;  // fields of the header, and of every record under it
};

// "Date;Time;A;B;X" gives the names A and B, the identification X and a field count of 5.
Header parse_header(const std::vector<std::string_view>& fields)
{
    Header header;
    header.fields = fields.size();
    // Date and time first, the identification field last.
    for (std::size_t i = 2; i + 1 < fields.size(); ++i) header.names.push_back(latin1_to_utf8(fields[i]));
    // With just two fields the last one is the time, not an identification.
    if (fields.size() > 2) header.ident = latin1_to_utf8(fields.back());
    return header;
}

}  // namespace

std::optional<std::size_t> DayRun::column(std::string_view name) const
{
    const auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end()) return std::nullopt;
    return static_cast<std::size_t>(at - names.begin());
}

std::vector<std::string> DayFileData::column_names() const
{
    std::vector<std::string> all;
    // Runs are scanned as stored, so after read_day_files the names of the earliest run come
    // first.
    for (const DayRun& run : runs)
        for (const std::string& name : run.names)
            if (!name.empty() && std::find(all.begin(), all.end(), name) == all.end()) all.push_back(name);
    return all;
}

std::int64_t days_from_civil(int year, int month, int day)
{
    // Howard Hinnant's algorithm: years counted from March, eras of 400 years.
    const int y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted first to round down: y = -1
    // gives era -1 and yoe 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Days since 1 March; the month term gives 0 for March and (153 + 2) / 5 = 31 for April.
    // February comes last, so a leap day shifts no other month.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days. For 1 January 1970, y is 1969, era 4, yoe 369, doy 306 and doe
    // 135080; 584388 + 135080 - 719468 = 0.
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

std::optional<std::int64_t> day_file_time(std::string_view date, std::string_view time)
{
    // The lengths are tested before the fixed positions are read, which keeps every index and
    // substr below in range.
    if (date.size() != 10 || date[2] != '.' || date[5] != '.') return std::nullopt;
    if ((time.size() != 8 && time.size() != 12) || time[2] != ':' || time[5] != ':') return std::nullopt;
    if (time.size() == 12 && time[8] != '.') return std::nullopt;
    const auto day = digits(date.substr(0, 2));
    const auto month = digits(date.substr(3, 2));
    const auto year = digits(date.substr(6, 4));
    const auto hour = digits(time.substr(0, 2));
    const auto minute = digits(time.substr(3, 2));
    const auto second = digits(time.substr(6, 2));
    const auto milli = time.size() == 12 ? digits(time.substr(9, 3)) : std::optional<int>(0);
    if (!day || !month || !year || !hour || !minute || !second || !milli) return std::nullopt;
    // The month range comes first because days_in_month indexes its table with month - 1.
    if (*month < 1 || *month > 12 || *day < 1 || *day > days_in_month(*year, *month)) return std::nullopt;
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    // The day count is 64 bits wide and carries the sum with it. 02.01.1970 00:00:01.500 gives
    // 86401 seconds and so 86401500.
    const std::int64_t seconds = days_from_civil(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second;
    return seconds * 1000 + *milli;
}

std::optional<double> day_file_number(std::string_view field, char decimal_separator)
{
    std::size_t start = 0;
    while (start < field.size() && field[start] == ' ') ++start;
    // from_chars does not accept a leading '+'.
    if (start < field.size() && field[start] == '+') ++start;
    std::size_t end = start;
    while (end < field.size() && field[end] != ' ') ++end;
    // The number ends at the first blank: "12,5 mA" is read as "12,5", while "12,5mA" is refused
    // at the 'm'.
    const std::string_view number = field.substr(start, end - start);
    // The limit is the size of buffer; the two must change together.
    if (number.empty() || number.size() > 40) return std::nullopt;
    char buffer[40];
    for (std::size_t i = 0; i < number.size(); ++i) {
        const char c = number[i];
        // Only digits, a sign, the separator and an exponent make a number
        // here. A file written under another locale reads too: ',' never
        // groups thousands in these files.
        if (c == decimal_separator || c == '.' || c == ',') {
            // from_chars knows only '.' as the decimal point. "1.234,5" becomes "1.234.5", which
            // the check for a full match below refuses.
            buffer[i] = '.';
        } else if ((c >= '0' && c <= '9') || c == '-' || c == 'e' || c == 'E') {
            buffer[i] = c;
        } else {
            return std::nullopt;
        }
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(buffer, buffer + number.size(), value);
    if (ec != std::errc() || ptr != buffer + number.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

void read_day_file_text(std::string_view bytes, std::size_t file, char decimal_separator, DayFileData& data)
{
    // Local to the call, so records at the start of a file do not inherit the header of the file
    // before.
    std::optional<Header> header;
    DayRun* run = nullptr;  // the run the next record continues; null: a new one starts
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) {  // the empty line before a new run
            // Only the run ends; the header stays in force for records that follow without one of
            // their own.
            run = nullptr;
            continue;
        }
        split_fields(line, fields);
        if (is_header(fields)) {
            header = parse_header(fields);
            run = nullptr;
            continue;
        }
        // Equal counts also guarantee that fields[c + 2] exists for each column below.
        if (!header || fields.size() != header->fields) {
            ++data.skipped_lines;
            continue;
        }
        const auto time = day_file_time(fields[0], fields[1]);
        if (!time) {
            ++data.skipped_lines;
            continue;
        }
        // A clock set back (or the end of summer time) starts a new run.
        if (run && !run->times.empty() && *time < run->times.back()) run = nullptr;
        // A run is created only with a valid record in hand, so it holds at least one time stamp;
        // the sort in read_day_files depends on that.
        if (!run) {
            DayRun fresh;
            fresh.file = file;
            fresh.names = header->names;
            fresh.ident = header->ident;
            fresh.columns.resize(fresh.names.size());
            data.runs.push_back(std::move(fresh));
            // push_back may move the runs in memory, so the pointer is taken anew after each one.
            run = &data.runs.back();
        }
        run->times.push_back(*time);
        for (std::size_t c = 0; c < run->columns.size(); ++c)
            run->columns[c].push_back(day_file_number(fields[c + 2], decimal_separator).value_or(gap));
        ++data.records;
    }
}

DayFileData read_day_files(const std::vector<std::string>& paths, char decimal_separator)
{
    DayFileData data;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SmallFile file = read_small_file(paths[i], day_file_max_size);
        if (!file.usable) {
            DayFileFailure failure;
            failure.path = paths[i];
            if (file.error_text) {
                failure.reason = DayFileFailure::unreadable;
                failure.system_text = *file.error_text;
            } else {
                // With no system error text, a file that exists is reported as exceeding
                // day_file_max_size.
                failure.reason = file_missing(paths[i]) ? DayFileFailure::missing : DayFileFailure::too_large;
            }
            data.failed.push_back(std::move(failure));
            continue;
        }
        // The index counts failed files too, so DayRun::file points into paths.
        read_day_file_text(file.bytes, i, decimal_separator, data);
    }
    // Stable, so runs with the same first time stamp keep the order in which they were read.
    std::stable_sort(data.runs.begin(), data.runs.end(),
                     [](const DayRun& a, const DayRun& b) { return a.times.front() < b.times.front(); });
    return data;
}

}  // namespace gnx
