// What a TcpSerialPort does the same on every system: opening by name, the
// reconnect, releasing, the purge and the receive queue. The connection and
// the socket calls are the system's (posix_tcp_serial_port.cpp,
// win32_tcp_serial_port.cpp).
#include "serial/tcp_serial_port.h"

#include <array>

#include "serial/tcp_port_name.h"

namespace gnx {

bool TcpSerialPort::open(const PortSettings& settings)
{
    settings_ = settings;
    lost_ = false;
    const auto endpoint = parse_tcp_port_name(settings.name);
    mbap_ = endpoint && endpoint->mbap;
    return connect_to_server(timeouts_.connect_ms);
}

bool TcpSerialPort::reopen()
{
    lost_ = !connect_to_server(timeouts_.reconnect_ms);
    return !lost_;
}

void TcpSerialPort::check_device()
{
    if (socket_ < 0) return;
    if (connection_ended()) reopen();
}

void TcpSerialPort::release()
{
    lost_ = false;
    close_socket();
}

void TcpSerialPort::close()
{
    lost_ = false;
    close_socket();
}

bool TcpSerialPort::purge()
{
    if (socket_ < 0) return true;
    std::array<std::uint8_t, queue_size> scratch{};
    for (;;) {
        const long r = receive(scratch.data(), scratch.size());
        if (r < 0) return false;
        if (r == 0) return true;
    }
}

int TcpSerialPort::read(std::uint8_t* buffer, std::size_t max)
{
    if (socket_ < 0) return 0;
    const long r = receive(buffer, max);
    return r > 0 ? static_cast<int>(r) : 0;
}

long TcpSerialPort::refill()
{
    return queue_.refill([this](std::uint8_t* buffer, std::size_t room) {
        return socket_ < 0 ? 0L : receive(buffer, room);
    });
}

int TcpSerialPort::get_byte()
{
    if (queue_.empty()) refill();
    return queue_.take();
}

}  // namespace gnx
