#include "serial/port_factory.h"

#include "serial/tcp_or_serial_port.h"
#include "serial/tcp_serial_port.h"

#ifdef _WIN32
#include "serial/win32_serial_port.h"
#else
#include "serial/posix_serial_port.h"
#endif

namespace gnx {
namespace {

// The system's own serial ports.
std::unique_ptr<SerialPort> serial_backend()
{
#ifdef _WIN32
    return std::make_unique<Win32SerialPort>();
#else
    return std::make_unique<PosixSerialPort>();
#endif
}

// Serial device servers and Modbus TCP gateways on the network
// (tcp://HOST:PORT, modbus-tcp://HOST[:PORT]).
std::unique_ptr<SerialPort> tcp_backend() { return std::make_unique<TcpSerialPort>(); }

}  // namespace

std::unique_ptr<SerialPort> make_serial_port()
{
    return std::make_unique<TcpOrSerialPort>(serial_backend(), tcp_backend());
}

}  // namespace gnx
