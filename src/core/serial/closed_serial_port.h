#pragma once
// A serial port with nothing behind it that never opens: for tools that
// build the program's windows without talking to a unit (the protocol of a
// file, benchmarks of the form).
#include "serial/serial_port.h"

namespace gnx {

class ClosedSerialPort : public SerialPort {
public:
    bool open(const PortSettings&) override { return false; }
    OpenError last_open_error() const override { return OpenError::none; }
    bool reopen() override { return false; }
    void release() override {}
    void close() override {}
    bool is_open() const override { return false; }
    bool purge() override { return false; }
    bool write(const std::uint8_t*, std::size_t) override { return false; }
    int read(std::uint8_t*, std::size_t) override { return 0; }
    int get_byte() override { return -1; }
    int rx_count() override { return -1; }
    int tx_room() override { return -1; }
    bool wait_readable(int) override { return false; }
};

}  // namespace gnx
