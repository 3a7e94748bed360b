#pragma once
// --trace FILE: the communication log's lines written to a file as the link
// sends and takes its frames, each line flushed at once so that a command
// ended by Ctrl-C or a lost unit leaves every frame up to its end.
#include <string>

#include "files/output_file.h"

#include "serial/modbus_master.h"
#include "serial/traffic_frame.h"
#include "texts/messages.h"

namespace gnx::cli {

class TrafficTrace final : public TrafficRecorder {
public:
    // Opens (replaces) the file as every output is opened (files/output_file.h);
    // ok() says whether that worked, error() why not.
    TrafficTrace(const std::string& path, const ModbusMaster& master, const Catalogue& texts);
    bool ok() const { return file_.is_open(); }
    std::string error() const { return file_.error().value_or(std::string()); }

    void record(const TrafficFrame& frame) override;
    // Closes the file; false when a line could not be written (told on
    // stderr once, with the reason).
    bool finish();

private:
    OutputFile file_;
    const Catalogue& texts_;
    std::int64_t day_offset_ms_ = 0;
    bool write_failed_ = false;
};

}  // namespace gnx::cli
