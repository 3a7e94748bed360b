/*
 * Keeps the register image as one flat array that starts out all zero. The signed, 32-bit and
 * float accessors are built on get and set, so they all see the same words, and a pair occupies
 * address and address + 1. The accessors index without a check, so callers need in_range first,
 * with count 2 for a pair.
 */
#pragma once
// The unit's 4000 holding registers as 16-bit words, with access to the
// 32-bit and float pairs (low word first) the unit keeps in them.
#include <array>
#include <bit>
#include <cstdint>

#include "unit_codes.h"

namespace gnx::sim {

class RegisterSpace {
public:
    static bool in_range(int start, int count) { return start >= 0 && count >= 0 && start + count <= register_count; }

    std::uint16_t get(int address) const { return words_[static_cast<std::size_t>(address)]; }
    void set(int address, std::uint16_t value) { words_[static_cast<std::size_t>(address)] = value; }
    void set_signed(int address, int value) { set(address, static_cast<std::uint16_t>(value & 0xFFFF)); }
    // The word 0xFFFF comes back as -1.
    int get_signed(int address) const { return static_cast<std::int16_t>(get(address)); }

    std::uint32_t get_u32(int address) const
    {
        // Words 0x0000 and 0x3F80 join to 0x3F800000, which get_float returns as 1.0.
        return static_cast<std::uint32_t>(get(address)) | (static_cast<std::uint32_t>(get(address + 1)) << 16);
    }
    void set_u32(int address, std::uint32_t value)
    {
        set(address, static_cast<std::uint16_t>(value & 0xFFFFu));
        set(address + 1, static_cast<std::uint16_t>(value >> 16));
    }
    float get_float(int address) const { return std::bit_cast<float>(get_u32(address)); }
    void set_float(int address, float value) { set_u32(address, std::bit_cast<std::uint32_t>(value)); }

    const std::array<std::uint16_t, register_count>& words() const { return words_; }
    std::array<std::uint16_t, register_count>& words() { return words_; }

private:
    std::array<std::uint16_t, register_count> words_{};
};

}  // namespace gnx::sim
