/*
 * Writes to and waits on a POSIX descriptor against steady-clock deadlines, so that signals and
 * repeated polls do not stretch a time limit. write_all and wait_for_bytes each fix one deadline,
 * poll_until sleeps towards it, and the caller's functions move the bytes.
 */
#include "serial/posix_fd_io.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "serial/output_room.h"

namespace gnx::posix_io {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

int ms_left(Deadline deadline)
{
    // Rounded up, so 0.4 ms left polls for 1 ms instead of spinning with 0. A passed deadline
    // gives 0, since poll takes a negative time as no limit.
    const auto left = std::chrono::ceil<milliseconds>(deadline - steady_clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

int poll_until(int fd, short events, Deadline deadline, short& revents)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, ms_left(deadline));
        if (r < 0 && errno == EINTR) continue;
        revents = p.revents;
        return r;
    }
}

bool write_all(int fd, const std::uint8_t* bytes, std::size_t n, int stall_limit_ms, const std::function<int()>& room,
               const std::function<ssize_t(const std::uint8_t*, std::size_t)>& send_some)
{
    if (fd < 0 || !wait_for_room(room, n)) return false;

    // One deadline covers the whole transfer and progress does not renew it. On false, part of the
    // bytes may already have gone out.
    const auto deadline = steady_clock::now() + milliseconds(stall_limit_ms);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = send_some(bytes + done, n - done);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            short revents = 0;
            if (poll_until(fd, POLLOUT, deadline, revents) <= 0) return false;
            if (revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
            continue;
        }
        return false;
    }
    return true;
}

bool wait_for_bytes(int fd, int timeout_ms, const std::function<long()>& refill)
{
    const auto deadline = steady_clock::now() + milliseconds(std::max(0, timeout_ms));
    // Failures use up the remaining time before returning, so a caller that polls a dead device in
    // a loop does not spin.
    const auto sleep_out = [&] {
        std::this_thread::sleep_until(deadline);
        return false;
    };
    if (fd < 0) return sleep_out();

    for (;;) {
        short revents = 0;
        const int r = poll_until(fd, POLLIN, deadline, revents);
        if (r == 0) return false;
        if (r < 0) return sleep_out();
        // Something happened: take what the driver holds. A hung-up device
        // also reports readable, but has nothing to give.
        const long got = refill();
        if (got > 0) return true;
        if (got < 0 || (revents & (POLLERR | POLLHUP | POLLNVAL))) return sleep_out();
        // Readable with nothing to read: do not ask again at once.
        std::this_thread::sleep_for(milliseconds(1));
        if (ms_left(deadline) == 0) return false;
    }
}

}  // namespace gnx::posix_io
