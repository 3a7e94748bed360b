/*
 * Lists the serial ports on stdout, one to a line; the note about an empty list goes to stderr and
 * is still a success.
 */
#include <iostream>

#include "commands.h"
#include "serial/port_probe.h"

namespace gnx::cli {

int run_ports()
{
    const auto ports = probe_ports();
    if (ports.empty()) std::cerr << "no serial ports found\n";
    for (const auto& p : ports) {
        std::cout << p.path;
        if (p.target != p.path) std::cout << " -> " << p.target;
        if (!p.available) std::cout << " (in use)";
        std::cout << '\n';
    }
    return exit_ok;
}

}  // namespace gnx::cli
