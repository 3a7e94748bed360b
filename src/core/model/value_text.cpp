/*
 * Converts between the numbers and characters held in the image's registers and the text shown or
 * typed for them. fmt_fixed and parse_fixed work on digit strings only, so implied decimals bring
 * no rounding. The float functions end in float_value_text, which picks the notation from sensor
 * type and magnitude; parse_float is the strict reader for typed numbers. Register texts use one
 * table, charset_upper, indexed by device_char and searched by char_to_device. Nothing here keeps
 * state, and only store_as_regs changes the image.
 */
#include "model/value_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>

namespace gnx {
namespace {

// Display characters of the codes 127..154 (the rest of the set is ASCII).
constexpr int charset_first = 127;
// Entry k belongs to code 127 + k, so the order must not change. The degree sign stands at 145 and
// 152: both show it, but char_to_device finds 145 first, so 152 does not survive a read and store.
// The blank at 131 is stored back as 32.
constexpr std::array<char32_t, 28> charset_upper = {
    U'\u00B2', U'\u00B3', U'\u00FC', U'\u00E9', U' ',      U'\u00E4', U'\u00E0',  // 127..133
    U'\u00E5', U'\u00E7', U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE',  // 134..140
    U'\u00EC', U'\u00C4', U'\u00C3', U'\u00C9', U'\u00B0', U'\u00C6', U'\u00F4',  // 141..147
    U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9', U'\u00B0', U'\u00D6', U'\u00DC',  // 148..154
};

constexpr std::int32_t quenta_float_cap = 99999999;
constexpr int velocity_limit = 9999;
// The same limit in both units, with two implied decimals: 99.00 m is 324.80 ft.
constexpr int velocity_limit_feet = 32480;
constexpr int velocity_limit_metres = 9900;
constexpr int velocity_decimals_speed = 2;
// Tenths of a degree: -42.0 to 400.0, both ends still shown as numbers.
constexpr int temperature_min = -420;
constexpr int temperature_max = 4000;

// The lead byte takes the top bits and each following byte six more: U+00B2 becomes C2 B2.
void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Code points of a UTF-8 text; a malformed sequence gives U+FFFD for its first byte.
std::u32string decode_utf8(std::string_view text)
{
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow; -1 marks a byte that cannot start a
        // character, such as a stray continuation byte.
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // Keeps the loop below from reading past the end when the text stops in the middle of a
        // character.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cont & 0x3F);
        }
        if (ok) {
            out += c;
            i += extra + 1;
        } else {
            out += U'\uFFFD';
            // Only one byte is skipped, so an intact character behind a broken lead byte survives:
            // C3 41 gives U+FFFD and then "A".
            ++i;
        }
    }
    return out;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result is a view into the caller's text, which must outlive it.
std::string_view trim_blanks(std::string_view text)
{
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// Optional sign and at least one digit, nothing else; 0 when that fails or
// the value does not fit 32 bits.
std::int32_t to_int32_or_zero(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return 0;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        // Tested after every digit, so the 64-bit value cannot overflow however long the text is.
        // The extra 1 lets 2147483648 through for "-2147483648"; without the minus sign the check
        // after the loop rejects it.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return 0;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min()) return 0;
    return static_cast<std::int32_t>(value);
}

std::string printf_fixed(const char* format, double value)
{
    // The longest text float_value_text can ask for, the largest float with sign and one decimal,
    // has 42 characters.
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    // snprintf returns the length it needed, not the length it wrote, hence the cap; a negative
    // result gives an empty text.
    return std::string(buffer, n > 0 ? std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1) : 0);
}

}  // namespace

std::string fmt_fixed(std::int64_t v, int d, char decimal_separator)
{
    // Magnitude in unsigned arithmetic so that the most negative value works too.
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    std::string s = std::to_string(magnitude);
    if (d > 0) {
        // Pads to d + 1 digits so that one digit stands before the separator: 5 with d = 2 becomes
        // "005", then "0,05".
        if (s.size() < static_cast<std::size_t>(d) + 1) s.insert(0, static_cast<std::size_t>(d) + 1 - s.size(), '0');
        s.insert(s.size() - static_cast<std::size_t>(d), 1, decimal_separator);
    }
    // The sign comes last; added earlier, it would count as a digit and end up behind the padding
    // zeros.
    if (v < 0) s.insert(0, 1, '-');
    return s;
}

std::string fmt_fixed_point(std::int64_t v, int d) { return fmt_fixed(v, d, '.'); }

