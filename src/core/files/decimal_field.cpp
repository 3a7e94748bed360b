#include "files/decimal_field.h"

#include <charconv>

namespace gnx {

std::optional<std::int32_t> parse_decimal_int32(std::string_view text)
{
    // from_chars takes a '-' but no '+'; a '+' may only stand before a digit.
    if (text.size() >= 2 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace gnx
