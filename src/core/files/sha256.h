#pragma once
// SHA-256 (FIPS 180-4) over a byte string. Used to keep the service access
// code as a salted digest instead of in the clear.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace gnx {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::string_view bytes);

// Lower-case hexadecimal text of any byte string (two digits a byte).
std::string hex_text(std::string_view bytes);
std::string hex_text(const Sha256Digest& digest);

}  // namespace gnx
