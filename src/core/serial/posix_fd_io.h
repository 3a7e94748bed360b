#pragma once
// Writing to and waiting on the file descriptor of a port, shared by the
// termios and the socket backends.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace gnx::posix_io {

using Deadline = std::chrono::steady_clock::time_point;

// Whole milliseconds until the deadline, 0 once it has passed.
int ms_left(Deadline deadline);

// Waits on fd for events until the deadline; the poll result as poll() gives
// it, with interruptions waited out.
int poll_until(int fd, short events, Deadline deadline, short& revents);

// A write of n bytes: waits up to 10 x 1 ms for room() to reach n (fails
// without writing otherwise), then hands the bytes to send_some (a
// non-blocking write() or send()) until all are taken, waiting at most
// stall_limit_ms for the descriptor to take the rest. False on an error, a
// hang-up or a stall.
bool write_all(int fd, const std::uint8_t* bytes, std::size_t n, int stall_limit_ms, const std::function<int()>& room,
               const std::function<ssize_t(const std::uint8_t*, std::size_t)>& send_some);

// Blocks until refill() has put bytes in the port's empty receive queue
// (true) or timeout_ms has passed (false), costing no CPU meanwhile. A closed
// descriptor (fd < 0), a failed refill or a hang-up makes the wait last its
// whole timeout, so a caller looping until its deadline does not spin.
bool wait_for_bytes(int fd, int timeout_ms, const std::function<long()>& refill);

}  // namespace gnx::posix_io
