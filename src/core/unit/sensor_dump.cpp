/*
 * Builds the dump as one string: each pass of the outer loop reads a block into a reused buffer
 * and appends its lines at once. A failed block is counted and shown as dashes, and the loop goes
 * on, so the number of lines does not depend on the link.
 */
#include "unit/sensor_dump.h"

#include <array>
#include <cstdio>

namespace gnx {
namespace {

constexpr const char* line_end = "\r\n";
constexpr int values_per_line = 10;

}  // namespace

SensorDump read_sensor_dump(ModbusMaster& master, const std::function<void(int)>& progress)
{
    SensorDump dump;
    dump.text = std::string("Sensor Dump") + line_end + "Addr; +1; +2; +3; +4; +5; +6; +7; +8; +9; +10" + line_end;
    std::array<std::int32_t, sensor_dump_block_size> values{};
    for (int b = 0; b < sensor_dump_blocks; ++b) {
        if (progress) progress(b + 1);
        const int base = sensor_dump_block_size * b;
        const bool ok = master.read_registers(base, sensor_dump_block_size, values.data()) == LinkResult::link_ok;
        if (!ok) ++dump.failed_blocks;
        for (int j = 0; j < sensor_dump_block_size / values_per_line; ++j) {
            dump.text += std::to_string(base + values_per_line * j);
            for (int k = 0; k < values_per_line; ++k) {
                char cell[8];
                // The mask keeps a negative value to four digits: -1 prints as ;FFFF, which with
                // its terminator takes six of the eight bytes.
                if (ok)
                    std::snprintf(cell, sizeof cell, ";%04X", static_cast<unsigned>(values[values_per_line * j + k]) & 0xFFFFu);
                else
                    std::snprintf(cell, sizeof cell, ";----");
                dump.text += cell;
            }
            dump.text += line_end;
        }
    }
    return dump;
}

}  // namespace gnx
