#include "slave_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gnx::sim {

SlaveWatch::~SlaveWatch()
{
    if (fd_ >= 0) ::close(fd_);
}

bool SlaveWatch::open(const std::string& path, std::string& error)
{
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0 || ::inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_CLOSE) < 0) {
        error = "inotify " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool SlaveWatch::take_events()
{
    if (fd_ < 0) return false;
    bool closed = false;
    // The whole batch first: a close followed by another client's open is
    // no last close.
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_OPEN) ++clients_;
            if (event->mask & IN_CLOSE) {
                if (clients_ > 0) --clients_;
                closed = true;
            }
            // Lost events: count from nothing again, so the next close counts as the last.
            if (event->mask & IN_Q_OVERFLOW) clients_ = 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return closed && clients_ == 0;
}

}  // namespace gnx::sim
