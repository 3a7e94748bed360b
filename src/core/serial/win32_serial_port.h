#pragma once
// The serial port on a Windows COM port ("COM1", "COM12", or a name in the
// device namespace such as "\\.\COM3").
#include <array>
#include <cstddef>
#include <cstdint>

#include "serial/receive_queue.h"
#include "serial/serial_port.h"
#include "serial/win32_exclusive_open.h"

namespace gnx {

class Win32SerialPort : public SerialPort {
public:
    Win32SerialPort() = default;
    ~Win32SerialPort() override;
    Win32SerialPort(const Win32SerialPort&) = delete;
    Win32SerialPort& operator=(const Win32SerialPort&) = delete;

    // A port that opens but cannot take the line settings is closed again
    // and reported as configure_failed: an open port always has the settings
    // it was asked for.
    bool open(const PortSettings& settings) override;
    OpenError last_open_error() const override { return last_error_; }
    bool reopen() override;
    bool lost() const override { return lost_; }
    void check_device() override;
    void release() override;
    void close() override;
    bool is_open() const override { return handle_ != nullptr; }
    int timing_baud_rate() const override { return settings_.baud_rate; }

    bool purge() override;
    // Returns once the driver has taken the bytes (a synchronous WriteFile
    // bounded by the write time-outs).
    bool write(const std::uint8_t* bytes, std::size_t n) override;
    int read(std::uint8_t* buffer, std::size_t max) override;
    int get_byte() override;
    int rx_count() override;
    int tx_room() override;
    // One ReadFile whose time-outs wait for the first byte: the thread sleeps
    // in the driver until a byte comes or the time is up. A port that has
    // gone makes the wait last its whole timeout and report false, so a
    // caller looping until its deadline does not spin.
    bool wait_readable(int timeout_ms) override;

private:
    long read_driver(std::uint8_t* buffer, std::size_t max);
    long refill();
    bool open_device();
    bool configure();
    // Sets the read time-outs for a wait of wait_ms (0: reads never wait).
    bool use_read_wait(int wait_ms);
    void close_handle();

    PortHandle handle_ = nullptr;
    PortSettings settings_;
    OpenError last_error_ = OpenError::none;
    bool lost_ = false;
    int read_wait_ms_ = -1;  // the read time-out in force; -1 unknown
    ReceiveQueue queue_;
};

}  // namespace gnx
