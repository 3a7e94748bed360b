#include "files/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/atomic_file_writer.h"

namespace gnx {

SmallFile read_small_file(const std::string& path, std::size_t max_size)
{
    SmallFile result;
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
    } else if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= max_size) {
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
            if (result.bytes.size() > max_size) break;  // grew while being read
        }
    }
    ::close(fd);
    return result;
}

FilePiece read_file_piece(const std::string& path, std::uint64_t offset, std::size_t count)
{
    FilePiece result;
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
    } else if (S_ISREG(info.st_mode)) {
        result.file_size = static_cast<std::uint64_t>(info.st_size);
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
    }
    ::close(fd);
    return result;
}

bool file_missing(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return false;
    return errno == ENOENT || errno == ENOTDIR;
}

}  // namespace gnx
