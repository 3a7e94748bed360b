#pragma once
// Command-line options of qtr-sim.
#include <string>
#include <vector>

#include "fault.h"
#include "pin_changes.h"
#include "unit_identity.h"
#include "unit_settings.h"

namespace gnx::sim {

enum class Parity { none, even, odd };

struct SimOptions {
    std::string link;         // symbolic link to the device, made at start, removed at exit
    int address = 1;
    int baud = 9600;
    Parity parity = Parity::even;
    UnitIdentity identity;
    bool pace = false;
    bool strict = false;
    FaultSpec fault;
    int output_watchdog_ms = 0;  // 0: the output-calibration mode has no watchdog
    double current_input_ma = default_current_input_ma;
    std::string state_file;
    std::string trace_file;
    std::string control_fifo;
    // --set and --unset in the order given; applied after the state file is loaded.
    std::vector<PinChange> pin_changes;
    bool help = false;
};

struct ParsedOptions {
    SimOptions options;
    std::string error;  // empty when the options are good
};

// args: the arguments after the program name. "--name value" and
// "--name=value" are both accepted.
ParsedOptions parse_options(const std::vector<std::string>& args);

std::string help_text();

}  // namespace gnx::sim
