// The port on a serial device server, against a listening socket of the
// test that plays the server. The same cases run on POSIX sockets and, in
// the Windows build, on Winsock.
#include "serial/tcp_serial_port.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "serial/port_factory.h"
#include "serial/tcp_or_serial_port.h"
#ifndef _WIN32
#include "serial/posix_exclusive_open.h"
#include "support/pty_pair.h"
#endif

namespace gnx {
namespace {

using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

#ifdef _WIN32
using Socket = SOCKET;
constexpr Socket no_socket = INVALID_SOCKET;
void close_socket(Socket s) { ::closesocket(s); }
// Winsock is started once for the test program and left to the process's end.
const bool winsock_started = [] {
    WSADATA data{};
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}();
// Winsock ignores the first argument of select(). The timeout is split for timeval: 1500 ms
// becomes 1 s and 500000 microseconds. On a listener, readable means that a connection waits to be
// accepted.
bool readable_within(Socket s, int timeout_ms)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval t{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
    return ::select(0, &set, nullptr, nullptr, &t) == 1;
}
Socket make_socket(int family) { return ::socket(family, SOCK_STREAM, 0); }
Socket accept_on(Socket listener) { return ::accept(listener, nullptr, nullptr); }
constexpr int send_flags = 0;
#else
using Socket = int;
constexpr Socket no_socket = -1;
void close_socket(Socket s) { ::close(s); }
bool readable_within(Socket s, int timeout_ms)
{
    // poll() also returns 1 for a hang-up or an error, so true does not promise data; the recv()
    // that follows tells the difference.
    pollfd p{s, POLLIN, 0};
    return ::poll(&p, 1, timeout_ms) == 1;
}
Socket make_socket(int family) { return ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0); }
Socket accept_on(Socket listener) { return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC); }
// Without MSG_NOSIGNAL, sending on a connection the other side has closed could raise SIGPIPE and
// end the whole test program instead of failing one send.
constexpr int send_flags = MSG_NOSIGNAL;
#endif

// A server on 127.0.0.1 that takes one connection at a time.
class LocalServer {
public:
    // port 0: any free port. backlog 0 holds one connection nobody accepts.
    explicit LocalServer(int port = 0, int backlog = 4)
    {
        listener_ = make_socket(AF_INET);
#ifndef _WIN32
        // Lets a new server bind a number whose earlier connections are still winding down, as the
        // test that brings a server back on its old port needs. On Windows the option would let
        // two sockets share a port in use, so it is not set there.
        const int on = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
#endif
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        // On failure the listener is closed and reset, so ok() is false, port() stays 0 and the
        // destructor closes nothing twice.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, backlog) != 0) {
            close_socket(listener_);
            listener_ = no_socket;
            return;
        }
        // With port 0 the system picks the number during bind(), so it has to be read back before
        // name() can give a usable address.
        socklen_t size = sizeof a;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size);
        port_ = ntohs(a.sin_port);
    }
    ~LocalServer()
    {
        drop_client();
        if (listener_ != no_socket) close_socket(listener_);
    }

    bool ok() const { return listener_ != no_socket; }
    int port() const { return port_; }
    std::string name() const { return "tcp://127.0.0.1:" + std::to_string(port_); }

    // The system completes a connection as soon as it is in the listen queue, before accept() is
    // called. That is why a test can open the port and then call this on the same thread without a
    // deadlock.
    bool accept_client(int timeout_ms = 2000)
    {
        if (!readable_within(listener_, timeout_ms)) return false;
        // The old client goes only once a new one is waiting; a call that times out leaves the
        // current connection as it was.
        drop_client();
        client_ = accept_on(listener_);
        return client_ != no_socket;
    }
    bool send(const Bytes& bytes)
    {
        return ::send(client_, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), send_flags) ==
               static_cast<int>(bytes.size());
    }
    // Returns fewer than count bytes when the time runs out or the connection ends, so callers
    // compare the whole result.
    Bytes receive(std::size_t count, int timeout_ms = 2000)
    {
        Bytes out;
        const auto until = steady_clock::now() + milliseconds(timeout_ms);
        while (out.size() < count && steady_clock::now() < until) {
            // Waiting in slices of 20 ms brings the loop back to its deadline check even when
            // nothing arrives.
            if (!readable_within(client_, 20)) continue;
            char buffer[256];
            // Never asks for more than is still missing: with 300 wanted, a full first read takes
            // 256 and the next at most 44. Bytes beyond count stay in the socket for a later call.
            const int r = static_cast<int>(::recv(client_, buffer, static_cast<int>(std::min(sizeof buffer, count - out.size())), 0));
            if (r <= 0) break;
            out.insert(out.end(), buffer, buffer + r);
        }
        return out;
    }
    // Closes the connection as a device server does that is switched off or
    // hands the line to another client.
    void drop_client()
    {
        if (client_ != no_socket) close_socket(client_);
        client_ = no_socket;
    }

