#pragma once
// --trace FILE: the communication log's lines written to a file as the link
// sends and takes its frames, each line flushed at once so that a command
// ended by Ctrl-C or a lost unit leaves every frame up to its end.
#include <cstdio>
#include <memory>
#include <string>

#include "serial/modbus_master.h"
#include "serial/traffic_frame.h"
#include "texts/messages.h"

namespace gnx::cli {

class TrafficTrace final : public TrafficRecorder {
public:
    // Opens (replaces) the file; ok() says whether that worked, error() why not.
    TrafficTrace(const std::string& path, const ModbusMaster& master, const Catalogue& texts);
    bool ok() const { return file_ != nullptr; }
    const std::string& error() const { return error_; }

    void record(const TrafficFrame& frame) override;

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string path_;
    std::string error_;
    const Catalogue& texts_;
    std::int64_t day_offset_ms_ = 0;
    bool write_failed_ = false;
};

}  // namespace gnx::cli
