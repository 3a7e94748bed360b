#pragma once
// The data logger: while an online window (or granexcfg-cli log) runs with
// the logger switched on, one record per logging interval goes to the day
// file of the current day. The logger keeps whether it is switched on, the
// countdown of ticks to the next record and the start of a run; it builds
// the header and the record (online/logger_record.h) and hands them to a
// LogAppender, which puts them into the day file (files/day_file_log.h). A
// failed append switches the logger off.
#include <optional>
#include <string>
#include <string_view>

#include "online/logger_record.h"

namespace gnx {

// Where the logger's records go.
class LogAppender {
public:
    virtual ~LogAppender() = default;
    // Appends one record (UTF-8, without its padding and line end) to the day
    // file of base_name for the given time, with the header when the file is
    // new; run_start: the first record since the logger was switched on,
    // which sets the run off from what the file holds. Empty on success,
    // else the error text to show.
    virtual std::optional<std::string> append(const std::string& base_name, const LogTime& time,
                                              std::string_view header, std::string_view record, bool run_start) = 0;
};

// One logger serves both online windows and lives as long as the program.
class DataLogger {
public:
    DataLogger(const LogClock& clock, LogAppender& appender) : clock_(clock), appender_(appender) {}

    // The logger box was clicked: the countdown starts again, so the next
    // tick writes; switching on starts a new run.
    void switch_on(bool on);
    bool switched_on() const { return switched_on_; }

    // First step of every tick: one tick less to wait.
    void step_countdown();
    int countdown() const { return countdown_; }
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

    // Appends one record to the day file of base_name for the given time
    // through the appender; the first record appended since switching on
    // starts the run. Empty on success, else the error text to show.
    std::optional<std::string> append_line(const std::string& base_name, const LogTime& time, std::string_view header,
                                           std::string_view record);

private:
    const LogClock& clock_;
    LogAppender& appender_;
    bool switched_on_ = false;
    int countdown_ = 0;
    bool run_start_ = false;
};

}  // namespace gnx
