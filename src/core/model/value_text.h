#pragma once
// Conversions between the unit's register encodings and the text the user
// sees and types: fixed-point values with the locale's decimal separator,
// floats in register pairs, temperatures, texts packed into registers in the
// unit's display character set and the numeric key filter. The range-checked
// entry that stores a typed value into the image is model/entry_checks.h.
//
// Texts are UTF-8. The decimal separator is one ASCII character (',' or '.').
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/device_image.h"

namespace gnx {

// v with d implied decimals: fmt_fixed(5, 2, ',') == "0,05".
std::string fmt_fixed(std::int64_t v, int d, char decimal_separator);
// The same with a full stop; for non-negative values such as the firmware version.
std::string fmt_fixed_point(std::int64_t v, int d);
// Integer with d implied decimals; extra decimals are cut off; 0 for text that is not a number.
std::int32_t parse_fixed(std::string_view text, int d, char decimal_separator);
// Strict number with the given decimal separator: optional sign, digits with
// at most one separator (at least one digit in all), optional exponent.
// Surrounding blanks are ignored. Empty when the text is not such a number
// or does not fit a double.
std::optional<double> parse_float(std::string_view text, char separator);

// A float as the unit's values are shown: fixed notation whose decimals follow
// the magnitude, an integer for the Quenta types.
std::string float_value_text(const DeviceImage& image, float f, char decimal_separator);
// Float of a register pair, formatted by its magnitude (an integer for the Quenta types).
std::string float_text(const DeviceImage& image, int i, Block block, char decimal_separator);
// float_text of a CalibBlock pair, shown in metres when feet_scaling holds.
std::string float_text_ft(const DeviceImage& image, int i, char decimal_separator);
// Decimals, limit and scaling of the velocity calibration values.
struct VelocityFormat {
    int decimals;
    std::int32_t limit;
    bool feet;
};
VelocityFormat velocity_format(const DeviceImage& image);
// Text of the CalibBlock velocity register i (decimals and scaling by sensor type).
std::string velocity_text(const DeviceImage& image, int i, char decimal_separator);
// Shown integer (4 implied decimals) of the cross-section area pair 3331/3332.
std::int32_t area_value(const DeviceImage& image);
// Temperature in tenths of a degree; "--- " outside -420..4000.
std::string temperature_text(std::int32_t v, char decimal_separator);
// Free-fall velocity for the fall height, in m/s with three decimals.
std::string fall_velocity_text(const DeviceImage& image, char decimal_separator);

// Unit display character set.
std::string device_char(int code);      // one character (UTF-8); a space for codes outside the set
int char_to_device(char32_t ch);        // first matching code; 32 when none matches
// Two characters of a 16-bit value: bits 15..8 first, then bits 7..0, each as a character code.
std::string word_chars(std::int32_t v);
// Text of 2n characters from ParamBlock i..i+n-1, first character in the low byte.
std::string regs_as_text(const DeviceImage& image, int i, int n);
// Stores text (trimmed, padded with blanks, cut to 2n characters) into ParamBlock i..i+n-1.
void store_as_regs(DeviceImage& image, int i, int n, std::string_view text);

// Key-press filter of the numeric fields: true when the key may reach the field.
bool filter_key(char32_t key, bool allow_decimal, std::string_view current_text, char decimal_separator);
int clamp(int v, int lo, int hi);

}  // namespace gnx
