// Link benchmark against the simulated unit running at real wire speed
// (qtr-sim --pace, strict about the line's silences): how close a whole
// configuration transfer comes to the time its frames need on the wire plus
// the silence before each request, and what a failing retry costs in CPU.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "unit/configuration_transfer.h"
#include "model/default_config.h"
#include "unit/session.h"
#include "serial/posix_serial_port.h"
#include "support/sim_process.h"
#include "bench_support.h"
#include "wire_time.h"

using namespace gnx;
using namespace gnx::bench;

namespace {

// Odd, so that times[runs / 2] is the true middle of the sorted times: with 5 runs it is index 2,
// with two times on either side.
constexpr int runs = 5;

// Returns -1 at the first failed run and drops the times taken so far, so callers can tell a
// failure from a median by its sign.
double median_ms(const std::function<bool()>& job)
{
    std::vector<double> times;
    for (int k = 0; k < runs; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!job()) {
            std::fprintf(stderr, "transfer failed\n");
            return -1;
        }
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    return times[runs / 2];
}

// A ratio of 1.000 means no time was spent beyond the frames and silences: a wall time of 1010 ms
// over 950 ms of wire and 50 ms of silences gives 1.010.
void report(const char* what, int baud, double wall, const std::vector<Transfer>& transfers)
{
    const double wire = wire_ms(transfers, baud);
    const double silences = silences_ms(transfers, baud);
    std::printf("%-34s %6d baud  wall %8.1f ms  wire %8.1f + silences %5.1f ms  ratio %.3f\n", what, baud, wall, wire,
                silences, wall / (wire + silences));
}

// The simulator and user port are declared before the session, so they are destroyed after it.
bool bench_baud(int baud)
{
    test::SimProcess sim({"--pace", "--baud", std::to_string(baud), "--firmware", "635"}, test::SimTiming::strict);
    if (!sim.ok()) return false;
    SilentUserPort user;
    Session session(std::make_unique<PosixSerialPort>(), user);
    session.connection = {sim.device_path(), baud, 1, Parity::even};
    if (!session.set_com()) return false;

    // The bare requests of a configuration read.
    const auto reads = configuration_read_transfers();
    // 125 registers is the most one Modbus read request may ask for.
    std::vector<std::int32_t> values(125);
    // Measured against the same frame list as read_configuration below, so the two ratios compare
    // directly.
    const double requests = median_ms([&] {
        for (const auto& t : reads)
            if (!session.master().read_registers_retry(t.start, t.count, values.data())) return false;
        return true;
    });
    report("configuration read requests", baud, requests, reads);

    auto ctx = session.device();
    const double read = median_ms([&] { return read_configuration(ctx); });
    report("read_configuration", baud, read, reads);

    // Done after the timed reads, so the write starts from the defaults and not from what the
    // reads left in the image.
    fill_default_configuration(session.image);
    const double write = median_ms([&] { return write_configuration(ctx, true, true); });
    report("write_configuration (both groups)", baud, write, configuration_write_transfers());
    return requests > 0 && read > 0 && write > 0;
}

// Here the read is meant to fail: success of the benchmark is the failure of the link call.
bool bench_failing_retry()
{
    test::SimProcess sim({"--fault", "silent"});
    if (!sim.ok()) return false;
    SilentUserPort user;
    Session session(std::make_unique<PosixSerialPort>(), user);
    session.connection = {sim.device_path(), 9600, 1, Parity::even};
    if (!session.set_com()) return false;
    std::vector<std::int32_t> values(125);
    rusage before{}, after{};
    // RUSAGE_SELF covers this process alone, so the simulator's own work stays out of the figures.
    getrusage(RUSAGE_SELF, &before);
    const double cpu0 = cpu_ms();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = session.master().read_registers_retry(1000, 125, values.data());
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = cpu_ms() - cpu0;
    getrusage(RUSAGE_SELF, &after);
    // ru_nvcsw counts the times the process gave up the CPU to wait; a link that polls in short
    // sleeps would show many more than one that blocks.
    std::printf("failing retry (3 attempts, silent unit)   wall %8.1f ms  cpu %6.2f ms  voluntary waits %ld%s\n",
                wall, cpu, after.ru_nvcsw - before.ru_nvcsw, ok ? "  (unexpected success)" : "");
    return !ok;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool pin = !(argc > 1 && std::string(argv[1]) == "--no-pin");
    std::printf("link benchmark, %s, median of %d runs against qtr-sim --pace\n",
                pin && pin_to_one_cpu() ? "master and unit on one CPU" : "not pinned (--no-pin)", runs);
    bool ok = true;
    // The call stands left of && so that a failure at 9600 baud does not skip 38400.
    for (int baud : {9600, 38400}) ok = bench_baud(baud) && ok;
    ok = bench_failing_retry() && ok;
    // The targets are only printed; the exit status tells whether the transfers went as expected,
    // not whether they were fast enough.
    std::printf("targets: ratio <= 1.01; failing retry cpu <= 20 ms\n");
    return ok ? 0 : 1;
}
