#pragma once
// The port programs open their unit through: each open() goes by the name to
// the backend it names. tcp://HOST:PORT is a serial device server on the
// network, modbus-tcp://HOST[:PORT] a Modbus TCP gateway on the same
// backend, any other name a serial port of the system.
#include <memory>

#include "serial/closed_serial_port.h"
#include "serial/serial_port.h"

namespace gnx {

class TcpOrSerialPort : public SerialPort {
public:
    // Without a TCP backend (a system that has none yet) network names fail
    // to open.
    TcpOrSerialPort(std::unique_ptr<SerialPort> serial, std::unique_ptr<SerialPort> tcp);

    // The backend of the last name goes closed when the new name is the
    // other's.
    bool open(const PortSettings& settings) override;
    OpenError last_open_error() const override { return active_->last_open_error(); }
    bool reopen() override { return active_->reopen(); }
    void release() override { active_->release(); }
    void close() override { active_->close(); }
    bool is_open() const override { return active_->is_open(); }
    int timing_baud_rate() const override { return active_->timing_baud_rate(); }
    bool purge() override { return active_->purge(); }
    bool write(const std::uint8_t* bytes, std::size_t n) override { return active_->write(bytes, n); }
    int read(std::uint8_t* buffer, std::size_t max) override { return active_->read(buffer, max); }
    int get_byte() override { return active_->get_byte(); }
    int rx_count() override { return active_->rx_count(); }
    int tx_room() override { return active_->tx_room(); }
    bool wait_readable(int timeout_ms) override { return active_->wait_readable(timeout_ms); }
    bool lost() const override { return active_->lost(); }
    void check_device() override { active_->check_device(); }
    bool mbap_framing() const override { return active_->mbap_framing(); }

private:
    std::unique_ptr<SerialPort> serial_;
    std::unique_ptr<SerialPort> tcp_;
    ClosedSerialPort none_;
    SerialPort* active_;
};

}  // namespace gnx
