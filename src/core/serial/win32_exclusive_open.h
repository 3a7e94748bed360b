#pragma once
// Opening a COM port for this program alone. The same open serves the port
// and the probe, so that the probe calls a port "available" exactly when the
// port could open it.
#include <string>

#include "serial/serial_port.h"

namespace gnx {

// A Win32 HANDLE without <windows.h> in every includer.
using PortHandle = void*;

struct ExclusiveOpen {
    PortHandle handle = nullptr;       // owned by the caller when not null
    OpenError error = OpenError::none;
};

// The device path of a port name: "COM7" becomes "\\.\COM7" (the only form
// that reaches COM10 and above); a name already in the device namespace is
// kept as it is.
std::wstring com_device_path(const std::string& name);

// CreateFileW on the port's device path for reading and writing with share
// mode 0: Windows itself refuses every other open while we hold it, so a
// port another program holds is reported busy. The line settings are not
// touched.
ExclusiveOpen open_exclusive(const std::string& name);

void close_exclusive(PortHandle handle);

// What a Win32 error of CreateFileW means to the user.
OpenError open_error_from_win32(unsigned long error_code);

}  // namespace gnx
