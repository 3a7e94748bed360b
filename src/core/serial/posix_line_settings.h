#pragma once
// The termios line settings of the serial link to the unit: raw 8 data bits,
// 1 stop bit, the chosen parity, no flow control, and no byte ever
// translated, stripped or marked on the way in or out.
#include <termios.h>

#include <optional>

#include "serial/serial_port.h"

namespace gnx {

// The termios speed constant of a baud rate the unit supports; none for the
// others.
std::optional<speed_t> baud_constant(int baud_rate);

// Turns t into the link's line settings, keeping what the link does not care
// about (modem-control lines). False, with t unchanged, for a baud rate the
// unit does not support.
bool apply_line_settings(termios& t, const PortSettings& settings);

}  // namespace gnx
