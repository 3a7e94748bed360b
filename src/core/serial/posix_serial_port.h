#pragma once
// The serial port on a termios device (a USB adapter, a UART, or the
// pseudo-terminal of the simulated unit).
#include <array>
#include <cstddef>
#include <cstdint>

#include "serial/receive_queue.h"
#include "serial/serial_port.h"

namespace gnx {

class PosixSerialPort : public SerialPort {
public:
    PosixSerialPort() = default;
    ~PosixSerialPort() override;
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

    // A device that opens but cannot take the line settings is closed again
    // and reported as configure_failed: an open port always has the settings
    // it was asked for.
    bool open(const PortSettings& settings) override;
    OpenError last_open_error() const override { return last_error_; }
    bool reopen() override;
    bool lost() const override { return lost_; }
    void check_device() override;
    void release() override;
    void close() override;
    bool is_open() const override { return fd_ >= 0; }
    int timing_baud_rate() const override { return settings_.baud_rate; }

    bool purge() override;
    bool write(const std::uint8_t* bytes, std::size_t n) override;
    int read(std::uint8_t* buffer, std::size_t max) override;
    int get_byte() override;
    int rx_count() override;
    int tx_room() override;
    // A device that has vanished (unplugged adapter, ended simulator) makes
    // the wait last its whole timeout and report false, so a caller looping
    // until its deadline does not spin.
    bool wait_readable(int timeout_ms) override;

private:
    // Bytes read from the driver, or -1 when the device failed.
    long read_driver(std::uint8_t* buffer, std::size_t max);
    // Refills the empty receive queue; the same result as read_driver.
    long refill();
    bool open_device();
    bool configure();
    void close_fd();

    int fd_ = -1;
    PortSettings settings_;
    OpenError last_error_ = OpenError::none;
    bool lost_ = false;
    ReceiveQueue queue_;
};

}  // namespace gnx
