// TcpSerialPort on POSIX sockets.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#if __has_include(<linux/sockios.h>)
#include <linux/sockios.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "serial/posix_fd_io.h"
#include "serial/tcp_port_name.h"
#include "serial/tcp_serial_port.h"

namespace gnx {
namespace {

using posix_io::ms_left;
using posix_io::poll_until;

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// As on the serial line: a write waits at most this long for the socket to
// take the rest of a frame.
constexpr int write_stall_limit_ms = 200;
// Data the server does not acknowledge for this long ends the connection,
// so a server that went off the network is noticed and connected again.
constexpr int unacknowledged_limit_ms = 5000;

OpenError connect_error(int error)
{
    switch (error) {
    case ECONNREFUSED: return OpenError::refused;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
#ifdef EHOSTDOWN
    case EHOSTDOWN:
#endif
        return OpenError::unreachable;
    case ETIMEDOUT: return OpenError::timed_out;
    default: return OpenError::other;
    }
}

struct AddressList {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

void set_socket_options(int fd)
{
    // Frames leave at once, not gathered with the next one.
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
#ifdef TCP_USER_TIMEOUT
    const unsigned int limit = unacknowledged_limit_ms;
    setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &limit, sizeof limit);
#endif
}

// One attempt on one address until the deadline: the connected socket, or
// -1 with the reason in error.
int connect_one(const addrinfo& a, steady_clock::time_point deadline, OpenError& error)
{
    const int fd = ::socket(a.ai_family, a.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a.ai_protocol);
    if (fd < 0) {
        error = connect_error(errno);
        return -1;
    }
    int result = 0;
    if (::connect(fd, a.ai_addr, a.ai_addrlen) != 0) {
        result = errno;
        if (result == EINPROGRESS || result == EINTR) {
            short revents = 0;
            const int r = poll_until(fd, POLLOUT, deadline, revents);
            if (r == 0) {
                result = ETIMEDOUT;
            } else if (r < 0) {
                result = errno;
            } else {
                socklen_t size = sizeof result;
                if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &size) != 0) result = errno;
            }
        }
    }
    if (result != 0) {
        ::close(fd);
        error = connect_error(result);
        return -1;
    }
    set_socket_options(fd);
    error = OpenError::none;
    return fd;
}

int fd_of(std::intptr_t socket) { return static_cast<int>(socket); }

}  // namespace

TcpSerialPort::~TcpSerialPort() { close_socket(); }

bool TcpSerialPort::connect_to_server(int timeout_ms)
{
    close_socket();
    queue_.clear();  // nothing of an earlier connection is read as part of a reply
    if (settings_.name.empty()) {
        last_error_ = OpenError::empty_name;
        return false;
    }
    const auto endpoint = parse_tcp_port_name(settings_.name);
    if (!endpoint) {
        last_error_ = OpenError::bad_address;
        return false;
    }
    const auto deadline = steady_clock::now() + milliseconds(std::max(0, timeout_ms));

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(endpoint->port);
    const int looked_up = getaddrinfo(endpoint->host.c_str(), service.c_str(), &hints, &found);
    std::unique_ptr<addrinfo, AddressList> list(found);
    if (looked_up != 0) {
        // Unknown, or no name server to ask: either way the name leads nowhere.
        last_error_ = OpenError::host_not_found;
        return false;
    }

    // Every address of the name in turn within the one time-out; the reason
    // of the last one tells why none answered.
    last_error_ = OpenError::host_not_found;
    for (const addrinfo* a = list.get(); a; a = a->ai_next) {
        const int fd = connect_one(*a, deadline, last_error_);
        if (fd >= 0) {
            socket_ = fd;
            return true;
        }
        if (ms_left(deadline) == 0) {
            last_error_ = OpenError::timed_out;
            break;
        }
    }
    return false;
}

bool TcpSerialPort::connection_ended()
{
    // A closed connection reads as readable with nothing to read; a reset
    // one reports an error.
    pollfd p{fd_of(socket_), POLLIN, 0};
    if (::poll(&p, 1, 0) != 1) return false;
    if ((p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return true;
    if ((p.revents & POLLIN) == 0) return false;
    std::uint8_t byte = 0;
    const ssize_t r = ::recv(fd_of(socket_), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return r == 0 || (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

void TcpSerialPort::close_socket()
{
    if (socket_ >= 0) ::close(fd_of(socket_));
    socket_ = -1;
}

bool TcpSerialPort::write(const std::uint8_t* bytes, std::size_t n)
{
    if (socket_ < 0) return false;
    const int fd = fd_of(socket_);
    // No SIGPIPE for a connection the server has closed: the send fails.
    return posix_io::write_all(
        fd, bytes, n, write_stall_limit_ms, [this] { return tx_room(); },
        [fd](const std::uint8_t* b, std::size_t k) { return ::send(fd, b, k, MSG_NOSIGNAL | MSG_DONTWAIT); });
}

long TcpSerialPort::receive(std::uint8_t* buffer, std::size_t max)
{
    if (max == 0) return 0;
    for (;;) {
        const ssize_t r = ::recv(fd_of(socket_), buffer, max, MSG_DONTWAIT);
        if (r > 0) return static_cast<long>(r);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
        return -1;  // closed by the server (0), or reset
    }
}

int TcpSerialPort::rx_count()
{
    if (socket_ < 0) return -1;
    int count = 0;
    if (ioctl(fd_of(socket_), FIONREAD, &count) != 0) return -1;
    return count;
}

int TcpSerialPort::tx_room()
{
    if (socket_ < 0) return -1;
#ifdef SIOCOUTQ
    // Bytes the server has not acknowledged yet.
    int queued = 0;
    if (ioctl(fd_of(socket_), SIOCOUTQ, &queued) != 0) return -1;
    return std::max(0, static_cast<int>(queue_size) - queued);
#else
    return static_cast<int>(queue_size);
#endif
}

bool TcpSerialPort::wait_readable(int timeout_ms)
{
    if (!queue_.empty()) return true;
    return posix_io::wait_for_bytes(socket_ < 0 ? -1 : fd_of(socket_), timeout_ms, [this] { return refill(); });
}

}  // namespace gnx
