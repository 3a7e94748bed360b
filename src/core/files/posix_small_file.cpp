/*
 * Reads a regular file of limited size into memory and sorts every failure into one that is
 * reported, with an error text, or one that is silent, without. The type and size are checked on
 * the open descriptor, not on the path, so the file checked is the file read.
 */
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
            // Only reaching the end of the file makes the result usable; after any other exit
            // bytes may hold a partial content.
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

bool file_missing(const std::string& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link whose target is gone counts as missing.
    if (::stat(path.c_str(), &info) == 0) return false;
    return errno == ENOENT || errno == ENOTDIR;
}

}  // namespace gnx
