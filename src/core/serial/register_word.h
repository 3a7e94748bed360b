#pragma once
// How a 16-bit register word is held once it has been read from the unit:
// as a signed 32-bit value, its top bit extended. The link produces words in
// this form and the device image stores them so.
#include <cstdint>

namespace gnx {

// Sign-extends the low 16 bits of v.
constexpr std::int32_t sign_extend16(std::int32_t v)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));
}

}  // namespace gnx
