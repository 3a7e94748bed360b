#pragma once
// The communication log's lines: one line a frame of the link, with its
// time of day to the millisecond, its direction, its bytes in hex and what
// it means for the unit (function, first register and its name, count,
// values, exception, CRC error, time-out), in the catalogue's language.
//
//   14:03:22.417  ->  01 03 03 E8 00 7D 04 5B  |  read 1000 family_code, 125 registers
#include <cstdint>
#include <string>
#include <string_view>

#include "serial/traffic_frame.h"
#include "texts/messages.h"

namespace gnx {

// "HH:MM:SS.mmm" of milliseconds since midnight (taken modulo one day).
std::string time_of_day_text(std::int64_t ms);

// "->" sent, "<-" bytes taken from the unit, "--" an event without bytes.
std::string_view traffic_direction(const TrafficFrame& frame);

// The bytes as two hex digits each, one blank apart; a frame of `length`
// bytes of which only the first were kept ends in " ...".
std::string traffic_hex(const TrafficFrame& frame, std::size_t length);

// The register's address and, where the register map names it, its name
// ("2016 range_end", "3008 calib_value_s1+2").
std::string register_text(int address);

// What the frame means, in the catalogue's language.
std::string traffic_meaning(const TrafficFrame& frame, const Catalogue& texts);

// The whole line; day_offset_ms turns the link's clock into the time of day.
std::string traffic_line(const TrafficFrame& frame, std::size_t length, std::int64_t day_offset_ms,
                         const Catalogue& texts);

}  // namespace gnx
