#include "pty_server.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace gnx::sim {
namespace {

constexpr int hangup_retry_ms = 100;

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

bool serve(const PtyDevice& device, SlaveSession& session, const Clock& clock, int stop_fd, std::string& error)
{
    const int fd = device.master_fd();
    std::vector<std::uint8_t> buffer(4096);
    bool line_down = false;
    for (;;) {
        int timeout = -1;
        if (const auto due = session.next_due())
            timeout = static_cast<int>(std::clamp<std::int64_t>(*due - clock.now_ms(), 0, 60000));
        if (line_down) timeout = timeout < 0 ? hangup_retry_ms : std::min(timeout, hangup_retry_ms);

        pollfd fds[2] = {{stop_fd, POLLIN, 0}, {fd, static_cast<short>(line_down ? 0 : POLLIN), 0}};
        const int ready = ::poll(fds, 2, timeout);
        if (ready < 0 && errno != EINTR) {
            error = std::string("poll: ") + std::strerror(errno);
            return false;
        }
        if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP))) return true;

        line_down = false;
        if (ready > 0 && fds[1].revents != 0) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n > 0) {
                session.receive(buffer.data(), static_cast<std::size_t>(n), clock.now_ms());
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                // No slave descriptor open (should not happen while the keeper
                // holds one): wait a little instead of spinning.
                line_down = true;
            }
        }
        const std::vector<std::uint8_t> due = session.take_due(clock.now_ms());
        if (!due.empty()) send(fd, due);
    }
}

}  // namespace gnx::sim
