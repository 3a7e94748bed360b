#pragma once
// The simulated unit behind its Modbus interface: 4000 holding registers, the
// live values and analog outputs (driven by an injectable clock) and the
// command registers that act at once when written.
#include <cstdint>
#include <map>
#include <vector>

#include "analog_outputs.h"
#include "live_values.h"
#include "register_space.h"
#include "serial/clock.h"
#include "unit_identity.h"

namespace gnx::sim {

// How often the unit has seen each command; kept with the state.
struct UnitCounters {
    int param_command_writes = 0;   // configuration-write commands (1) at 1003
    int calib_command_writes = 0;   // configuration-write commands (1) at 1004
    int total_resets = 0;           // accepted total-reset codes at 1087
    int capture_starts = 0;         // 1 written to 1072
    int reference_commands = 0;     // accepted reference commands at 1084
    int address_commands = 0;       // accepted set-address commands at 631..633
    int reference_confirmations = 0;  // 0x8000 written to 1003
    bool operator==(const UnitCounters&) const = default;
};

// Registers held at a chosen value: register address -> value.
using PinnedRegisters = std::map<int, std::uint16_t>;

// Outcome of a register access: 0 or a Modbus exception code.
using AccessResult = std::uint8_t;
inline constexpr AccessResult access_ok = 0;

class UnitModel {
public:
    UnitModel(const UnitIdentity& identity, const Clock& clock);

    // Function 3: 1..125 registers. A pinned register reads as its pinned value.
    AccessResult read(int start, int count, std::vector<std::uint16_t>& out);
    // Function 16: 1..123 registers. The values are stored, then the command
    // registers among them act. A write with an unknown reference code at
    // 1084 or an invalid set-address command is refused whole (exception 03).
    AccessResult write(int start, const std::vector<std::uint16_t>& values);

    const UnitIdentity& identity() const { return identity_; }
    const RegisterSpace& registers() const { return regs_; }
    const UnitCounters& counters() const { return counters_; }

    // Replaces registers and counters (a loaded state); the identity
    // registers are stamped again from the unit's options.
    void restore(const RegisterSpace& regs, const UnitCounters& counters);

    // Pinning changes what a read returns, nothing else: the unit goes on
    // keeping and computing its own values underneath (live values, stored
    // writes, commands acting on what was written), and releasing a pin shows
    // them again. A write to a pinned register is carried out as usual, and
    // reads go on returning the pinned value. address: 0..3999.
    void pin(int address, std::uint16_t value);
    void unpin(int address);
    void unpin_all() { pins_.clear(); }
    const PinnedRegisters& pins() const { return pins_; }

    // Brings the live registers and the outputs up to the clock's time.
    void refresh();

    // Watchdog of the output-calibration mode in ms, 0: none (see AnalogOutputs).
    void set_output_watchdog_ms(int ms) { outputs_.set_watchdog_ms(ms, clock_.now_ms()); }
    int output_watchdog_ms() const { return outputs_.watchdog_ms(); }
    // Current fed to the current input, 0..24 mA.
    void set_current_input_ma(double ma) { live_.set_current_input_ma(ma); }
    double current_input_ma() const { return live_.current_input_ma(); }

private:
    void run_commands(int start, const std::vector<std::uint16_t>& values);
    bool address_command_valid(int start, const std::vector<std::uint16_t>& values) const;
    static bool reference_code_valid(int start, const std::vector<std::uint16_t>& values);

    UnitIdentity identity_;
    const Clock& clock_;
    RegisterSpace regs_;
    LiveValues live_;
    AnalogOutputs outputs_;
    UnitCounters counters_;
    PinnedRegisters pins_;
};

}  // namespace gnx::sim
