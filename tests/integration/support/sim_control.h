#pragma once
// Writes lines into the simulated unit's control FIFO (qtr-sim --control) as
// a test process.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace gnx::test {

// Writes line and a line end in one write, so the unit reads it whole; the
// unit carries it out before any request sent after this returns. Waits up
// to timeout_ms for the unit to have the FIFO open (it opens it again after
// each writer); false when it never does or the write fails.
inline bool send_control(const std::string& fifo, const std::string& line, int timeout_ms = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    int fd = -1;
    while ((fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
        if ((errno != ENXIO && errno != ENOENT && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string text = line + "\n";
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

}  // namespace gnx::test
