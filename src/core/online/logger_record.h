#pragma once
// The data logger's records: the storage rates, the name of the day file
// (base name + "_yymmdd" + extension), the header line for the sensor type,
// firmware and language, and the record of a poll, whose values depend on
// the unit's sensor type. Every record carries as many ';' as the header
// (padded at its end) and ends in CR LF. Texts are UTF-8 here; the day file
// turns them into ISO 8859-1 (files/day_file_log.h). No disk; times come
// from an injectable clock.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/device_image.h"
#include "online/online_poll.h"
#include "online/online_view.h"
#include "texts/language.h"

namespace gnx {

// One item of the storage-rate box and the timer ticks (950 ms) between two records.
struct LogRate {
    const char* item;
    int ticks;
};

inline constexpr int log_rate_count = 9;
// By LogRateIndex. Every rate writes about as many records as its item
// says: ten an hour are 360 ticks, five an hour 720.
inline constexpr std::array<LogRate, log_rate_count> LogIntervalTable{{
    {"1/s", 1},
    {"20 /Min", 3},
    {"10 /Min", 6},
    {"5 /Min", 12},
    {"1 /Min", 60},
    {"20 /Std", 180},
    {"10 /Std", 360},
    {"5 /Std", 720},
    {"1 /Std", 3600},
}};

// A stored LogRateIndex made valid: negative gives 0, beyond the table the last rate.
int clamp_log_rate_index(int index);
// Ticks between records for a (clamped) rate index.
int log_interval_ticks(int rate_index);
// Items of the storage-rate box (the same in every language).
std::vector<std::string> log_rate_items();

// Local calendar time of a record.
struct LogTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class LogClock {
public:
    virtual ~LogClock() = default;
    virtual LogTime now() const = 0;
};

// The system's local time.
class LocalLogClock final : public LogClock {
public:
    LogTime now() const override;
};

// Base name + "_yymmdd" + extension. The extension starts at the last '.'
// of the file's own name (dots in folder names do not count; '/' and '\'
// both end a folder) and may be empty.
std::string log_day_file_name(std::string_view base_name, const LogTime& time);

int count_separators(std::string_view text);

// Text of the display-factor box (cmb_dsp_mult) while the editor shows it
// (ZelvoP from firmware 6.34), for the identification field; else empty.
std::optional<std::string> display_factor_text(const DeviceImage& image);

// The header's identification field: firmware, sensor firmware types and
// versions, serial numbers and revisions, then the display factor when given.
// The unit's firmware is written with '.', the sensors' firmware versions
// with the decimal separator, as the records' numbers are. The revision
// characters are the register bytes themselves (a zero register gives two
// NUL characters, written as zero bytes).
std::string log_ident_text(const DeviceImage& image, const std::optional<std::string>& display_factor,
                           char decimal_separator);
// The header line with its CR LF for the sensor type, firmware and language.
std::string log_header(const DeviceImage& image, Language language, const std::optional<std::string>& display_factor,
                       char decimal_separator);

// "dd.mm.yyyy;hh:mm:ss.mmm;" then, from a connected unit (image given), the
// current input and the input and output correction values, each followed by
// ';'; without a unit ";;;".
std::string log_line_start(const LogTime& time, const DeviceImage* connected, char decimal_separator);
// The error field of a record: ";" + the status texts of sensors 1..3 (the
// density/velocity window: channels S, D, V) joined by "/", "." for each that
// shows none.
std::string error_column(const OnlineView& view, OnlineWindow window);
// A record after a successful poll, from the image and what the window shows.
std::string log_full_record(const DeviceImage& image, const OnlineView& view, const LogTime& time,
                            char decimal_separator);
// A record after a failed poll: the time stamp alone.
std::string log_empty_record(const LogTime& time);
// The record padded with ';' to the header's count, and CR LF.
std::string pad_record(std::string record, std::string_view header);

// Whether a line of a day file is a header line: it starts as the header of
// one of the languages does (date and time), which no record does.
bool is_log_header_line(std::string_view line);

// The user's settings: LogFileName and LogRateIndex.
struct LogSettings {
    std::string file_name;
    int rate_index = 0;
};

// What one record is built from.
struct LogContent {
    const DeviceImage& image;
    const OnlineView* view;  // the poll view of a successful poll; null after a failed poll
    Language language;       // of the header
    char decimal_separator;
    std::optional<std::string> display_factor;
};

}  // namespace gnx
