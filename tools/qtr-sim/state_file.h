#pragma once
// The unit's state file: all 4000 registers, the command counters and the
// pinned registers as JSON, so that what one run was sent (and what it was
// told to show) can be read back by a later run.
//
//   {
//     "format": "qtr-sim state",
//     "version": 1,
//     "registers": [ 4000 numbers 0..65535, register 0 first ],
//     "counters": { "param_command_writes": 0, "calib_command_writes": 0, "total_resets": 0,
//                   "capture_starts": 0, "reference_commands": 0, "address_commands": 0,
//                   "reference_confirmations": 0 },
//     "pins": { "1027": 2, "1147": 0 }
//   }
//
// Counters that are missing read as 0 (a file from before a counter was
// kept loads with it at 0); missing "pins" means none. A pin's
// name is its register address 0..3999 in decimal, its value 0..65535; the
// registers array holds the unit's own values underneath the pins. Members
// keep this order when written, pins in ascending register order.
// A file is replaced by writing a temporary file beside it and renaming it, so
// a reader never sees half a file.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

#include "register_space.h"
#include "unit_model.h"

namespace gnx::sim {

inline constexpr const char* state_format_name = "qtr-sim state";
inline constexpr int state_format_version = 1;

struct UnitState {
    RegisterSpace registers;
    UnitCounters counters;
    PinnedRegisters pins;
};

nlohmann::ordered_json state_to_json(const UnitState& state);
// The state a parsed file holds; nothing, with the reason in error, when a
// member is missing, of the wrong type or out of range.
std::optional<UnitState> state_from_json(const nlohmann::ordered_json& json, std::string& error);

// A file that cannot be read or parsed, or holds no valid state, fails with
// the path and the reason in error; the file itself is not touched.
enum class StateLoad { loaded, missing, failed };
StateLoad load_state_file(const std::string& path, UnitState& out, std::string& error);
bool save_state_file(const std::string& path, const UnitState& state, std::string& error);

}  // namespace gnx::sim
