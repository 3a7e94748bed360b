/*
 * Picks the backend by the form of the name at each open; active_ is never null, so calls forward
 * unchecked.
 */
#include "serial/tcp_or_serial_port.h"

#include "serial/tcp_port_name.h"

namespace gnx {

TcpOrSerialPort::TcpOrSerialPort(std::unique_ptr<SerialPort> serial, std::unique_ptr<SerialPort> tcp)
    : serial_(std::move(serial)), tcp_(std::move(tcp)), active_(serial_ ? serial_.get() : &none_)
{
}

bool TcpOrSerialPort::open(const PortSettings& settings)
{
    SerialPort* wanted = is_tcp_port_name(settings.name) ? tcp_.get() : serial_.get();
    if (!wanted) wanted = &none_;
    // Closed before the switch, while active_ still points to it.
    if (wanted != active_) active_->close();
    active_ = wanted;
    return active_->open(settings);
}

}  // namespace gnx
