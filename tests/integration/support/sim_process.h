#pragma once
// Starts programs of this build for integration tests: the simulated unit on
// a pseudo-terminal, and the command-line tool with captured output.
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace gnx::test {

// Path of an executable of this build ($GNX_BIN_DIR/name).
std::string bin_path(const std::string& name);

struct CommandResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs argv (no shell) with stdin_text on its standard input; waits at most timeout_ms.
CommandResult run_command(const std::vector<std::string>& argv, const std::string& stdin_text = {},
                          int timeout_ms = 60000);

// A program running beside a test (socat, the libmodbus peer, qtr-sim), its
// stdin on /dev/null and its stdout readable line by line; its stderr goes
// to stderr_path when one is given. Stopped when the object goes.
class BackgroundProcess {
public:
    explicit BackgroundProcess(const std::vector<std::string>& argv, const std::string& stderr_path = {});
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Waits up to timeout_ms for a line on the program's stdout; empty when none came.
    std::string read_line(int timeout_ms);
    // Sends a signal and waits (killing it after stop_timeout_ms); returns the
    // exit status, -1 when it ended by a signal.
    int stop_with(int signal);

    static constexpr int stop_timeout_ms = 5000;

private:
    pid_t pid_ = -1;
    int out_fd_ = -1;  // its standard output, kept open so it never writes into a closed pipe
    std::string pending_;
};

// Waits up to timeout_ms for a path to exist.
bool wait_for_path(const std::string& path, int timeout_ms);

// How strictly the simulated unit keeps the line's timing: strict (--strict)
// takes a request only after 3.5 characters of silence, as a unit on a real
// line does, and is what every test runs unless it needs otherwise.
enum class SimTiming { strict, lenient };

// qtr-sim started with the given options; the first line of its output is its device path.
class SimProcess {
public:
    explicit SimProcess(const std::vector<std::string>& options, SimTiming timing = SimTiming::strict);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool ok() const { return !device_path_.empty(); }
    const std::string& device_path() const { return device_path_; }
    pid_t pid() const { return process_.pid(); }
    // SIGTERM and wait; returns the exit status.
    int stop();
    // Sends a signal and waits; returns the exit status (-1 when killed by a signal).
    int stop_with(int signal);

    // How long start-up may take before the process counts as hung.
    static constexpr int start_timeout_ms = 5000;

private:
    BackgroundProcess process_;
    std::string device_path_;
};

// Kills the unit as a pulled plug does, leaving its link behind dangling. The
// link is pointed at a name nothing will take: the pseudo-terminal number it
// named is freed, and the next pseudo-terminal any test makes may get it.
void kill_leaving_dangling_link(std::unique_ptr<SimProcess>& sim, const std::string& link);

}  // namespace gnx::test
