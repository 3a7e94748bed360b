#pragma once
// CRC-16/MODBUS (reflected polynomial 0xA001, initial 0xFFFF, no final XOR),
// table-driven with the two byte tables of the Modbus serial line standard.
#include <cstddef>
#include <cstdint>

namespace gnx {

struct Crc16 {
    std::uint8_t first;   // sent first (low-order byte)
    std::uint8_t second;  // sent second (high-order byte)
    std::uint16_t value() const { return static_cast<std::uint16_t>(first | (second << 8)); }
};

Crc16 crc16_modbus(const std::uint8_t* bytes, std::size_t n);

}  // namespace gnx
