#pragma once
// Opening a serial device for this program alone. The same open serves the
// port and the probe, so that the probe calls a port "available" exactly when
// the port could open it.
#include <string>

#include "serial/serial_port.h"

namespace gnx {

struct ExclusiveOpen {
    int fd = -1;                       // owned by the caller when >= 0
    OpenError error = OpenError::none;
};

// Opens path read/write, non-blocking, without making it the controlling
// terminal, and claims it: an advisory lock (which holds for root too) and
// the terminal's exclusive mode (which keeps out other users' opens). A
// device locked or in exclusive mode elsewhere is reported busy, also to
// root, whom the exclusive mode does not stop. The line settings are not
// touched.
ExclusiveOpen open_exclusive(const std::string& path);

// Gives up the claim and closes fd. The exclusive mode belongs to the
// terminal, not to the descriptor, and would outlive the close while anyone
// else has the device open.
void close_exclusive(int fd);

// What an errno of open() means to the user.
OpenError open_error_from_errno(int error_number);

}  // namespace gnx
