#pragma once
// Fixed words the unit expects at its command registers, shared by the
// program and the simulated unit.
#include <cstdint>

namespace gnx::unit_command {

// Set-address command of the speed sensor: one write of registers 631..633,
// the two guard words followed by address x 256 + 10.
inline constexpr std::uint16_t address_guard_first = 0x5AA5;
inline constexpr std::uint16_t address_guard_second = 0xA55A;
inline constexpr int address_command_tag = 10;
constexpr int address_command(int address) { return address * 256 + address_command_tag; }

// Written to register 1087, clears the unit's total.
inline constexpr std::uint16_t total_reset_code = 0x55AA;

}  // namespace gnx::unit_command
