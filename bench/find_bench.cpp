// Finding a unit against the simulated unit at real wire speed (qtr-sim
// --pace) at address 17, 38400 baud, odd parity: the time until the unit is
// found, with no settings kept and with its address kept; and the whole
// scan's wall time against its lower bound, the first-byte waits of every
// request that went unanswered plus the wire time of the answered ones.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "unit/unit_scan.h"
#include "serial/posix_serial_port.h"
#include "support/sim_process.h"
#include "wire_time.h"

using namespace gnx;
using namespace gnx::bench;

namespace {

using Steady = std::chrono::steady_clock;

double ms_since(Steady::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Steady::now() - t0).count();
}

struct Run {
    double wall_ms = 0;
    double found_ms = -1;  // first unit found, from the start
    double bound_ms = 0;   // waits that cannot be avoided
    int requests = 0;
    int found = 0;
};

Run scan(const std::string& port, const ScanRequest& base, bool whole)
{
    PosixSerialPort serial;
    SteadyClock clock;
    ScanRequest request = base;
    request.ports = {port};
    Run run;
    LineSetting line;
    const Steady::time_point t0 = Steady::now();
    ScanCallbacks callbacks;
    callbacks.progress = [&](const ScanProgress& p) {
        line = p.line;
        run.bound_ms += scan_reply_limits(p.line.baud, request.answer_ms).gap_ms;
    };
    callbacks.found = [&](const FoundUnit&) {
        if (run.found_ms < 0) run.found_ms = ms_since(t0);
        ++run.found;
        // Answered, not waited out: the identification and the sensor-type read on the wire instead.
        run.bound_ms -= scan_reply_limits(line.baud, request.answer_ms).gap_ms;
        run.bound_ms += wire_ms(Transfer{false, 1000, 2}, line.baud) + wire_ms(Transfer{false, 3192, 1}, line.baud);
    };
    callbacks.stop = [&] { return !whole && run.found > 0; };
    const ScanResult result = scan_for_units(serial, clock, request, callbacks);
    run.wall_ms = ms_since(t0);
    run.requests = result.requests;
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    int last = last_unit_address;
    bool pin = true;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        if (a == "--no-pin") pin = false;
        else last = std::stoi(a);
    }
    std::printf("find benchmark against qtr-sim --pace at address 17, 38400 baud, odd parity; addresses 1..%d, %s\n",
                last, pin && pin_to_one_cpu() ? "tool and unit on one CPU" : "not pinned");
    test::SimProcess sim({"--pace", "--address", "17", "--baud", "38400", "--parity", "odd"});
    if (!sim.ok()) return 1;

    ScanRequest nothing_kept;
    nothing_kept.last_address = last;
    ScanRequest address_kept = nothing_kept;
    address_kept.saved_address = 17;

    const Run kept = scan(sim.device_path(), address_kept, false);
    std::printf("found, address 17 kept         %8.0f ms  after %5d requests\n", kept.found_ms, kept.requests);
    const Run fresh = scan(sim.device_path(), nothing_kept, false);
    std::printf("found, nothing kept            %8.0f ms  after %5d requests\n", fresh.found_ms, fresh.requests);
    const Run whole = scan(sim.device_path(), nothing_kept, true);
    std::printf("whole scan                     %8.0f ms  %5d requests  lower bound %8.0f ms  ratio %.3f  units %d\n",
                whole.wall_ms, whole.requests, whole.bound_ms, whole.wall_ms / whole.bound_ms, whole.found);
    std::printf("target: whole scan ratio <= 1.2\n");
    return kept.found == 1 && fresh.found == 1 && whole.found == 1 ? 0 : 1;
}
