/*
 * Builds request frames as plain byte vectors, so that tests can feed them to the framer, the
 * slave or a whole session. The builders split 16-bit fields high byte first and finish through
 * with_crc, which works on its own copy of the bytes.
 */
#pragma once
// Request bytes for tests of the simulated unit, built the way a master
// sends them (CRC appended low byte first).
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "rtu_slave.h"

namespace gnx::sim::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes with_crc(Bytes bytes)
{
    append_crc(bytes);
    return bytes;
}

// Start and count are not checked, so requests that must be refused, such as a count of 0 or 126,
// can be built too.
inline Bytes read_request(std::uint8_t address, int start, int count)
{
    return with_crc({address, 0x03, static_cast<std::uint8_t>(start >> 8), static_cast<std::uint8_t>(start),
                     static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count)});
}

// The byte count is one byte, so it is right for up to 127 values.
inline Bytes write_request(std::uint8_t address, int start, std::initializer_list<std::uint16_t> values)
{
    const auto n = static_cast<int>(values.size());
    Bytes b{address, 0x10, static_cast<std::uint8_t>(start >> 8), static_cast<std::uint8_t>(start),
            static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(2 * n)};
    for (std::uint16_t v : values) {
        b.push_back(static_cast<std::uint8_t>(v >> 8));
        b.push_back(static_cast<std::uint8_t>(v));
    }
    return with_crc(b);
}

inline Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace gnx::sim::test
