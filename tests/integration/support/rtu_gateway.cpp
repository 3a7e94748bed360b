/*
 * Bridges one TCP client to a serial line on a thread of its own. The constructor binds a loopback
 * port and starts run(), which accepts a client and stays in serve() until that client leaves,
 * sends a bad header or the gateway stops. Each pass of serve() strips the MBAP header, sends unit
 * and PDU with a CRC, collects the reply by silence and wraps it up again. The test's thread
 * shares only the atomics with it while it runs; the waits for the client are cut into 100 ms
 * slices so that the destructor's join can end.
 */
#include "support/rtu_gateway.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "serial/crc16.h"
#include "serial/mbap_frame.h"
#include "serial/posix_serial_port.h"

namespace gnx::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// n bytes from the client; false when it went away or the gateway stops.
bool receive_all(int socket, std::uint8_t* out, std::size_t n, const std::atomic<bool>& stop)
{
    // TCP may split a frame anywhere, so pieces are added up until n bytes are there. A poll that
    // times out only leads back to the look at stop.
    std::size_t got = 0;
    while (got < n) {
        pollfd p{socket, POLLIN, 0};
        if (stop) return false;
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t r = ::recv(socket, out + got, n - got, 0);
        if (r <= 0) return false;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

// The unit's RTU reply: bytes until the line has been quiet for 20 ms after
// the first, which must come within half a second (the gateway's answer
// comes within the master's wait for a first byte).
Bytes unit_reply(SerialPort& port)
{
    Bytes reply;
    if (!port.wait_readable(500)) return reply;
    // A character with parity takes 11 bits, about 1.15 ms at 9600 baud, so 20 ms is some 17
    // characters of silence: a short stall inside a reply does not cut it in two.
    for (;;) {
        int b = port.get_byte();
        if (b < 0) {
            if (!port.wait_readable(20)) break;
            b = port.get_byte();
            if (b < 0) break;
        }
        reply.push_back(static_cast<std::uint8_t>(b));
    }
    return reply;
}

}  // namespace

RtuGateway::RtuGateway(std::string device, int baud) : device_(std::move(device)), baud_(baud)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port is left at 0, so the system picks a free one and getsockname tells which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Leaving here keeps port_ at 0, so ok() is false, and no thread is started; the destructor
    // copes with both.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener_, 1) != 0) return;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { run(); });
}

RtuGateway::~RtuGateway()
{
    stop_ = true;
    // Joined before the listener is closed, since run() still polls that descriptor.
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

void RtuGateway::run()
{
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        const int yes = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        serve(client);
        ::close(client);
    }
}

void RtuGateway::serve(int client)
{
    PosixSerialPort line;
    // The unit's line is opened for each client, as a gateway that owns it.
    if (!line.open({device_, baud_, Parity::even})) return;
    for (;;) {
        std::array<std::uint8_t, mbap_header_size + 256> frame{};
        if (!receive_all(client, frame.data(), mbap_header_size, stop_)) return;
        const MbapHeader h = read_mbap_header(frame.data());
        if (!mbap_length_valid(h)) return;
        // The length counts the unit byte, which came as the header's last byte: a length of 6
        // leaves 5 bytes to read.
        if (!receive_all(client, frame.data() + mbap_header_size, h.length - 1u, stop_)) return;
        ++requests_;
        // Starts one byte before the header's end to take the unit byte along. With a length of 6
        // that is 6 bytes, 8 once the CRC is on.
        Bytes rtu(frame.begin() + mbap_header_size - 1, frame.begin() + mbap_header_size - 1 + h.length);
        const Crc16 crc = crc16_modbus(rtu.data(), rtu.size());
        rtu.push_back(crc.first);
        rtu.push_back(crc.second);
        line.purge();
        // The line's silence before a frame, far more than 3.5 characters.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        line.write(rtu.data(), rtu.size());
        Bytes reply = unit_reply(line);
        Bytes pdu;
        // Unit, function and two CRC bytes make 4 the least; the size is tested first because the
        // CRC check subtracts 2 from it.
        const bool good = reply.size() >= 4 && reply[0] == rtu[0] && [&] {
            const Crc16 c = crc16_modbus(reply.data(), reply.size() - 2);
            return reply[reply.size() - 2] == c.first && reply[reply.size() - 1] == c.second;
        }();
        if (good)
            pdu.assign(reply.begin() + 1, reply.end() - 2);
        else
            pdu = {static_cast<std::uint8_t>(rtu[1] | 0x80), 0x0B};
        Bytes out(mbap_header_size);
        write_mbap_header(h.transaction, h.unit, pdu.size(), out.data());
        out.insert(out.end(), pdu.begin(), pdu.end());
        // Taking the value and putting 0 back in one step makes a delay hold for one reply only.
        if (const int delay = delay_next_ms_.exchange(0); delay > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        // Without MSG_NOSIGNAL a client that has hung up would raise SIGPIPE and could end the
        // whole test program.
        if (::send(client, out.data(), out.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(out.size())) return;
    }
}

}  // namespace gnx::test
