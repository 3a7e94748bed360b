#include "pty_server.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <poll.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace gnx::sim {
namespace {

constexpr std::int64_t hangup_retry_us = 100000;
constexpr std::int64_t longest_wait_us = 60000000;
constexpr std::int64_t us_per_second = 1000000;
// Waking from a long sleep can take some hundred microseconds (the processor
// has gone into a deep idle state, or a virtual machine has given it up),
// from a short one only tens. So the loop wakes this much before a reply is
// due and waits out the rest with a second, short wait.
constexpr std::int64_t early_wake_us = 1000;

// How long to wait when the next reply is due in left_us.
std::int64_t wait_for_due(std::int64_t left_us)
{
    if (left_us <= 0) return 0;
    if (left_us > early_wake_us) left_us -= early_wake_us;
    return std::min(left_us, longest_wait_us);
}

timespec as_timespec(std::int64_t us)
{
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(us / us_per_second);
    ts.tv_nsec = static_cast<long>(us % us_per_second * 1000);
    return ts;
}

// Puts bytes on the line. When nobody reads the port and its buffer is full,
// the rest is lost, as on a real line without a listener.
void send(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return;
    }
}

}  // namespace

bool serve(PtyDevice& device, SlaveSession& session, const MicroClock& clock, int stop_fd,
           ControlChannel* control, std::string& error)
{
    const int fd = device.master_fd();
    std::vector<std::uint8_t> buffer(4096);
    bool line_down = false;
    for (;;) {
        std::optional<std::int64_t> wait_us;
        if (const auto due = session.next_due()) wait_us = wait_for_due(*due - clock.now_us());
        if (line_down) wait_us = std::min(wait_us.value_or(hangup_retry_us), hangup_retry_us);
        const timespec timeout = as_timespec(wait_us.value_or(0));

        // A negative descriptor (no control channel) is not waited on.
        const int control_fd = control ? control->fd() : -1;
        pollfd fds[4] = {{stop_fd, POLLIN, 0},
                         {control_fd, POLLIN, 0},
                         {fd, static_cast<short>(line_down ? 0 : POLLIN), 0},
                         {device.watch_fd(), POLLIN, 0}};
        const int ready = ::ppoll(fds, 4, wait_us ? &timeout : nullptr, nullptr);
        if (ready < 0 && errno != EINTR) {
            error = std::string("ppoll: ") + std::strerror(errno);
            return false;
        }
        if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP))) return true;

        if (ready > 0 && control_fd >= 0 && fds[1].revents != 0) control->take_input();
        if (ready > 0 && fds[3].revents != 0) device.take_watch_events();
        line_down = false;
        if (ready > 0 && fds[2].revents != 0) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n > 0) {
                // Bytes sent at another baud rate or parity reach the unit as
                // noise it cannot take for a request.
                if (device.line_matches()) session.receive(buffer.data(), static_cast<std::size_t>(n), clock.now_us());
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                // No slave descriptor open (should not happen while the keeper
                // holds one): wait a little instead of spinning.
                line_down = true;
            }
        }
        const std::vector<std::uint8_t> due = session.take_due(clock.now_us());
        if (!due.empty()) send(fd, due);
    }
}

}  // namespace gnx::sim
