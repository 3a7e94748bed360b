#pragma once
// The probe of the system's serial ports: probe_ports(extra_candidates)
// lists the ports a user would pick from, each with whether it could be
// opened just now.
#ifdef _WIN32
#include "serial/win32_port_probe.h"
#else
#include "serial/posix_port_probe.h"
#endif
