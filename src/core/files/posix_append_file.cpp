#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/append_file.h"
#include "files/atomic_file_writer.h"
#include "files/output_file.h"

namespace gnx {
namespace {

// Cuts a file back to the size it had before a short write.
bool take_back(int fd, off_t size) { return size >= 0 && ::ftruncate(fd, size) == 0; }

}  // namespace

AppendResult append_in_one_write(const std::string& path, const std::function<std::string(bool created)>& bytes_for)
{
    AppendResult result;
    // Opened as every output is: a FIFO or a folder at the name is refused
    // and cannot hold the open.
    OutputFile out(path, OutputFile::Mode::append);
    if (!out.is_open()) {
        result.error = out.error();
        return result;
    }
    result.created = out.created();
    const int fd = static_cast<int>(out.native_handle());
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
        if (written > 0 && !out.device()) take_back(fd, old_size);
        out.close();
        if (result.created) ::unlink(path.c_str());
        result.error = system_error_text(path, error);
        return result;
    }
    result.error = out.close();
    return result;
}

}  // namespace gnx