private:
    Socket listener_ = no_socket;
    Socket client_ = no_socket;
    int port_ = 0;
};

// A port number on 127.0.0.1 with nothing listening on it.
int closed_port()
{
    // The destructor closes the listener after the number has been copied into the return value,
    // so a connection to it is refused.
    LocalServer server;
    return server.port();
}

// The timeout starts anew with each wait, so bytes that trickle in can take longer than timeout_ms
// in total. A wait that ends without data returns what has come so far.
Bytes take(SerialPort& port, std::size_t count, int timeout_ms = 2000)
{
    Bytes out;
    while (out.size() < count) {
        if (!port.wait_readable(timeout_ms)) break;
        for (int b = port.get_byte(); b >= 0 && out.size() < count; b = port.get_byte())
            out.push_back(static_cast<std::uint8_t>(b));
    }
    return out;
}

// rx_count() covers what the socket holds, not bytes already moved to the port's receive queue. A
// closed port reports -1, so this gives up after its 2000 tries and returns false.
bool socket_holds(SerialPort& port, int count)
{
    for (int i = 0; i < 2000 && port.rx_count() < count; ++i) std::this_thread::sleep_for(milliseconds(1));
    return port.rx_count() >= count;
}

double cpu_ms()
{
#ifdef _WIN32
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    // FILETIME counts units of 100 ns in two 32-bit halves. The high half weighs 2^32, and 10000
    // units make a millisecond, so a low half of 300000 alone is 30 ms.
    const auto ticks = [](const FILETIME& t) { return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e4; };
    return ticks(kernel) + ticks(user);
#else
    // Sums user and system time over all threads of the process, with seconds times 1000 and
    // microseconds divided by 1000.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
#endif
}

class TcpSerialPortTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server->ok());
        // open() succeeds here although nobody has accepted yet; the connection waits in the
        // listen queue until the next line takes it.
        ASSERT_TRUE(port.open({server->name(), 9600, Parity::even})) << static_cast<int>(port.last_open_error());
        ASSERT_TRUE(server->accept_client());
    }

    // Held by pointer so that a test can destroy the server midway and leave its port number with
    // no listener.
    std::unique_ptr<LocalServer> server = std::make_unique<LocalServer>();
    TcpSerialPort port{TcpTimeouts{1000, 500}};
};

TEST_F(TcpSerialPortTest, FramesPassUnchangedBothWaysWhateverTheLineSettings)
{
    // All 256 values are sent, so a byte that is translated, swallowed or taken for a control
    // character on the way shows up as a difference.
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    ASSERT_TRUE(port.write(all.data(), all.size()));
    EXPECT_EQ(server->receive(all.size()), all);
    ASSERT_TRUE(server->send(all));
    EXPECT_EQ(take(port, all.size()), all);
    EXPECT_EQ(port.get_byte(), -1);
    EXPECT_GE(port.tx_room(), 1024 - 8);
}

TEST_F(TcpSerialPortTest, PartialFrameIsHandedOutAsItArrives)
{
    ASSERT_TRUE(server->send({0x01, 0x03, 0x04}));
    EXPECT_EQ(take(port, 3), (Bytes{0x01, 0x03, 0x04}));
    EXPECT_FALSE(port.wait_readable(30)) << "the rest has not come yet";
    EXPECT_EQ(port.get_byte(), -1);
    // The wait that timed out must leave the connection usable: the rest of the frame still comes
    // through on it.
    ASSERT_TRUE(server->send({0x02, 0x2B}));
    EXPECT_EQ(take(port, 2), (Bytes{0x02, 0x2B}));
}

TEST_F(TcpSerialPortTest, PurgeDropsWhatTheSocketHoldsButKeepsTheReceiveQueue)
{
    ASSERT_TRUE(server->send({0x11, 0x12, 0x13}));
    ASSERT_TRUE(port.wait_readable(2000));
    EXPECT_EQ(port.get_byte(), 0x11);  // the queue now holds 0x12 0x13
    ASSERT_TRUE(server->send({0x21, 0x22}));
    // Both late bytes must have reached the socket before the purge. One arriving after it would
    // survive and be read as the extra byte checked for at the end.
    ASSERT_TRUE(socket_holds(port, 2));
    EXPECT_TRUE(port.purge());
    EXPECT_EQ(port.rx_count(), 0);
    EXPECT_EQ(take(port, 2), (Bytes{0x12, 0x13}));
    EXPECT_EQ(port.get_byte(), -1) << "the late bytes are gone";
    EXPECT_TRUE(port.is_open());
}

