#pragma once
// The sensor dump: registers 0..799 read in 16 blocks of 50 (one attempt
// each, no message) into a text of one line per ten registers in
// hexadecimal, dashes for a block that did not answer. The caller saves the
// text, by default as "sensor_dump.txt" (files/text_file.h).
#include <functional>
#include <string>

#include "serial/modbus_master.h"

namespace gnx {

inline constexpr const char* sensor_dump_file_name = "sensor_dump.txt";
inline constexpr int sensor_dump_blocks = 16;
inline constexpr int sensor_dump_block_size = 50;

struct SensorDump {
    std::string text;       // with CR LF line ends
    int failed_blocks = 0;
};

// Reads the unit's low registers into a buffer of the dump's own; progress
// gets 1..16 as the blocks are read.
SensorDump read_sensor_dump(ModbusMaster& master, const std::function<void(int)>& progress = {});

}  // namespace gnx
