/*
 * Collects command lines from a FIFO and hands them to a callback. take_input() passes raw bytes
 * to add(), which gathers them in pending_ until a newline makes end_line() deliver them, so a
 * line may arrive in pieces over several calls. Once the writers are gone reopen() replaces the
 * descriptor, so fd() has to be asked again after each call.
 */
#include "control_channel.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gnx::sim {
namespace {

std::string system_error(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

ControlChannel::~ControlChannel() { close_fd(); }

bool ControlChannel::open(const std::string& path, std::string& error)
{
    close_fd();
    path_ = path;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISFIFO(info.st_mode)) {
        error = "control FIFO " + path + " exists and is not a FIFO";
        return false;
    }
    // EEXIST is no failure: a FIFO left at the path is used again.
    if (::mkfifo(path.c_str(), 0600) != 0 && errno != EEXIST) {
        error = system_error("cannot make control FIFO " + path);
        return false;
    }
    return open_fifo(error);
}

// Opening for reading without blocking succeeds whether or not a writer is
// there; the descriptor then stays non-blocking for every read.
bool ControlChannel::open_fifo(std::string& error)
{
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = system_error("cannot open control FIFO " + path_);
        return false;
    }
    struct stat info {};
    // Looks at the file that was really opened, as the path can have changed since stat() in
    // open().
    if (::fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) {
        ::close(fd);
        error = "control FIFO " + path_ + " exists and is not a FIFO";
        return false;
    }
    fd_ = fd;
    return true;
}

void ControlChannel::close_fd()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// A FIFO whose writers have all gone reads as end of file, and waiting on it
// would wake at once again and again; a fresh descriptor waits for the next
// writer.
void ControlChannel::reopen()
{
    close_fd();
    std::string error;
    // After a failure fd_ stays -1, and take_input() then returns at once.
    if (!open_fifo(error)) report(error + "; control channel closed");
}

void ControlChannel::take_input()
{
    if (fd_ < 0) return;
    char buffer[4096];
    std::size_t taken = 0;
    // Checked before each read, so one call can take up to 4095 bytes more than the limit.
    while (taken < max_read_per_call) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            add(buffer, static_cast<std::size_t>(n));
            taken += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Nothing more for now: an unfinished line stays in pending_ for the next call.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n < 0) report(system_error("cannot read control FIFO " + path_));
        // skipping_ counts here as well; left set, it would swallow the first line of the next
        // writer.
        if (!pending_.empty() || skipping_) end_line();
        reopen();
        return;
    }
}

void ControlChannel::add(const char* bytes, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] == '\n') {
            end_line();
            continue;
        }
        if (skipping_) continue;
        // A line of exactly 1024 characters still passes; the next character makes it too long,
        // and the rest is dropped up to the newline.
        if (pending_.size() == max_line) {
            report("control line longer than " + std::to_string(max_line) + " characters ignored");
            pending_.clear();
            skipping_ = true;
            continue;
        }
        pending_.push_back(bytes[i]);
    }
}

void ControlChannel::end_line()
{
    const std::string line = std::move(pending_);
    // A moved-from string has no promised content, so it is emptied explicitly before the next
    // line gathers.
    pending_.clear();
    if (skipping_) {
        skipping_ = false;
        return;
    }
    if (on_line) on_line(line);
}

void ControlChannel::report(const std::string& problem)
{
    if (on_problem) on_problem(problem);
}

}  // namespace gnx::sim
