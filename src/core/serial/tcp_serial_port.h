#pragma once
// The line to a unit behind a serial device server in raw TCP mode, named
// tcp://HOST:PORT: the RTU frames go over the socket unchanged; or behind a
// Modbus TCP gateway, named modbus-tcp://HOST[:PORT], whose frames the
// master gives the MBAP header (mbap_framing()). The device
// server owns the serial line, its baud rate and parity, so the port's line
// settings are not used here. The receive queue, the waits and the purge
// behave as on a serial port; a connection the server closes or resets is a
// device that went away, connected again by its name at the next
// transaction. The sockets are the system's: posix_tcp_serial_port.cpp,
// win32_tcp_serial_port.cpp (Winsock).
#include <array>
#include <cstddef>
#include <cstdint>

#include "serial/receive_queue.h"
#include "serial/serial_port.h"

namespace gnx {

struct TcpTimeouts {
    // open(): a connection not made within this time is reported timed_out.
    int connect_ms = 3000;
    // A transaction's reconnect after a lost connection takes no longer than
    // a reply may take, so a server that is away costs what a silent unit does.
    int reconnect_ms = 1200;
};

class TcpSerialPort : public SerialPort {
public:
    explicit TcpSerialPort(TcpTimeouts timeouts = {}) : timeouts_(timeouts) {}
    ~TcpSerialPort() override;
    TcpSerialPort(const TcpSerialPort&) = delete;
    TcpSerialPort& operator=(const TcpSerialPort&) = delete;

    // A name that is no tcp://HOST:PORT fails as bad_address without a
    // look-up; host_not_found, refused, unreachable and timed_out tell why a
    // connection was not made.
    bool open(const PortSettings& settings) override;
    OpenError last_open_error() const override { return last_error_; }
    bool reopen() override;
    bool lost() const override { return lost_; }
    // A connection the server has closed or reset is made again.
    void check_device() override;
    void release() override;
    void close() override;
    bool is_open() const override { return socket_ >= 0; }
    // The server owns the line at a rate not known here: the silences are
    // those of the slowest rate a unit takes, long enough for any.
    // A gateway keeps the line's silences itself: none here.
    int timing_baud_rate() const override { return mbap_ ? 0 : baud_table[0]; }
    // Named modbus-tcp://: MBAP frames.
    bool mbap_framing() const override { return mbap_; }

    // Drops what the socket holds; false when the server has closed the
    // connection meanwhile. The receive queue is kept.
    bool purge() override;
    bool write(const std::uint8_t* bytes, std::size_t n) override;
    int read(std::uint8_t* buffer, std::size_t max) override;
    int get_byte() override;
    int rx_count() override;
    int tx_room() override;
    // A closed connection makes the wait last its whole timeout and report
    // false, as a vanished serial device does.
    bool wait_readable(int timeout_ms) override;

private:
    bool connect_to_server(int timeout_ms);
    // Bytes taken from the socket, 0 when none are there, -1 when the
    // server closed the connection or it failed.
    long receive(std::uint8_t* buffer, std::size_t max);
    long refill();
    bool connection_ended();
    void close_socket();

    TcpTimeouts timeouts_;
    // The connected socket (a file descriptor here, a SOCKET on Windows), or -1.
    std::intptr_t socket_ = -1;
    PortSettings settings_;
    OpenError last_error_ = OpenError::none;
    bool lost_ = false;
    bool mbap_ = false;
    bool sockets_started_ = false;  // Winsock: WSAStartup done, WSACleanup owed
    ReceiveQueue queue_;
};

}  // namespace gnx
