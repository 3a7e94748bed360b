#pragma once
// Lists the COM ports a user would pick from: COM1 to COM50 tried by name,
// as the unit's service laptops number them, and any extra names the caller
// gives (such as the port kept in the settings).
#include <string>
#include <vector>

#include "serial/serial_port.h"

namespace gnx {

// Which COM numbers the probe tries. Tests narrow it.
struct ProbeRoots {
    int first_com = 1;
    int last_com = max_probed_ports;
};

// The ports that exist, at most max_probed_ports, in the order of their
// numbers: available when they could be opened exclusively just now (the
// probe closes them again at once), unavailable when another program holds
// them. Ports that do not exist are left out. Extra candidates are always
// listed, as they were given (unavailable when they cannot be opened), in
// place of the same port by its plain name.
std::vector<PortInfo> probe_ports(const std::vector<std::string>& extra_candidates = {},
                                  const ProbeRoots& roots = {});

// "COM3" for "COM3", "com3" and "\\.\COM3"; empty for names that are no COM
// port.
std::string com_port_name(const std::string& name);

}  // namespace gnx
