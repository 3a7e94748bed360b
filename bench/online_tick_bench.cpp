// Online tick benchmark against the simulated unit at real wire speed
// (qtr-sim --pace): one tick of an online window (poll, view, log record)
// back to back, wall time over the wire time of the poll's frames, and the
// CPU time of a tick (the link waits by blocking, so this excludes the wire).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/day_file_log.h"
#include "unit/session.h"
#include "online/online_tick.h"
#include "bench_support.h"
#include "wire_time.h"

using namespace gnx;
using namespace gnx::bench;

namespace {

bool bench_ticks(const OnlineUnit& unit, int baud, const std::string& folder)
{
    PacedUnit unit_link(baud, unit.firmware, unit.sensor_type, {"--set", "3005=7"});
    if (!unit_link.ok()) return false;
    Session& session = unit_link.session();
    auto ctx = session.device();

    LocalLogClock clock;
    DayFileLog day_files;
    DataLogger logger(clock, day_files);
    const OnlineWindow window = online_window_for(session.image.sensor_type());
    OnlineTick tick(ctx, logger, window,
                    {Language::english, ',', {folder + "/bench_" + std::to_string(baud) + ".csv", 0}, std::nullopt});
    logger.switch_on(true);

    std::vector<double> wall, cpu;
    int written = 0;
    for (int k = 0; k < ticks; ++k) {
        const double c0 = cpu_ms();
        const auto t0 = std::chrono::steady_clock::now();
        const auto out = tick.run(true);
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        cpu.push_back(cpu_ms() - c0);
        if (!out || !out->connected) {
            std::fprintf(stderr, "%s: poll failed\n", unit.name);
            return false;
        }
        written += out->log.outcome == DataLogger::Step::written;
    }
    const double wire = wire_ms(unit.poll, baud);
    std::printf("%-30s %6d baud  wall %7.2f ms  wire %7.2f ms  ratio %.3f  cpu %.3f ms (max %.3f)  records %d\n",
                unit.name, baud, median(wall), wire, median(wall) / wire, median(cpu),
                *std::max_element(cpu.begin(), cpu.end()), written);
    return written == ticks;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool pin = !(argc > 1 && std::string(argv[1]) == "--no-pin");
    std::printf("online tick benchmark (poll, view, record), median of %d ticks against qtr-sim --pace, %s\n", ticks,
                pin && pin_to_one_cpu() ? "tool and unit on one CPU" : "not pinned (--no-pin)");
    std::string folder = (std::filesystem::temp_directory_path() / "gnx-online-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return 1;

    bool ok = true;
    for (const int baud : {9600, 38400})
        for (const OnlineUnit& unit : online_units()) ok = bench_ticks(unit, baud, folder) && ok;
    std::filesystem::remove_all(folder);
    std::printf("targets: ratio <= 1.05; cpu of a tick < 2 ms\n");
    return ok ? 0 : 1;
}
