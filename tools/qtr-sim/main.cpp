// qtr-sim: one simulated QTR 500 evaluation unit answering as a Modbus RTU
// slave on a pseudo-terminal.
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "control_channel.h"
#include "control_commands.h"
#include "micro_clock.h"
#include "pin_changes.h"
#include "pty_device.h"
#include "pty_server.h"
#include "serial/clock.h"
#include "sim_options.h"
#include "slave_session.h"
#include "state_file.h"
#include "stop_signals.h"
#include "trace_log.h"
#include "unit_model.h"

namespace {

constexpr int exit_usage = 2;
constexpr int exit_failure = 1;

int fail(const std::string& message, int status)
{
    std::cerr << "qtr-sim: " << message << "\n";
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace gnx::sim;
    const ParsedOptions parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return fail(parsed.error, exit_usage);
    const SimOptions& options = parsed.options;
    if (options.help) {
        std::cout << help_text();
        return 0;
    }

    gnx::SteadyClock clock;
    UnitModel unit(options.identity, clock);
    unit.set_output_watchdog_ms(options.output_watchdog_ms);
    unit.set_current_input_ma(options.current_input_ma);
    std::string error;
    if (!options.state_file.empty()) {
        UnitState state;
        const StateLoad load = load_state_file(options.state_file, state, error);
        // A damaged state file is left as it is for the user to look at.
        if (load == StateLoad::failed) return fail(error, exit_usage);
        if (load == StateLoad::loaded) {
            unit.restore(state.registers, state.counters);
            for (const auto& [address, value] : state.pins) unit.pin(address, value);
        }
    }
    for (const PinChange& change : options.pin_changes) apply_pin_change(unit, change);
    const auto save_state = [&] {
        if (options.state_file.empty()) return;
        std::string why;
        if (!save_state_file(options.state_file, UnitState{unit.registers(), unit.counters(), unit.pins()}, why))
            std::cerr << "qtr-sim: " << why << "\n";
    };
    if (!options.pin_changes.empty()) save_state();

    TraceLog trace;
    if (!options.trace_file.empty() && !trace.open(options.trace_file, error)) return fail(error, exit_usage);
    ControlChannel control;
    if (!options.control_fifo.empty() && !control.open(options.control_fifo, error)) return fail(error, exit_usage);

    const int stop_fd = install_stop_signals(error);
    if (stop_fd < 0) return fail(error, exit_failure);

    PtyDevice device;
    if (!device.open(options.baud, options.parity, error)) return fail(error, exit_failure);
    if (!options.link.empty() && !make_device_link(options.link, device.slave_path(), error))
        return fail(error, exit_failure);

    SessionSettings settings;
    settings.address = static_cast<std::uint8_t>(options.address);
    settings.baud = options.baud;
    settings.pace = options.pace;
    settings.strict = options.strict;
    settings.fault = options.fault;
    SlaveSession session(unit, settings);
    if (!options.trace_file.empty()) session.on_trace = [&trace](const std::string& line) { trace.append(line); };
    if (!options.state_file.empty()) session.on_write = save_state;
    // Commands are confirmed to a person at a terminal only: a pipe that
    // nobody reads must not fill up and hold the unit.
    const bool confirm_commands = ::isatty(STDERR_FILENO) == 1;
    control.on_line = [&](const std::string& line) {
        const ControlOutcome outcome = run_control_line(line, unit, session);
        if (!outcome.ok) {
            std::cerr << "qtr-sim: control: ignored '" << line << "': " << outcome.message << "\n";
            return;
        }
        if (confirm_commands && !outcome.message.empty()) std::cerr << "qtr-sim: control: " << outcome.message << "\n";
        if (outcome.pins_changed) save_state();
    };
    control.on_problem = [](const std::string& problem) { std::cerr << "qtr-sim: control: " << problem << "\n"; };

    std::cout << device.slave_path() << std::endl;

    // Paced replies are due to the microsecond: ask the kernel not to defer
    // the loop's wake-ups by its default timer slack. Without it the replies
    // are only a little later.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    const SteadyMicroClock line_clock;
    const bool served = serve(device, session, line_clock, stop_fd, options.control_fifo.empty() ? nullptr : &control,
                              error);
    if (!options.link.empty()) remove_device_link(options.link, device.slave_path());
    if (!served) return fail(error, exit_failure);
    return 0;
}
