#pragma once
// The data logger: while an online window (or granexcfg-cli log) runs with
// the logger switched on, one record per logging interval is appended to a
// semicolon-separated file of the current day, base name + "_yymmdd" +
// extension. A file the logger creates starts with a header line for the
// sensor type, firmware and language; a run that continues a file of the
// same day is set off by an empty line, followed by its own header when the
// last header in the file is another one (or the file holds none), so that
// every record stands under the header of its columns. Every record carries as many ';' as
// the header (padded at its end) and ends in CR LF; the bytes are ISO 8859-1.
//
// Each record is appended with one open, one write() and one close, so a
// record reaches the file as one whole line or not at all; a failed append
// leaves every earlier record as it was, reports the system's error text and
// switches the logger off.
//
// Texts are built as UTF-8 and turned into one byte per character at the
// write. Times come from an injectable clock.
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

// The last header line in the day file at path (its bytes as they stand,
// without the line end); empty when the file holds none or cannot be read.
// A header line is one that starts as the header of one of the languages
// does; the file is read backwards from its end, a piece at a time.
std::optional<std::string> last_log_header(const std::string& path);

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

// The logger's state: switched on or off, the countdown of ticks to the next
// record, the header still owed to a new file, and the start of a run. One
// logger serves both online windows and lives as long as the program.
class DataLogger {
public:
    explicit DataLogger(const LogClock& clock) : clock_(clock) {}

    // The logger box was clicked: the countdown starts again, so the next
    // tick writes; switching on starts a new run.
    void switch_on(bool on);
    bool switched_on() const { return switched_on_; }

    // First step of every tick: one tick less to wait.
    void step_countdown();
    int countdown() const { return countdown_; }
    bool header_pending() const { return header_pending_; }
    bool run_start() const { return run_start_; }

    struct Step {
        enum Outcome { idle, written, failed } outcome = idle;
        std::string file;   // the day file written (or tried)
        std::string error;  // the system's error text of a failed append
    };
    // Logging step of a tick: when switched on and the countdown has run out,
    // reloads the countdown from the rate, builds the full or empty record
    // and appends it. A failed append switches the logger off.
    Step log_step(const LogSettings& settings, const LogContent& content);

    // Appends one record (UTF-8, without its padding and line end) to the day
    // file of base_name for the given time, creating the file with the header
    // when it does not exist; the first record of a run in an existing file
    // gets the empty line and, when the file's last header differs, the
    // header. Empty on success, else the error text to show.
    std::optional<std::string> append_line(const std::string& base_name, const LogTime& time, std::string_view header,
                                           std::string_view record);

private:
    const LogClock& clock_;
    bool switched_on_ = false;
    int countdown_ = 0;
    bool header_pending_ = false;
    bool run_start_ = false;
};

}  // namespace gnx
