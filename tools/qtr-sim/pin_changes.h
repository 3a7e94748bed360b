#pragma once
// Pinning registers of the simulated unit at chosen values, as the command
// line (--set REG=VALUE, --unset REG) and the control channel ask for it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gnx::sim {

class UnitModel;

// A register address 0..3999, in decimal.
std::optional<int> parse_register(std::string_view text);
// A register value: decimal -32768..65535 (a negative number is kept as its
// 16-bit two's complement, as the unit holds signed values) or hexadecimal
// 0x0..0xFFFF.
std::optional<std::uint16_t> parse_word(std::string_view text);

struct PinChange {
    int address = -1;                    // -1: every register (release only)
    std::optional<std::uint16_t> value;  // nothing: release the pin
    bool operator==(const PinChange&) const = default;
};

// "REG=VALUE". On failure, error says what is wrong with which part.
std::optional<PinChange> parse_pin(std::string_view text, std::string& error);
// "REG", or "all" for every pin.
std::optional<PinChange> parse_release(std::string_view text, std::string& error);

void apply_pin_change(UnitModel& unit, const PinChange& change);

// "set 1027 2", "unset 1027", "unset all": how the change is reported.
std::string describe(const PinChange& change);

}  // namespace gnx::sim
