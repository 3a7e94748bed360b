/*
 * Converts text to range-checked numbers: the whole text must parse, otherwise the caller gets
 * nullopt and a message quoting it; on success error is left untouched.
 */
#include "unit_settings.h"

#include <charconv>
#include <cmath>

namespace gnx::sim {
namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

std::optional<int> parse_watchdog_ms(std::string_view text, std::string& error)
{
    int value = 0;
    // Parsing stops at the first unfit character, so "500ms" gives 500 with end short of the
    // text's end, which the test below rejects.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < 0 ||
        value > max_output_watchdog_ms) {
        error = quoted(text) + " is not a whole number of milliseconds 0.." + std::to_string(max_output_watchdog_ms);
        return std::nullopt;
    }
    return value;
}

std::optional<double> parse_current_ma(std::string_view text, std::string& error)
{
    double value = 0;
    // With fixed, "1e1" stops at the e and fails as trailing text.
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // from_chars accepts "nan", which both range comparisons would let through, hence isfinite.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0.0 || value > max_current_input_ma) {
        error = quoted(text) + " is not a current 0..24 mA (a decimal number, e.g. 4 or 12.5)";
        return std::nullopt;
    }
    return value;
}

}  // namespace gnx::sim