TEST_F(TcpSerialPortTest, WaitCostsNoProcessorTimeAndWakesForTheFirstByte)
{
    const double cpu0 = cpu_ms();
    EXPECT_FALSE(port.wait_readable(300));
    // A wait that polled in a busy loop would burn close to the full 300 ms of processor time, ten
    // times this limit.
    EXPECT_LT(cpu_ms() - cpu0, 30.0) << "the wait sleeps in poll()";
    ASSERT_TRUE(server->send({0x5A}));
    EXPECT_TRUE(port.wait_readable(2000));
    EXPECT_EQ(port.get_byte(), 0x5A);
}

// A connection the server ends (switched off, line handed to another
// client) mid-reply: the wait lasts its timeout instead of spinning, and
// the check after the failed transaction connects again by the name; with
// no server there, the port is lost with the reason until it is back.
TEST_F(TcpSerialPortTest, ConnectionClosedByTheServerIsMadeAgainByName)
{
    ASSERT_TRUE(server->send({0x01, 0x03}));
    EXPECT_EQ(take(port, 2), (Bytes{0x01, 0x03}));
    server->drop_client();

    int calls = 0;
    const auto until = steady_clock::now() + milliseconds(300);
    while (steady_clock::now() < until) {
        ++calls;
        if (port.wait_readable(50)) port.get_byte();
    }
    // Six waits of 50 ms fill the 300 ms, so 12 leaves room for early wake-ups, whereas waits
    // returning at once would bring the count far above it.
    EXPECT_LE(calls, 12) << "no spinning on a closed connection";

    // Only the client connection was dropped, not the listener, so the new connection lands in the
    // listen queue and the port counts as open before accept_client() runs.
    port.check_device();
    EXPECT_TRUE(port.is_open()) << "the server still listens: connected again";
    EXPECT_FALSE(port.lost());
    ASSERT_TRUE(server->accept_client());
    const std::uint8_t byte = 0x42;
    ASSERT_TRUE(port.write(&byte, 1));
    EXPECT_EQ(server->receive(1), Bytes{0x42});

    // Read before the reset, since the server that comes back must listen on the same number for
    // the name the port keeps to lead to it.
    const int number = server->port();
    server.reset();  // nothing listens on the number now
    EXPECT_FALSE(port.purge()) << "the closed connection shows at the next purge";
    port.purge_or_reopen();
    EXPECT_TRUE(port.lost());
    EXPECT_FALSE(port.is_open());
    EXPECT_EQ(port.last_open_error(), OpenError::refused);
    EXPECT_FALSE(port.write(&byte, 1));
    port.purge_or_reopen();  // still away: every transaction tries again
    EXPECT_TRUE(port.lost());

    // The port is given no new name here; purge_or_reopen() alone has to find the server again.
    LocalServer back(number);
    ASSERT_TRUE(back.ok());
    port.purge_or_reopen();
    EXPECT_FALSE(port.lost());
    ASSERT_TRUE(port.is_open());
    ASSERT_TRUE(back.accept_client());
    ASSERT_TRUE(port.write(&byte, 1));
    EXPECT_EQ(back.receive(1), Bytes{0x42});
}

TEST_F(TcpSerialPortTest, ReleasedOrClosedPortActsClosed)
{
    port.release();
    EXPECT_FALSE(port.is_open());
    EXPECT_FALSE(port.lost()) << "released on purpose: never opened behind the user's back";
    const std::uint8_t byte = 0x01;
    EXPECT_FALSE(port.write(&byte, 1));
    EXPECT_EQ(port.rx_count(), -1);
    EXPECT_EQ(port.tx_room(), -1);
    EXPECT_EQ(port.get_byte(), -1);
    // Purging a released port reports success, unlike the purge of a connection that broke, which
    // returns false in the test above.
    EXPECT_TRUE(port.purge());
    // reopen() needs no settings, as it takes those of the last open. The server does not accept
    // this connection, and it is open all the same.
    EXPECT_TRUE(port.reopen());
    EXPECT_TRUE(port.is_open());
    port.close();
    EXPECT_FALSE(port.is_open());
}

