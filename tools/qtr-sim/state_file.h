#pragma once
// The unit's state file: all 4000 registers and the command counters as
// JSON, so that what one run was sent can be read back by a later run.
//
//   {
//     "format": "qtr-sim state",
//     "version": 1,
//     "registers": [ 4000 numbers 0..65535, register 0 first ],
//     "counters": { "param_command_writes": 0, "calib_command_writes": 0, "total_resets": 0,
//                   "capture_starts": 0, "reference_commands": 0, "address_commands": 0 }
//   }
//
// Counters that are missing read as 0. A file is replaced by writing a
// temporary file beside it and renaming it, so a reader never sees half a file.
#include <optional>
#include <string>

#include "json.h"
#include "register_space.h"
#include "unit_model.h"

namespace gnx::sim {

inline constexpr const char* state_format_name = "qtr-sim state";
inline constexpr int state_format_version = 1;

struct UnitState {
    RegisterSpace registers;
    UnitCounters counters;
};

JsonValue state_to_json(const UnitState& state);
std::optional<UnitState> state_from_json(const JsonValue& json, std::string& error);

enum class StateLoad { loaded, missing, failed };
StateLoad load_state_file(const std::string& path, UnitState& out, std::string& error);
bool save_state_file(const std::string& path, const UnitState& state, std::string& error);

}  // namespace gnx::sim
