// TcpSerialPort on Winsock: the same connection, waits and reasons as on
// POSIX sockets (posix_tcp_serial_port.cpp). The socket is non-blocking
// from its creation; every wait is a select() on it with a time-out, never
// a spin.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "serial/tcp_port_name.h"
#include "serial/tcp_serial_port.h"

namespace gnx {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// As on the serial line: a write waits at most this long for the socket to
// take the rest of a frame.
constexpr int write_stall_limit_ms = 200;
// Data the server does not acknowledge for this long ends the connection
// (whole seconds on Windows), so a server that went off the network is
// noticed and connected again.
constexpr DWORD unacknowledged_limit_s = 5;

SOCKET native(std::intptr_t s) { return static_cast<SOCKET>(s); }

OpenError connect_error(int error)
{
    switch (error) {
    case WSAECONNREFUSED: return OpenError::refused;
    case WSAENETUNREACH:
    case WSAEHOSTUNREACH:
    case WSAENETDOWN:
    case WSAEHOSTDOWN: return OpenError::unreachable;
    case WSAETIMEDOUT: return OpenError::timed_out;
    default: return OpenError::other;
    }
}

int ms_left(steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

timeval timeval_of(int ms) { return timeval{ms / 1000, (ms % 1000) * 1000}; }

// Waits until the socket is readable (or writable) or the deadline has
// passed: 1, 0 at the deadline, -1 when select fails. A failed connect shows
// in the exception set.
int select_until(SOCKET s, bool for_write, steady_clock::time_point deadline)
{
    fd_set wanted;
    fd_set failed;
    FD_ZERO(&wanted);
    FD_ZERO(&failed);
    FD_SET(s, &wanted);
    FD_SET(s, &failed);
    timeval left = timeval_of(ms_left(deadline));
    const int r = ::select(0, for_write ? nullptr : &wanted, for_write ? &wanted : nullptr, &failed, &left);
    if (r == SOCKET_ERROR) return -1;
    return r > 0 ? 1 : 0;
}

struct AddressList {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

void set_socket_options(SOCKET s)
{
    // Frames leave at once, not gathered with the next one.
    const BOOL on = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
#ifdef TCP_MAXRT
    const DWORD limit = unacknowledged_limit_s;
    setsockopt(s, IPPROTO_TCP, TCP_MAXRT, reinterpret_cast<const char*>(&limit), sizeof limit);
#else
    (void)unacknowledged_limit_s;
#endif
}

// One attempt on one address until the deadline: the connected socket, or
// INVALID_SOCKET with the reason in error.
SOCKET connect_one(const addrinfo& a, steady_clock::time_point deadline, OpenError& error)
{
    const SOCKET s = ::WSASocketW(a.ai_family, a.ai_socktype, a.ai_protocol, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET) {
        error = connect_error(WSAGetLastError());
        return INVALID_SOCKET;
    }
    u_long non_blocking = 1;
    ioctlsocket(s, FIONBIO, &non_blocking);
    int result = 0;
    if (::connect(s, a.ai_addr, static_cast<int>(a.ai_addrlen)) != 0) {
        result = WSAGetLastError();
        if (result == WSAEWOULDBLOCK) {
            const int r = select_until(s, true, deadline);
            if (r == 0) {
                result = WSAETIMEDOUT;
            } else if (r < 0) {
                result = WSAGetLastError();
            } else {
                int size = sizeof result;
                if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&result), &size) != 0)
                    result = WSAGetLastError();
            }
        }
    }
    if (result != 0) {
        ::closesocket(s);
        error = connect_error(result);
        return INVALID_SOCKET;
    }
    set_socket_options(s);
    error = OpenError::none;
    return s;
}

}  // namespace

TcpSerialPort::~TcpSerialPort()
{
    close_socket();
    if (sockets_started_) WSACleanup();
}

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
    if (!sockets_started_) {
        WSADATA data{};
        if (WSAStartup(MAKEWORD(2, 2), &data) != 0) {
            last_error_ = OpenError::other;
            return false;
        }
        sockets_started_ = true;
    }
    const auto deadline = steady_clock::now() + milliseconds(std::max(0, timeout_ms));

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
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
        const SOCKET s = connect_one(*a, deadline, last_error_);
        if (s != INVALID_SOCKET) {
            socket_ = static_cast<std::intptr_t>(s);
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
    // one fails the read.
    const SOCKET s = native(socket_);
    if (select_until(s, false, steady_clock::now()) != 1) return false;
    char byte = 0;
    const int r = ::recv(s, &byte, 1, MSG_PEEK);
    return r == 0 || (r == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK);
}

void TcpSerialPort::close_socket()
{
    if (socket_ >= 0) ::closesocket(native(socket_));
    socket_ = -1;
}

bool TcpSerialPort::write(const std::uint8_t* bytes, std::size_t n)
{
    if (socket_ < 0) return false;
    const SOCKET s = native(socket_);
    const auto deadline = steady_clock::now() + milliseconds(write_stall_limit_ms);
    std::size_t done = 0;
    while (done < n) {
        const int chunk = static_cast<int>(std::min<std::size_t>(n - done, 1 << 20));
        const int w = ::send(s, reinterpret_cast<const char*>(bytes + done), chunk, 0);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
            continue;
        }
        if (w == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
            if (select_until(s, true, deadline) <= 0) return false;
            continue;
        }
        return false;  // the server closed or reset the connection
    }
    return true;
}

long TcpSerialPort::receive(std::uint8_t* buffer, std::size_t max)
{
    if (max == 0) return 0;
    const int r = ::recv(native(socket_), reinterpret_cast<char*>(buffer), static_cast<int>(std::min<std::size_t>(max, 1 << 20)), 0);
    if (r > 0) return r;
    if (r == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) return 0;
    return -1;  // closed by the server (0), or reset
}

int TcpSerialPort::rx_count()
{
    if (socket_ < 0) return -1;
    u_long count = 0;
    if (ioctlsocket(native(socket_), FIONREAD, &count) != 0) return -1;
    return static_cast<int>(count);
}

// Winsock does not tell how much of what was sent the server has not yet
// acknowledged: the whole queue is offered, and a send the socket cannot
// take waits in write().
int TcpSerialPort::tx_room() { return socket_ < 0 ? -1 : static_cast<int>(queue_size); }

bool TcpSerialPort::wait_readable(int timeout_ms)
{
    if (!queue_.empty()) return true;
    const auto deadline = steady_clock::now() + milliseconds(std::max(0, timeout_ms));
    const auto sleep_out = [&] {
        std::this_thread::sleep_until(deadline);
        return false;
    };
    if (socket_ < 0) return sleep_out();
    for (;;) {
        const int r = select_until(native(socket_), false, deadline);
        if (r == 0) return false;
        if (r < 0) return sleep_out();
        // Readable: take what the socket holds. A closed connection is
        // readable too, with nothing to give.
        const long got = refill();
        if (got > 0) return true;
        if (got < 0) return sleep_out();
        std::this_thread::sleep_for(milliseconds(1));
        if (ms_left(deadline) == 0) return false;
    }
}

}  // namespace gnx