// Why a connection was not made, for each way it fails. The time-out is a
// server whose queue of connections nobody takes is full.
TEST(TcpSerialPortOpen, FailedConnectionsSayWhy)
{
    LocalServer full(0, 0);
    ASSERT_TRUE(full.ok());
    TcpSerialPort filler;
    // filler has to stay open for the whole loop, because closing it could free the place that the
    // time-out case needs to be taken.
    ASSERT_TRUE(filler.open({full.name(), 9600, {}}));  // takes the one place of the queue

    struct Case {
        std::string name;
        OpenError error;
    };
    // The table goes from names that fail before any connection is tried to those that fail on the
    // network. The .invalid domain is reserved and never resolves, so that case does not depend on
    // the machine's name server.
    const Case cases[] = {
        {"", OpenError::empty_name},
        {"tcp://127.0.0.1", OpenError::bad_address},
        {"tcp://127.0.0.1:0", OpenError::bad_address},
        {"tcp://127.0.0.1:70000", OpenError::bad_address},
        {"tcp://::1:502", OpenError::bad_address},
        {"tcp://127.0.0.1:" + std::to_string(closed_port()), OpenError::refused},
        {"tcp://no-such-host.invalid:502", OpenError::host_not_found},
#ifndef _WIN32
        // Linux refuses a TCP connection to the broadcast address as a
        // network that cannot be reached, whatever the machine's network.
        {"tcp://255.255.255.255:502", OpenError::unreachable},
#endif
        {full.name(), OpenError::timed_out},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh port for each case keeps an earlier error from being mistaken for this one, and
        // the short limits keep the time-out case quick.
        TcpSerialPort port{TcpTimeouts{300, 300}};
        EXPECT_FALSE(port.open({c.name, 9600, Parity::even}));
        EXPECT_EQ(port.last_open_error(), c.error);
        EXPECT_FALSE(port.is_open());
        // Lost is kept for a port that was open and went away; a first open that fails must not
        // set it, or later transactions would keep trying the name.
        EXPECT_FALSE(port.lost());
        EXPECT_EQ(port.get_byte(), -1);
        EXPECT_FALSE(port.wait_readable(1));
    }
}

TEST(TcpSerialPortOpen, IPv6LoopbackByItsBracketedAddress)
{
    const Socket listener = make_socket(AF_INET6);
    ASSERT_NE(listener, no_socket);
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_addr = in6addr_loopback;
    // The zeroed address leaves the port at 0, so the system picks a free one. A machine without
    // IPv6 loopback fails here and the test is skipped; the socket is closed first because
    // GTEST_SKIP returns at once.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener, 1) != 0) {
        close_socket(listener);
        GTEST_SKIP() << "no IPv6 loopback on this machine";
    }
    socklen_t size = sizeof a;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &size);
    TcpSerialPort port;
    // No accept is needed: the listen queue takes the connection, which is enough for open() to
    // succeed.
    EXPECT_TRUE(port.open({"tcp://[::1]:" + std::to_string(ntohs(a.sin6_port)), 9600, {}}));
    EXPECT_EQ(port.last_open_error(), OpenError::none);
    port.close();
    close_socket(listener);
}

#ifndef _WIN32
// The port programs get opens each name with its backend, and a port of
// the other kind is let go when the name changes.
TEST(TcpOrSerialPort, EachNameGoesToItsBackend)
{
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    LocalServer server;
    ASSERT_TRUE(server.ok());
    std::unique_ptr<SerialPort> port = make_serial_port();

    ASSERT_TRUE(port->open({pty.slave_path(), 9600, Parity::even}));
    const std::uint8_t byte = 0x07;
    ASSERT_TRUE(port->write(&byte, 1));
    EXPECT_EQ(pty.receive(1, 2000), Bytes{0x07});

    ASSERT_TRUE(port->open({server.name(), 9600, Parity::even}));
    ASSERT_TRUE(server.accept_client());
    ASSERT_TRUE(port->write(&byte, 1));
    EXPECT_EQ(server.receive(1), Bytes{0x07});
    // Taking the terminal exclusively would fail as busy if the port still held it after moving to
    // the network name.
    const auto freed = open_exclusive(pty.slave_path());
    EXPECT_EQ(freed.error, OpenError::none) << "the serial port was let go";
    close_exclusive(freed.fd);

    // One bad name of each kind shows that last_open_error() follows the backend the latest name
    // went to, and not the one used before.
    EXPECT_FALSE(port->open({"tcp://localhost", 9600, {}}));
    EXPECT_EQ(port->last_open_error(), OpenError::bad_address);
    EXPECT_FALSE(port->open({"/dev/gnx-no-such-port-4711", 9600, {}}));
    EXPECT_EQ(port->last_open_error(), OpenError::not_found);

    // Both arguments are null, so a network name has no backend to go to: open() has to return
    // false and is_open() must still be callable.
    TcpOrSerialPort serial_only(nullptr, nullptr);
    EXPECT_FALSE(serial_only.open({server.name(), 9600, {}}));
    EXPECT_FALSE(serial_only.is_open());
}
#endif

}  // namespace
}  // namespace gnx
