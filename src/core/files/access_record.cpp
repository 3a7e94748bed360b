/*
 * Converts access records between their text and their parsed form. Parsing splits at the
 * separator, checks each part and fills the result only when all of them pass. Writing checks
 * nothing, so a caller must supply a count and sizes within the bounds for the text to be readable
 * again.
 */
#include "files/access_record.h"

#include <algorithm>
#include <charconv>

namespace gnx {

using namespace access_record;
namespace {

std::optional<std::vector<unsigned char>> bytes_of_hex(std::string_view hex)
{
    // Upper-case digits are refused, as hex_of writes lower case only.
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (hex.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = nibble(hex[i]);
        const int low = nibble(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit is the high half: "a3" gives 10 << 4 | 3, which is 163.
        bytes.push_back(static_cast<unsigned char>(high << 4 | low));
    }
    return bytes;
}

std::string hex_of(const unsigned char* bytes, std::size_t size)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < size; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0x0F];
    }
    return hex;
}

// A count written as the program writes it: digits only, no leading zero.
std::optional<int> iteration_count(std::string_view text)
{
    if (text.empty() || text.front() == '0') return std::nullopt;
    // Also keeps out a minus sign, which from_chars would accept.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // A number too large for int is reported here as an error.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (count < min_access_code_iterations || count > max_access_code_iterations) return std::nullopt;
    return count;
}

}  // namespace

std::optional<AccessRecord> parse_access_record(std::string_view record)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = record.find(record_separator);
        // At the last part, at is npos and substr takes the whole rest. Empty parts are kept, so a
        // trailing separator yields a fifth part and the record is refused.
        parts.push_back(record.substr(0, at));
        if (at == std::string_view::npos) break;
        record.remove_prefix(at + 1);
    }
    if (parts.size() != 4 || parts[0] != record_scheme) return std::nullopt;
    AccessRecord parsed;
    const auto iterations = iteration_count(parts[1]);
    auto salt = bytes_of_hex(parts[2]);
    const auto hash = bytes_of_hex(parts[3]);
    if (!iterations || !salt || !hash) return std::nullopt;
    // The hash must be exactly 32 bytes because it is copied into a fixed array; the salt may have
    // 16 to 64 bytes, or 32 to 128 hex digits.
    if (salt->size() < salt_size || salt->size() > max_salt_size || hash->size() != hash_size) return std::nullopt;
    parsed.iterations = *iterations;
    parsed.salt = std::move(*salt);
    std::copy(hash->begin(), hash->end(), parsed.hash.begin());
    return parsed;
}

std::string access_record_text(int iterations, std::span<const unsigned char> salt, std::span<const unsigned char> hash)
{
    return std::string(record_scheme) + record_separator + std::to_string(iterations) + record_separator +
           hex_of(salt.data(), salt.size()) + record_separator + hex_of(hash.data(), hash.size());
}

}  // namespace gnx
