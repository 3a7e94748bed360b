#pragma once
// The serial port a program opens its unit through: the system's own serial
// backend, or a serial device server for names tcp://HOST:PORT. Programs and
// tools get their port here, never by naming a backend.
#include <memory>

#include "serial/serial_port.h"

namespace gnx {

std::unique_ptr<SerialPort> make_serial_port();

}  // namespace gnx
