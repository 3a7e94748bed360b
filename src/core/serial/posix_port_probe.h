#pragma once
// Lists the serial devices a user would pick from: USB adapters by their
// stable by-id links and their device nodes, CDC-ACM devices, UARTs that
// answer, the simulated unit's link, and any extra paths the caller names
// (such as the port kept in the settings).
#include <string>
#include <vector>

#include "serial/serial_port.h"

namespace gnx {

// Where the probe looks. Tests point these to a folder of their own.
struct ProbeRoots {
    std::string dev_dir = "/dev";                 // ttyUSB*, ttyACM*, ttyS*
    std::string by_id_dir = "/dev/serial/by-id";  // stable names of USB adapters
    std::string sim_dir = "/tmp";                 // the simulated unit's links
};

// Name start of the links the simulated unit makes to its pseudo-terminal.
inline constexpr char sim_link_prefix[] = "qtr-sim";

// At most max_probed_ports entries in natural order of their paths. A device
// reached through a by-id link and directly is listed once, by its link.
// Extra candidates are always listed, as they were given (unavailable when
// they cannot be opened), and take the place of any other path to the same
// device, so that a saved port name is found in the list.
// The simulated unit's links count only when they lead to a pseudo-terminal,
// and, in a folder every user may write to, only the user's own links (the
// link's owner is the effective user).
// An entry is available when it could be opened exclusively just now; the
// probe closes it again at once.
std::vector<PortInfo> probe_ports(const std::vector<std::string>& extra_candidates = {},
                                  const ProbeRoots& roots = {});

// Orders "ttyUSB2" before "ttyUSB10": runs of digits compare by value.
bool natural_less(const std::string& a, const std::string& b);

}  // namespace gnx
