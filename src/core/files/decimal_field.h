#pragma once
// Whole-text decimal numbers as the program's files hold them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace gnx {

// The value of a text that is entirely one optionally signed ('+' or '-')
// decimal integer within the signed 32-bit range; nothing for anything else
// (empty, blanks, letters, out of range).
std::optional<std::int32_t> parse_decimal_int32(std::string_view text);

}  // namespace gnx
