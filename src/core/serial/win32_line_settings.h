#pragma once
// The DCB and the COMMTIMEOUTS of the serial link to the unit: 8 data bits,
// 1 stop bit, the chosen parity, binary mode, no flow control, no byte ever
// replaced or dropped; reads that never wait, or wait for the first byte
// only.
#include <windows.h>

#include "serial/serial_port.h"

namespace gnx {

// Turns dcb into the link's line settings, keeping what the link does not
// care about (the DTR and RTS lines as the driver reports them). False, with
// dcb unchanged, for a baud rate the unit does not support.
bool apply_line_settings(DCB& dcb, const PortSettings& settings);

// Reads return at once with what the driver holds, nothing included.
COMMTIMEOUTS immediate_read_timeouts();

// A read of one byte waits for it at most timeout_ms (1..MAXDWORD-1) and
// returns as soon as it arrives. The gap to the next byte is timed again by
// the caller's next wait, so the reply's first-byte and gap limits are each
// one wait.
// Writes give up after the time the bytes take on the line at the slowest
// baud rate of a request, plus write_stall_ms.
COMMTIMEOUTS first_byte_timeouts(int timeout_ms);

// How long a write the driver does not take may stall beyond its bytes' time
// on the line.
inline constexpr DWORD write_stall_ms = 200;

}  // namespace gnx
