/*
 * Starts a paced simulator with a connected session for a benchmark, and supplies the poll lists,
 * CPU clock, median and CPU pinning used around it. Pinning has to come before a PacedUnit is
 * constructed, since a child process inherits its parent's CPU affinity when it starts.
 */
#include "bench_support.h"

#include <sched.h>
#include <time.h>

#include <algorithm>

#include "unit/configuration_transfer.h"
#include "serial/posix_serial_port.h"

namespace gnx::bench {
namespace {

std::vector<std::string> sim_options(int baud, int firmware, int sensor_type, const std::vector<std::string>& extra)
{
    std::vector<std::string> o = {"--pace", "--baud", std::to_string(baud), "--firmware", std::to_string(firmware),
                                  "--sensor-type", std::to_string(sensor_type)};
    o.insert(o.end(), extra.begin(), extra.end());
    return o;
}

}  // namespace

const std::vector<OnlineUnit>& online_units()
{
    // 125 registers is the most one Modbus read may carry, so longer ranges are split: 1000 + 125
    // = 1125, where the first unit's second block begins.
    static const std::vector<OnlineUnit> units = {
        {"multi-sensor window, fw 6.35", 0, 635, {{false, 1000, 125}, {false, 1125, 34}, {false, 3005, 1}}},
        {"density/velocity, fw 6.34", 6, 634, {{false, 1000, 125}, {false, 1126, 2}}},
    };
    return units;
}

double cpu_ms()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

double median(std::vector<double> v)
{
    // Sorts its own copy; an even count yields the upper middle value, so {1, 2, 3, 4} gives 3.
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

bool pin_to_one_cpu()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return false;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &set)) continue;
        // The mask is reused for the single chosen CPU, the lowest one this process may already
        // run on.
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        return sched_setaffinity(0, sizeof set, &set) == 0;
    }
    return false;
}

PacedUnit::PacedUnit(int baud, int firmware, int sensor_type, const std::vector<std::string>& extra_options)
    : sim_(sim_options(baud, firmware, sensor_type, extra_options))
{
    // An early return leaves ok_ false and here session_ null, so callers check ok() before
    // session().
    if (!sim_.ok()) return;
    session_ = std::make_unique<Session>(std::make_unique<PosixSerialPort>(), user_);
    session_->connection = {sim_.device_path(), baud, 1, Parity::even};
    if (!session_->set_com()) return;
    auto ctx = session_->device();
    ok_ = read_configuration(ctx);
}

}  // namespace gnx::bench
