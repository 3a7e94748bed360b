/*
 * Wraps a body of text in an end marker and a checksum, and gives the body back only when both
 * fit. Writing seals the text and replaces the file in one step; reading loads the file under a
 * size limit and then unseals it. A damaged file and a missing one both come back as empty text,
 * so callers need no separate case for them.
 */
#include "files/sealed_file.h"

#include <cerrno>
#include <charconv>

#include "files/atomic_file_writer.h"
#include "files/small_file.h"

namespace gnx {
namespace {

// Larger files are not sealed files of this program; they are not read in.
constexpr std::size_t max_sealed_file_size = 16 * 1024 * 1024;

}  // namespace

std::int32_t sealed_checksum(std::string_view text)
{
    std::uint32_t sum = 0;
    // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended. "A" gives 0x41
    // XOR the key = 1314431772; "AA" doubles that past 2^31 and reads as -1666103752.
    for (const char c : text) sum += static_cast<std::uint32_t>(static_cast<unsigned char>(c)) ^ FileCheckKey;
    return static_cast<std::int32_t>(sum);
}

std::string next_field(std::string_view& running)
{
    const auto separator = running.find(FieldSeparator);
    if (separator == std::string_view::npos) {
        std::string field(running);
        running = {};
        return field;
    }
    std::string field(running.substr(0, separator));
    // The separator goes too, so "a|b" leaves "b", while "a|" and "a" both leave nothing.
    running.remove_prefix(separator + 1);
    return field;
}

std::string seal_text(std::string_view body)
{
    std::string content(body);
    content += SealedEndMarker;
    content += std::to_string(sealed_checksum(body));
    return content;
}

std::optional<std::string> unseal_text(std::string_view content)
{
    const auto marker = content.find(SealedEndMarker);
    if (marker == std::string_view::npos || marker == 0) return std::nullopt;
    const std::string_view body = content.substr(0, marker);
    const std::string_view trailer = content.substr(marker + 1);

    std::int32_t stored = 0;
    const char* const end = trailer.data() + trailer.size();
    const auto [stop, error] = std::from_chars(trailer.data(), end, stored, 10);
    // The number must reach the very end, so even a line break added by an editor makes the file
    // invalid.
    if (trailer.empty() || error != std::errc{} || stop != end) return std::nullopt;
    if (stored != sealed_checksum(body)) return std::nullopt;
    return std::string(body);
}

bool write_sealed_file(const std::string& path, std::string_view text, UserPort& user)
{
    // unseal_text stops at the first marker, so one inside the body would cut it short there.
    if (text.find(SealedEndMarker) != std::string_view::npos) {
        user.show_error(system_error_text(path, EINVAL));
        return false;
    }
    if (const auto error = write_file_atomically(path, seal_text(text))) {
        user.show_error(*error);
        return false;
    }
    return true;
}

std::string read_sealed_file(const std::string& path, UserPort& user)
{
    const SmallFile file = read_small_file(path, max_sealed_file_size);
    if (file.error_text) {
        user.show_error(*file.error_text);
        return {};
    }
    if (!file.usable) return {};
    return unseal_text(file.bytes).value_or(std::string{});
}

bool sealed_file_missing(const std::string& path)
{
    return file_missing(path);
}

}  // namespace gnx
