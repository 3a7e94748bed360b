/*
 * Decides whether a path may be written, and opens, writes and closes outputs on POSIX systems.
 * The same refusal rules run twice, on the name before the open and on the descriptor after it, so
 * that a change at the path in between is noticed. The constructor leaves either an open handle or
 * an error text, and the later calls build on that. An open handle has one owner: moving or
 * closing swaps it for closed_handle.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files/atomic_file_writer.h"
#include "files/output_file.h"

namespace gnx {
namespace {

// Why what is at path (as fstat or stat saw it) may not be written, if it
// may not.
std::optional<std::string> refusal_for(const std::string& path, const struct stat& info, const std::string& input)
{
    if (S_ISDIR(info.st_mode)) return system_error_text(path, EISDIR);
    if (S_ISFIFO(info.st_mode)) return path + ": Is a FIFO";
    if (S_ISBLK(info.st_mode)) return path + ": Is a block device";
    if (S_ISSOCK(info.st_mode)) return path + ": Is a socket";
    if (!S_ISREG(info.st_mode) && !S_ISCHR(info.st_mode)) return path + ": Not a regular file";
    struct stat input_info {};
    // Device and inode number together identify a file whatever name led to it. Character devices
    // skip this test, so a terminal may be input and output at once.
    if (S_ISREG(info.st_mode) && !input.empty() && ::stat(input.c_str(), &input_info) == 0 &&
        input_info.st_dev == info.st_dev && input_info.st_ino == info.st_ino) {
        return path + ": Is the input file";
    }
    return std::nullopt;
}

}  // namespace

OutputTarget examine_output(const std::string& path, const std::string& input)
{
    OutputTarget target;
    if (path.empty()) {
        target.refusal = system_error_text(path, ENOENT);
        return target;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Nothing there (or a link to nothing): the folder decides when the
        // file is made.
        if (errno != ENOENT) target.refusal = system_error_text(path, errno);
        return target;
    }
    target.exists = true;
    target.device = S_ISCHR(info.st_mode);
    target.refusal = refusal_for(path, info, input);
    return target;
}

OutputFile::OutputFile(const std::string& path, Mode mode, const std::string& input) : path_(path)
{
    const OutputTarget target = examine_output(path, input);
    if (target.refusal) {
        error_ = target.refusal;
        return;
    }
    // Non-blocking, so that a FIFO put there since the look above fails at
    // once (no reader) or is refused below (a reader).
    const int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (mode == Mode::append ? O_APPEND : 0);
    // O_EXCL lets this open succeed only when it makes the file itself, which is what created_
    // records. An existing file gives EEXIST and is opened by the second call, without O_CREAT.
    int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    created_ = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        error_ = system_error_text(path, errno);
        return;
    }
    // What was opened is looked at once more, then made to block on writes.
    struct stat info {};
    std::optional<std::string> refusal;
    int status = 0;
    if (::fstat(fd, &info) != 0) refusal = system_error_text(path, errno);
    if (!refusal) refusal = refusal_for(path, info, input);
    if (!refusal && ((status = ::fcntl(fd, F_GETFL)) < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0))
        refusal = system_error_text(path, errno);
    // Emptied only here rather than with O_TRUNC at the open, so an existing file that is refused
    // keeps its content.
    if (!refusal && mode == Mode::replace && !created_ && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0)
        refusal = system_error_text(path, errno);
    if (refusal) {
        ::close(fd);
        // Only a file made by this call is removed again; one that was there before stays.
        if (created_) ::unlink(path.c_str());
        created_ = false;
        error_ = std::move(refusal);
        return;
    }
    device_ = S_ISCHR(info.st_mode);
    handle_ = fd;
}

OutputFile::~OutputFile()
{
    if (is_open()) ::close(static_cast<int>(handle_));
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : handle_(std::exchange(other.handle_, closed_handle)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)),
      created_(other.created_),
      device_(other.device_)
{
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept
{
    // Without this test a self-move would close the object's own descriptor.
    if (this != &other) {
        if (is_open()) ::close(static_cast<int>(handle_));
        handle_ = std::exchange(other.handle_, closed_handle);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
        created_ = other.created_;
        device_ = other.device_;
    }
    return *this;
}

std::optional<std::string> OutputFile::write_all(std::string_view bytes)
{
    // A file that never opened repeats the error of its opening; one already closed has none and
    // gives EBADF.
    if (!is_open()) return error_.value_or(system_error_text(path_, EBADF));
    while (!bytes.empty()) {
        const ssize_t written = ::write(static_cast<int>(handle_), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write that takes nothing is reported as a full disk, since repeating it could loop
        // forever.
        if (written <= 0) return system_error_text(path_, written < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::close()
{
    if (!is_open()) return std::nullopt;
    // The handle is given up before the close, so neither a second call nor the destructor can
    // close a number the system may have reused by then. EINTR does not count as a failure, and
    // the close is not repeated.
    const int fd = static_cast<int>(std::exchange(handle_, closed_handle));
    if (::close(fd) != 0 && errno != EINTR) return system_error_text(path_, errno);
    return std::nullopt;
}

}  // namespace gnx
