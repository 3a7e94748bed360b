/*
 * Reads regular files, either whole up to a size limit or as a piece at an offset. Both readers
 * get their descriptor from open_regular_file and close it themselves. A name with no file behind
 * it produces no error text, which lets a caller tell absence from a failed read.
 */
#include "files/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/atomic_file_writer.h"

namespace gnx {
namespace {

// Opens a regular file for reading, without blocking: a pipe at that path
// must not stall the program. -1 for anything else; error_text is set for a
// folder or an I/O error, not for a file that is not there or not a file.
int open_regular_file(const std::string& path, struct stat& info, std::optional<std::string>& error_text)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) error_text = system_error_text(path, errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        error_text = system_error_text(path, errno);
    } else if (S_ISDIR(info.st_mode)) {
        error_text = system_error_text(path, EISDIR);
    } else if (S_ISREG(info.st_mode)) {
        // The caller owns the descriptor from here; every other outcome falls through to the close
        // below.
        return fd;
    }
    ::close(fd);
    return -1;
}

}  // namespace

SmallFile read_small_file(const std::string& path, std::size_t max_size)
{
    SmallFile result;
    struct stat info {};
    const int fd = open_regular_file(path, info, result.error_text);
    if (fd < 0) return result;
    // A file of exactly max_size bytes is still read. A larger one is left unread, with no error
    // text.
    if (static_cast<std::size_t>(info.st_size) <= max_size) {
        char buffer[8192];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result.error_text = system_error_text(path, errno);
                break;
            }
            if (got == 0) {
                // Set only once the end of the file is reached; after a read error or too much
                // growth, bytes may hold a partial content that must not be used.
                result.usable = true;
                break;
            }
            result.bytes.append(buffer, static_cast<std::size_t>(got));
            if (result.bytes.size() > max_size) break;  // grew while being read
        }
    }
    ::close(fd);
    return result;
}

FilePiece read_file_piece(const std::string& path, std::uint64_t offset, std::size_t count)
{
    FilePiece result;
    struct stat info {};
    const int fd = open_regular_file(path, info, result.error_text);
    if (fd < 0) return result;
    result.file_size = static_cast<std::uint64_t>(info.st_size);
    // Sized for the full request, then cut to what arrived: 100 bytes asked at offset 950 of a
    // 1000-byte file give 50, and the piece is still usable.
    result.bytes.resize(count);
    std::size_t have = 0;
    result.usable = true;
    while (have < count) {
        const ssize_t got = ::pread(fd, result.bytes.data() + have, count - have, static_cast<off_t>(offset + have));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.error_text = system_error_text(path, errno);
            result.usable = false;
            break;
        }
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    result.bytes.resize(have);
    ::close(fd);
    return result;
}

bool file_missing(const std::string& path)
{
    struct stat info {};
    // Links are followed, so a link to nothing counts as missing. Other failures, such as a folder
    // that may not be searched, do not.
    if (::stat(path.c_str(), &info) == 0) return false;
    return errno == ENOENT || errno == ENOTDIR;
}

}  // namespace gnx
