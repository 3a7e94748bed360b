#include "traffic_trace.h"

#include <iostream>

#include "unit/traffic_text.h"
#include "online/logger_record.h"

namespace gnx::cli {

TrafficTrace::TrafficTrace(const std::string& path, const ModbusMaster& master, const Catalogue& texts)
    : file_(path, OutputFile::Mode::replace), texts_(texts)
{
    if (!file_.is_open()) return;
    const LogTime now = LocalLogClock().now();
    const std::int64_t ms_of_day = ((now.hour * 60LL + now.minute) * 60 + now.second) * 1000 + now.millisecond;
    day_offset_ms_ = ms_of_day - master.now_ms();
}

void TrafficTrace::record(const TrafficFrame& frame)
{
    if (!file_.is_open() || write_failed_) return;
    const std::string line = traffic_line(frame, frame.bytes.size(), day_offset_ms_, texts_) + "\n";
    // One write a line, straight to the file: a command ended by a signal
    // leaves every frame up to its end.
    if (const auto error = file_.write_all(line)) {
        // Told once; the command itself goes on, and ends with exit status 3.
        write_failed_ = true;
        std::cerr << "granexcfg-cli: trace " << *error << '\n';
    }
}

bool TrafficTrace::finish()
{
    if (const auto error = file_.close(); error && !write_failed_) {
        write_failed_ = true;
        std::cerr << "granexcfg-cli: trace " << *error << '\n';
    }
    return !write_failed_;
}

}  // namespace gnx::cli
