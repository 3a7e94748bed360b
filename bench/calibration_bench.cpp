// Calibration benchmark against the simulated unit at real wire speed
// (qtr-sim --pace, 9600 baud):
//  - the track bar: a drag from 1 to 4095 in 200 position changes, spread
//    over two seconds, against the output trim. Each send takes the newest
//    position at that moment, as the dialog's queued send does. Reported:
//    the number of writes, and the time from the last change until the unit
//    holds the last position, beside one mode-plus-output pair's wire time.
//  - the capture poll (1000 ms dialog) and the multi-point poll (500 ms
//    dialog): one tick's wall time over the wire time of its read, and its
//    CPU time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "calibration/lumio_run.h"
#include "calibration/output_trim.h"
#include "calibration/point_capture.h"
#include "wire_time.h"

using namespace gnx;
using namespace gnx::bench;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int baud = 9600;
constexpr int drag_changes = 200;
constexpr auto drag_time = std::chrono::milliseconds(2000);
constexpr int poll_ticks = 20;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

bool bench_drag()
{
    PacedUnit unit(baud, 635, 0);
    if (!unit.ok()) return false;
    Session& session = unit.session();
    session.image.CalibBlock[calib::output_cal_4ma] = 1;
    OutputTrim trim(session, trim_target(false, 0));
    if (!trim.begin()) return false;

    // Position k (1..200) is reached at start + k * drag_time / 200.
    const auto start = Clock::now();
    const auto position_at = [&](Clock::time_point t) {
        const double f = std::chrono::duration<double>(t - start) / std::chrono::duration<double>(drag_time);
        const int k = std::clamp(static_cast<int>(f * drag_changes), 1, drag_changes);
        return 1 + (4095 - 1) * k / drag_changes;
    };
    int pairs = 0;
    int last = trim.acknowledged();
    while (Clock::now() < start + drag_time || trim.acknowledged() != 4095) {
        const int wanted = position_at(Clock::now());
        if (wanted == trim.acknowledged()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (!trim.request(wanted)) return false;
        pairs += trim.acknowledged() != last;
        last = trim.acknowledged();
    }
    const double after_last = ms_since(start + drag_time);
    trim.finish(false);
    const double pair_wire = wire_ms({{true, 1035, 1}, {true, 1036, 1}}, baud);
    std::printf("track bar drag 1..4095 in %d changes over %lld ms: %d pairs (%d writes), last position held %.1f ms "
                "after the last change; one pair on the wire %.1f ms\n",
                drag_changes, static_cast<long long>(drag_time.count()), pairs, 2 * pairs, after_last, pair_wire);
    return true;
}

template <class Tick>
bool bench_poll(const char* name, int sensor_type, const std::vector<Transfer>& poll, Tick tick)
{
    PacedUnit unit(baud, 635, sensor_type);
    if (!unit.ok()) return false;
    Session& session = unit.session();
    std::vector<double> wall, cpu;
    for (int k = 0; k < poll_ticks; ++k) {
        const double c0 = cpu_ms();
        const auto t0 = Clock::now();
        if (!tick(session)) {
            std::fprintf(stderr, "%s: poll failed\n", name);
            return false;
        }
        wall.push_back(ms_since(t0));
        cpu.push_back(cpu_ms() - c0);
    }
    const double wire = wire_ms(poll, baud);
    std::printf("%-22s wall %7.2f ms  wire %7.2f ms  ratio %.3f  cpu %.3f ms (max %.3f)\n", name, median(wall), wire,
                median(wall) / wire, median(cpu), *std::max_element(cpu.begin(), cpu.end()));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool pin = !(argc > 1 && std::string(argv[1]) == "--no-pin");
    std::printf("calibration benchmark against qtr-sim --pace at %d baud, %s\n", baud,
                pin && pin_to_one_cpu() ? "tool and unit on one CPU" : "not pinned (--no-pin)");
    bool ok = bench_drag();
    ok = bench_poll("capture poll (1 s)", 0, {{false, 1005, 120}},
                    [](Session& s) {
                        DeviceContext ctx = s.device();
                        bool busy = false;
                        const CapturePoint p = capture_point(CapturePage::common, 0, s.image);
                        return capture_tick(ctx, busy, true, p, '.').result == CaptureTick::Result::shown;
                    }) &&
         ok;
    ok = bench_poll("multi-point poll (0.5 s)", 5, {{false, 1005, 121}},
                    [](Session& s) {
                        DeviceContext ctx = s.device();
                        bool busy = false;
                        return lumio_tick(ctx, busy, true, '.').result == LumioTick::Result::shown;
                    }) &&
         ok;
    std::printf("targets: last position within one pair's wire time; poll ratio <= 1.05, cpu < 2 ms\n");
    return ok ? 0 : 1;
}
