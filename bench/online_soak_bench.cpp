// Online window soak (offscreen) against the simulated unit at real wire
// speed (qtr-sim --pace, 38400 baud): the window runs on its own 950 ms
// timer for ten real minutes (or the seconds given) with the logger on.
// Printed: ticks counted against ticks due, the spacing of the ticks
// (median, largest, how many came more than 100 ms late), polls that failed,
// records in the day file, the trend's points against its bound, and
// resident memory after the first minute and at the end.
//
//     online_soak_bench [SECONDS]

#include <QApplication>
#include <QEventLoop>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/day_file_log.h"
#include "unit/session.h"
#include "online/online_windows.h"
#include "online/trend_chart.h"
#include "bench_support.h"
#include "support/resident_memory.h"

using namespace gnx;
using namespace gnx::bench;
using gnx::test::resident_kib;

namespace {

long records_in(const std::string& folder)
{
    long lines = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) ++lines;
        --lines;  // the header
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    std::string folder = (std::filesystem::temp_directory_path() / "gnx-online-soak-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return 1;

    PacedUnit unit(38400, 635, 0, {"--set", "3005=7"});
    if (!unit.ok()) return 1;
    Session& session = unit.session();
    LocalLogClock clock;
    DayFileLog day_files;
    DataLogger logger(clock, day_files);
    gui::QtrOnline3 window(session, logger);
    window.prepare({"[t/h]", "t", "m3", true},
                   {Language::german, ',', {folder + "/soak.csv", 0}, std::nullopt});
    window.show();
    QApplication::processEvents();
    logger.switch_on(true);

    using steady = std::chrono::steady_clock;
    std::vector<double> spacing;
    long failed = 0;
    long rss_minute = -1;
    const auto start = steady::now();
    auto last = start;
    // Connected after the window's own slot: runs when its tick has finished.
    QObject::connect(window.timer(), &QTimer::timeout, [&] {
        const auto now = steady::now();
        spacing.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        if (!window.last_tick() || !window.last_tick()->connected) ++failed;
        if (rss_minute < 0 && now - start >= std::chrono::seconds(60)) rss_minute = resident_kib();
    });
    window.timer()->start();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    window.timer()->stop();
    const long rss_end = resident_kib();

    std::vector<double> steady_spacing(spacing.begin() + (spacing.empty() ? 0 : 1), spacing.end());
    const long late = std::count_if(steady_spacing.begin(), steady_spacing.end(), [](double ms) { return ms > 1050; });
    std::printf("online window soak, QtrOnline3 against qtr-sim --pace at 38400 baud, %d s\n", seconds);
    std::printf("ticks %zu of %d due, spacing median %.1f ms, largest %.1f ms, %ld more than 100 ms late, "
                "%ld polls failed\n",
                spacing.size(), seconds * 1000 / 950, median(steady_spacing),
                steady_spacing.empty() ? 0.0 : *std::max_element(steady_spacing.begin(), steady_spacing.end()), late,
                failed);
    std::printf("records in the day file %ld; trend points %d (bound %d); resident memory %ld KiB after a minute, "
                "%ld KiB at the end\n",
                records_in(folder), window.trend().point_count(0), gui::TrendChart::max_points, rss_minute, rss_end);
    std::filesystem::remove_all(folder);
    return failed == 0 ? 0 : 1;
}