// Copies the accepted characters into plain in the form from_chars reads: a full stop as separator
// and no leading plus sign.
std::optional<double> parse_float(std::string_view text, char separator)
{
    text = trim_blanks(text);
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    int digits = 0;
    bool seen_separator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            plain += c;
            ++digits;
        } else if (c == separator && !seen_separator) {
            plain += '.';
            seen_separator = true;
        } else {
            break;
        }
    }
    // A lone sign or separator ends here, while ",5" and "5," pass.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        int exponent_digits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++exponent_digits) plain += text[i];
        if (exponent_digits == 0) return std::nullopt;
    }
    // Whatever stopped the scan, such as a second separator or a blank inside the number, makes
    // the whole text invalid.
    if (i != text.size()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc{} || end != plain.data() + plain.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// When feet is true the caller divides the stored value before showing it, so decimals and limit
// describe the shown value, not the stored one.
VelocityFormat velocity_format(const DeviceImage& image)
{
    const int type = image.sensor_type();
    if ((type == 3 || type == 12) && image.CalibBlock[calib::calib_mode] != 2) {
        // Length unit 0 means stored in feet but shown in metres, hence the metre limit on the
        // feet branch.
        const bool feet = image.CalibBlock[calib::length_unit] == 0;
        return {velocity_decimals_speed, feet ? velocity_limit_metres : velocity_limit_feet, feet};
    }
    // The mask keeps the decimals within 0..3 whatever the register holds.
    return {image.ParamBlock[param::decimal_point] & 3, velocity_limit, false};
}

// The shown text of a float of the image: an integer for the Quenta types,
// otherwise fixed notation whose decimals follow the magnitude.
std::string float_value_text(const DeviceImage& image, float f, char separator)
{
    const int type = image.sensor_type();
    if (type >= 8 && type <= 11) {
        // Whole numbers; a pair that holds no number shows the cap, and very
        // large negative values stop at the negative cap instead of overflowing.
        const double value = f;
        if (std::isnan(value) || value >= quenta_float_cap) return std::to_string(quenta_float_cap);
        if (value <= -quenta_float_cap) return std::to_string(-quenta_float_cap);
        // The two caps above keep the value within the integer's range. In the default rounding
        // mode halves go to the even number: 2.5 shows as 2.
        return std::to_string(static_cast<std::int64_t>(std::nearbyint(value)));
    }
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "INF" : "-INF";
    if (f == 0.0f) f = 0.0f;  // no "-0.000000" for a negative zero
    const float magnitude = std::fabs(f);
    // One decimal fewer for each further digit before the separator: 12.5 gives "12.50000" and
    // 1234.5 gives "1234.500". From 100000 on one decimal stays. The bounds lie just below the
    // powers of ten so that rounding does not add a digit.
    const char* format = magnitude <= 9.999999f   ? "%1.6f"
                         : magnitude <= 99.99999f ? "%2.5f"
                         : magnitude <= 999.9999f ? "%3.4f"
                         : magnitude <= 9999.999f ? "%4.3f"
                         : magnitude <= 99999.99f ? "%5.2f"
                                                  : "%6.1f";
    std::string text = printf_fixed(format, static_cast<double>(f));
    for (char& c : text)
        if (c == '.') c = separator;
    return text;
}

// Joins the digits on both sides of the separator and reads them as one integer. With d = 2,
// "12,3" becomes "1230" and "12,345" becomes "1234"; "-0,05" becomes "-005", so the sign survives
// a zero whole part.
std::int32_t parse_fixed(std::string_view text, int d, char decimal_separator)
{
    text = trim_blanks(text);
    const std::size_t at = text.find(decimal_separator);
    if (d <= 0) return to_int32_or_zero(text.substr(0, at));
    std::string whole(text.substr(0, at));
    std::string fraction(at == std::string_view::npos ? std::string_view{} : text.substr(at + 1));
    if (fraction.size() < static_cast<std::size_t>(d)) fraction.append(static_cast<std::size_t>(d) - fraction.size(), '0');
    return to_int32_or_zero(whole + fraction.substr(0, static_cast<std::size_t>(d)));
}

std::string float_text(const DeviceImage& image, int i, Block block, char decimal_separator)
{
    return float_value_text(image, image.pair_float(i, block), decimal_separator);
}

std::string float_text_ft(const DeviceImage& image, int i, char decimal_separator)
{
    float f = image.pair_float(i, Block::calib);
    // Scaled before formatting, so the number of decimals follows the metre value that is shown.
    if (image.feet_scaling()) f = f / static_cast<float>(foot_factor);
    return float_value_text(image, f, decimal_separator);
}

std::string velocity_text(const DeviceImage& image, int i, char decimal_separator)
{
    const VelocityFormat format = velocity_format(image);
    const std::int32_t stored = image.CalibBlock[i];
    return fmt_fixed(format.feet ? scale_div_ft(stored) : stored, format.decimals, decimal_separator);
}

std::int32_t area_value(const DeviceImage& image)
{
    const std::int32_t stored = image.calib_pair32(calib::cross_section_area);
    return image.CalibBlock[calib::length_unit] != 0 ? stored : scale_div_ft2(stored);
}

std::string temperature_text(std::int32_t v, char decimal_separator)
{
    if (v > temperature_max || v < temperature_min) return "--- ";
    // The trailing blanks belong to the text: 235 gives "23,5" and two blanks.
    return fmt_fixed(v, 1, decimal_separator) + "  ";
}

std::string fall_velocity_text(const DeviceImage& image, char decimal_separator)
{
    return fmt_fixed(image.fall_velocity(), 3, decimal_separator);
}

// Yields one character for any code, negative ones included, so regs_as_text returns 2n characters
// whatever the registers hold.
std::string device_char(int code)
{
    std::string out;
    if (code >= 32 && code <= 126) {
        out += static_cast<char>(code);
    } else if (code >= charset_first && code < charset_first + static_cast<int>(charset_upper.size())) {
        append_utf8(out, charset_upper[static_cast<std::size_t>(code - charset_first)]);
    } else {
        out += ' ';
    }
    return out;
}

int char_to_device(char32_t ch)
{
    if (ch >= 32 && ch <= 126) return static_cast<int>(ch);
    for (std::size_t k = 0; k < charset_upper.size(); ++k)
        if (charset_upper[k] == ch) return charset_first + static_cast<int>(k);
    // A blank instead of an error keeps the following characters in place when store_as_regs meets
    // one the unit lacks.
    return 32;
}

// Takes the bytes as Unicode code points, not through charset_upper: 0x4131 gives "A1", and 0xE9
// is an accented e here but a blank in device_char.
std::string word_chars(std::int32_t v)
{
    // Each byte as a character code; control codes, which have no glyph, show as a space.
    std::string out;
    for (const int code : {(v >> 8) & 0xFF, v & 0xFF}) {
        const bool control = code < 32 || (code >= 127 && code < 160);
        append_utf8(out, control ? U' ' : static_cast<char32_t>(code));
    }
    return out;
}

// The low byte comes first, the reverse of word_chars: 0x4241 reads "AB". Padding blanks are kept.
std::string regs_as_text(const DeviceImage& image, int i, int n)
{
    std::string out;
    for (int k = 0; k < n; ++k) {
        const std::int32_t cell = image.ParamBlock[i + k];
        out += device_char(cell & 0xFF);
        out += device_char((cell >> 8) & 0xFF);
    }
    return out;
}

void store_as_regs(DeviceImage& image, int i, int n, std::string_view text)
{
    // Decoded first so that cutting and pairing count characters, not UTF-8 bytes.
    std::u32string chars = decode_utf8(text);
    std::size_t first = 0;
    std::size_t last = chars.size();
    while (first < last && chars[first] <= U' ') ++first;
    while (last > first && chars[last - 1] <= U' ') --last;
    chars = chars.substr(first, last - first);
    // Cuts or pads to 2n characters, so the loop rewrites all n registers and no rest of an older,
    // longer text remains.
    chars.resize(static_cast<std::size_t>(2 * n), U' ');
    for (int k = 0; k < n; ++k) {
        const int low = char_to_device(chars[static_cast<std::size_t>(2 * k)]);
        const int high = char_to_device(chars[static_cast<std::size_t>(2 * k + 1)]);
        // "AB" is stored as 66 * 256 + 65 = 16961.
        image.ParamBlock[i + k] = high * 256 + low;
    }
}

bool filter_key(char32_t key, bool allow_decimal, std::string_view current_text, char decimal_separator)
{
    // Control characters such as backspace must pass or the field could not be edited. The minus
    // sign passes at any position, so the parsers have to reject a text like "1-2".
    if (key < 32 || key == U'-') return true;
    if (key >= U'0' && key <= U'9') return true;
    if (key == static_cast<char32_t>(static_cast<unsigned char>(decimal_separator)))
        return allow_decimal && current_text.find(decimal_separator) == std::string_view::npos;
    return false;
}

int clamp(int v, int lo, int hi)
{
    // Upper bound last: an empty selection list (hi = -1) gives -1, no selection.
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

}  // namespace gnx
