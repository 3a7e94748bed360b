/*
 * Opens the master side of a pseudo-terminal and moves raw bytes through it. If any step of
 * opening fails, master_ stays or returns to -1, which ok() reports and the destructor respects;
 * check ok() before using the path or sending.
 */
#include "pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

namespace gnx::test {

PtyPair::PtyPair()
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return;
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        ::close(master_);
        master_ = -1;
        return;
    }
    // ptsname() may return a static buffer that the next call overwrites, so the path is copied
    // into a string.
    slave_path_ = ptsname(master_);
    // Raw on the master side too, so the test sees the bytes unchanged.
    termios t{};
    if (tcgetattr(master_, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(master_, TCSANOW, &t);
    }
}

PtyPair::~PtyPair()
{
    if (master_ >= 0) ::close(master_);
}

bool PtyPair::send(const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::vector<std::uint8_t> PtyPair::receive(std::size_t count, int timeout_ms)
{
    using namespace std::chrono;
    std::vector<std::uint8_t> out;
    // One deadline covers the whole call, so bytes that trickle in do not extend the wait.
    const auto deadline = steady_clock::now() + milliseconds(timeout_ms);
    while (out.size() < count) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0) break;
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
        std::uint8_t buffer[256];
        // A read takes whatever is there, so the result can hold more than count bytes; on a
        // timeout or error it holds fewer.
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    return out;
}

}  // namespace gnx::test
