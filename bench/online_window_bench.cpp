// Online window benchmark (offscreen) against the simulated unit at real
// wire speed (qtr-sim --pace): one tick of each Qt window (poll, view applied
// to the controls, log record, trend point) back to back; wall time over the
// wire time of the poll's frames, the CPU time of a tick (the link waits by
// blocking, so the wire is not in it), and the CPU of the repaint that
// follows in the event loop.

#include <QApplication>
#include <QStyleFactory>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/day_file_log.h"
#include "unit/session.h"
#include "online/online_windows.h"
#include "bench_support.h"
#include "wire_time.h"

using namespace gnx;
using namespace gnx::bench;

namespace {

bool bench_window(const OnlineUnit& unit, int baud, const std::string& folder)
{
    PacedUnit unit_link(baud, unit.firmware, unit.sensor_type, {"--set", "3005=7"});
    if (!unit_link.ok()) return false;
    Session& session = unit_link.session();

    LocalLogClock clock;
    DayFileLog day_files;
    DataLogger logger(clock, day_files);
    std::unique_ptr<gui::OnlineWindowBase> window;
    if (online_window_for(unit.sensor_type) == OnlineWindow::density_velocity) {
        window = std::make_unique<gui::BrontisOnline>(session, logger);
    } else {
        window = std::make_unique<gui::QtrOnline3>(session, logger);
    }
    const MainWindowFacts facts{"[t/h]", "t", "m3", true};
    const OnlineTickSettings settings{Language::german, ',', {folder + "/bench_" + std::to_string(baud) + ".csv", 0},
                                      std::nullopt};
    window->prepare(facts, settings);
    window->show();
    QApplication::processEvents();
    logger.switch_on(true);

    std::vector<double> wall, cpu, paint;
    for (int k = 0; k < ticks; ++k) {
        const double c0 = cpu_ms();
        const auto t0 = std::chrono::steady_clock::now();
        window->tick();
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        const double c1 = cpu_ms();
        cpu.push_back(c1 - c0);
        QApplication::processEvents();
        paint.push_back(cpu_ms() - c1);
        if (!window->last_tick() || !window->last_tick()->connected) {
            std::fprintf(stderr, "%s: poll failed\n", unit.name);
            return false;
        }
    }
    const double wire = wire_ms(unit.poll, baud);
    std::printf("%-30s %6d baud  wall %7.2f ms  wire %7.2f ms  ratio %.3f  cpu %.3f ms (max %.3f)  repaint %.3f ms\n",
                unit.name, baud, median(wall), wire, median(wall) / wire, median(cpu),
                *std::max_element(cpu.begin(), cpu.end()), median(paint));
    window->hide();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool pin = !(argc > 1 && std::string(argv[1]) == "--no-pin");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    std::printf("online window tick (poll, view, record, trend), median of %d ticks against qtr-sim --pace, %s\n",
                ticks, pin && pin_to_one_cpu() ? "tool and unit on one CPU" : "not pinned (--no-pin)");
    std::string folder = (std::filesystem::temp_directory_path() / "gnx-window-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return 1;
    bool ok = true;
    for (const int baud : {9600, 38400})
        for (const OnlineUnit& unit : online_units()) ok = bench_window(unit, baud, folder) && ok;
    std::filesystem::remove_all(folder);
    std::printf("targets: ratio <= 1.05; cpu of a tick < 2 ms\n");
    return ok ? 0 : 1;
}
