#pragma once
// The lines the control channel takes while the unit runs:
//
//   fault KIND          none | silent | crc | garbage-prefix | trickle | exception |
//                       wrong-address | answer-below=N, from the next request on
//   fault KIND after N  from the N-th request after the line on (1: the next)
//   fault KIND at REG   only requests whose register range covers REG
//                       (both: from the N-th request covering REG on)
//   set REG VALUE       pin a register (also "set REG=VALUE")
//   unset REG           release a pin; "unset all" releases every pin
//   watchdog MS         watchdog of the output-calibration mode, 0 = off
//   current-input MA    current fed to the current input, 0..24 mA
//
// Words are separated by blanks; empty lines and lines starting with '#' do
// nothing.
#include <string>
#include <string_view>

#include "fault.h"
#include "pin_changes.h"

namespace gnx::sim {

class SlaveSession;
class UnitModel;

struct ControlCommand {
    enum class Kind { nothing, fault, pin, watchdog, current_input };
    Kind kind = Kind::nothing;
    FaultSpec fault;
    PinChange pin;
    int watchdog_ms = 0;
    double current_input_ma = 0;
};

// The command of one line; nothing, with the reason in error, for a line
// that is not one.
std::optional<ControlCommand> parse_control_line(std::string_view line, std::string& error);

struct ControlOutcome {
    bool ok = false;
    bool pins_changed = false;
    std::string message;  // what was done ("fault silent at 1035", "set 1027 2"), or why nothing was
};

// Carries out one line on the running unit and its session.
ControlOutcome run_control_line(std::string_view line, UnitModel& unit, SlaveSession& session);

}  // namespace gnx::sim
