#pragma once
// Settings of the running unit that are not registers: the watchdog of the
// output-calibration mode and the current fed to the current input. The
// command line and the control channel read them alike.
#include <optional>
#include <string>
#include <string_view>

namespace gnx::sim {

inline constexpr int max_output_watchdog_ms = 3600000;  // one hour
inline constexpr double default_current_input_ma = 12.0;
inline constexpr double max_current_input_ma = 24.0;

// Milliseconds 0..3600000 in decimal (0: no watchdog). On failure, error
// says what is wrong.
std::optional<int> parse_watchdog_ms(std::string_view text, std::string& error);
// Milliamperes 0..24 in decimal, with a point for decimals ("4", "12.5").
std::optional<double> parse_current_ma(std::string_view text, std::string& error);

}  // namespace gnx::sim
