#include "serial/port_factory.h"

#include "serial/posix_serial_port.h"

namespace gnx {

std::unique_ptr<SerialPort> make_serial_port()
{
    return std::make_unique<PosixSerialPort>();
}

}  // namespace gnx
