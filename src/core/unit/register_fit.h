#pragma once
// Whether the values of the image can go to the unit as they are. A unit
// register holds 16 bits. The image keeps each cell as a signed 32-bit
// value: a word read from the unit sign-extended (-32768..32767), an entered
// one as the number itself (up to 65535 where a register is shown from its
// low 16 bits, as the u16 and text registers are). Every value in
// -32768..65535 is one 16-bit pattern read either way and is sent unchanged;
// any other value would lose its upper bits on the way (70000 would arrive
// as 4464). The halves of a 32-bit pair are two such registers.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "texts/messages.h"

namespace gnx {

inline constexpr std::int32_t register_value_min = -32768;
inline constexpr std::int32_t register_value_max = 65535;

constexpr bool fits_register(std::int32_t value)
{
    return value >= register_value_min && value <= register_value_max;
}

// A register whose value in the image does not fit it.
struct RegisterMisfit {
    int address;
    std::int32_t value;
    bool operator==(const RegisterMisfit&) const = default;
};

// Appends the registers of a run (values[k] belongs to register
// first_address + k) whose values do not fit.
void find_misfits(int first_address, std::span<const std::int32_t> values, std::vector<RegisterMisfit>& out);

// The lead text, then one line a register ("2011 backlight_time: 70000"),
// at most misfit_lines of them and then how many more.
inline constexpr std::size_t misfit_lines = 10;
std::string misfit_text(MsgId lead, const std::vector<RegisterMisfit>& misfits, const Catalogue& texts);

}  // namespace gnx
