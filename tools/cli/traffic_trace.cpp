/*
 * Writes the link's frames to a file, a line for each. The constructor opens the file and works
 * out how far the master's clock is from the local time of day; record() hands that offset to
 * traffic_line() with every frame.
 */
#include "traffic_trace.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "device/traffic_text.h"
#include "files/data_logger.h"

namespace gnx::cli {

TrafficTrace::TrafficTrace(const std::string& path, const ModbusMaster& master, const Catalogue& texts)
    : file_(std::fopen(path.c_str(), "wb")), path_(path), texts_(texts)
{
    if (!file_) {
        error_ = path + ": " + std::strerror(errno);
        return;
    }
    const LogTime now = LocalLogClock().now();
    const std::int64_t ms_of_day = ((now.hour * 60LL + now.minute) * 60 + now.second) * 1000 + now.millisecond;
    // At 01:00:00.000 the day is 3600000 ms old; with the master's clock at 5000 the offset is
    // 3595000.
    day_offset_ms_ = ms_of_day - master.now_ms();
}

void TrafficTrace::record(const TrafficFrame& frame)
{
    if (!file_ || write_failed_) return;
    const std::string line = traffic_line(frame, frame.bytes.size(), day_offset_ms_, texts_) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), file_.get()) != line.size() || std::fflush(file_.get()) != 0) {
        // Told once; the command itself goes on.
        write_failed_ = true;
        std::cerr << "granexcfg-cli: trace " << path_ << ": " << std::strerror(errno) << '\n';
    }
}

}  // namespace gnx::cli
