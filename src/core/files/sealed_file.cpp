#include "files/sealed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "files/atomic_file_writer.h"

namespace gnx {
namespace {

// Larger files are not sealed files of this program; they are not read in.
constexpr std::size_t max_sealed_file_size = 16 * 1024 * 1024;

struct ReadResult {
    std::string bytes;
    std::optional<std::string> error_text;  // set for an I/O error
    bool usable = false;                    // false: missing, refused or failed
};

ReadResult read_small_file(const std::string& path)
{
    ReadResult result;
    // Non-blocking open: a pipe at that path must not stall the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) result.error_text = system_error_text(path, errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error_text = system_error_text(path, errno);
    } else if (S_ISDIR(info.st_mode)) {
        result.error_text = system_error_text(path, EISDIR);
    } else if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= max_sealed_file_size) {
        char buffer[8192];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result.error_text = system_error_text(path, errno);
                break;
            }
            if (got == 0) {
                result.usable = true;
                break;
            }
            result.bytes.append(buffer, static_cast<std::size_t>(got));
            if (result.bytes.size() > max_sealed_file_size) break;  // grew while being read
        }
    }
    ::close(fd);
    return result;
}

}  // namespace

std::int32_t sealed_checksum(std::string_view text)
{
    std::uint32_t sum = 0;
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
    if (trailer.empty() || error != std::errc{} || stop != end) return std::nullopt;
    if (stored != sealed_checksum(body)) return std::nullopt;
    return std::string(body);
}

bool write_sealed_file(const std::string& path, std::string_view text, UserPort& user)
{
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
    const ReadResult file = read_small_file(path);
    if (file.error_text) {
        user.show_error(*file.error_text);
        return {};
    }
    if (!file.usable) return {};
    return unseal_text(file.bytes).value_or(std::string{});
}

bool sealed_file_missing(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return false;
    return errno == ENOENT || errno == ENOTDIR;
}

}  // namespace gnx
