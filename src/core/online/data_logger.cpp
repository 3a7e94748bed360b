/*
 * Writes a record when logging is on and the countdown stands at 0. Each tick calls step_countdown
 * before log_step, so a countdown loaded with 10 reaches 0 again on the tenth tick after the
 * record.
 */
#include "online/data_logger.h"

namespace gnx {

void DataLogger::switch_on(bool on)
{
    countdown_ = 0;
    switched_on_ = on;
    if (on) run_start_ = true;
}

void DataLogger::step_countdown()
{
    if (countdown_ > 0) --countdown_;
}

DataLogger::Step DataLogger::log_step(const LogSettings& settings, const LogContent& content)
{
    Step step;
    if (!switched_on_ || countdown_ != 0) return step;
    countdown_ = log_interval_ticks(settings.rate_index);
    const LogTime time = clock_.now();
    const std::string header =
        log_header(content.image, content.language, content.display_factor, content.decimal_separator);
    const std::string record = content.view
                                   ? log_full_record(content.image, *content.view, time, content.decimal_separator)
                                   : log_empty_record(time);
    step.file = log_day_file_name(settings.file_name, time);
    // append_line looks at neither the switch nor the countdown, so it can also be called outside
    // a tick.
    if (auto error = append_line(settings.file_name, time, header, record)) {
        switched_on_ = false;
        step.outcome = Step::failed;
        step.error = std::move(*error);
    } else {
        step.outcome = Step::written;
    }
    return step;
}

std::optional<std::string> DataLogger::append_line(const std::string& base_name, const LogTime& time,
                                                   std::string_view header, std::string_view record)
{
    auto error = appender_.append(base_name, time, header, record, run_start_);
    // Cleared on success only: after a failed append the next record still starts the run.
    if (!error) run_start_ = false;
    return error;
}

}  // namespace gnx
