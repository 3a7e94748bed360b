#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/append_file.h"
#include "files/atomic_file_writer.h"

namespace gnx {
namespace {

// Cuts a file back to the size it had before a short write.
bool take_back(int fd, off_t size) { return size >= 0 && ::ftruncate(fd, size) == 0; }

}  // namespace

AppendResult append_in_one_write(const std::string& path, const std::function<std::string(bool created)>& bytes_for)
{
    AppendResult result;
    result.created = true;
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
        result.created = false;
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    }
    if (fd < 0) {
        result.created = false;
        result.error = system_error_text(path, errno);
        return result;
    }
    const std::string bytes = bytes_for(result.created);

    struct stat before {};
    const off_t old_size = ::fstat(fd, &before) == 0 ? before.st_size : -1;
    ssize_t written = 0;
    do {
        written = ::write(fd, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written != static_cast<ssize_t>(bytes.size())) {
        // A short write means the disk is full; the part written is taken back
        // so that the file ends with the last whole record.
        const int error = written < 0 ? errno : ENOSPC;
        if (written > 0) take_back(fd, old_size);
        ::close(fd);
        if (result.created) ::unlink(path.c_str());
        result.error = system_error_text(path, error);
        return result;
    }
    if (::close(fd) != 0) result.error = system_error_text(path, errno);
    return result;
}

}  // namespace gnx
