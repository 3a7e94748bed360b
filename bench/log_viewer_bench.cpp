// The data-logger viewer and the online trend, offscreen:
// - a day of 1 s records (86,400 lines, 24 fields, decimal comma): reading
//   the file, opening it in the viewer to its first paint at 1366x768, and a
//   zoom step (wheel notch) at the whole day and deep inside it;
// - the trend's memory after 2 hours of ticks at the longest span ("all",
//   three lines as on the density/velocity window), and after 14 hours
//   (beyond the 12-hour ring), with a tick's cost at each.
#include <QApplication>
#include <QStyleFactory>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/scope_chart_view.h"
#include "files/day_file_reader.h"
#include "online/trend_chart.h"
#include "support/day_file_sample.h"
#include "support/resident_memory.h"
#include "online/log_viewer.h"

using namespace gnx;
using Clock = std::chrono::steady_clock;

namespace {

double ms_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Paints the widget now, as the first frame on screen would.
void paint(QWidget& w)
{
    QApplication::processEvents();
    (void)w.grab();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const auto folder = std::filesystem::temp_directory_path() / "gnx_log_viewer_bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "line4_241231.csv").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << test::day_file_text(86400);
    }
    std::printf("day file: 86400 records, 24 fields, %.1f MiB\n", std::filesystem::file_size(path) / 1048576.0);

    std::vector<double> reads;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        const DayFileData data = read_day_files({path}, ',');
        reads.push_back(ms_since(start));
        if (data.records != 86400) return 1;
    }
    std::printf("read the day file (core): median %.0f ms of 5\n", median(reads));

    std::vector<double> opens;
    std::vector<double> full_zooms;
    std::vector<double> deep_zooms;
    for (int i = 0; i < 5; ++i) {
        const long before = test::resident_kib();
        const auto start = Clock::now();
        gui::LogViewer viewer(Language::german, ',');
        viewer.resize(1366, 768);
        viewer.show();
        viewer.open_files({QString::fromStdString(path)});
        paint(viewer);
        opens.push_back(ms_since(start));
        if (i == 0) std::printf("resident memory of the open viewer: %ld KiB more\n", test::resident_kib() - before);
        gui::ScopeChartView& chart = *viewer.chart();
        const qint64 middle = (chart.time_from() + chart.time_to()) / 2;
        for (int step = 0; step < 10; ++step) {
            chart.home();
            paint(viewer);
            const auto zoom = Clock::now();
            chart.zoom(0.8, middle);
            paint(viewer);
            full_zooms.push_back(ms_since(zoom));
        }
        chart.set_time_range(middle - 10 * 60 * 1000, middle + 10 * 60 * 1000);
        paint(viewer);
        for (int step = 0; step < 10; ++step) {
            const auto zoom = Clock::now();
            chart.zoom(step % 2 ? 1.25 : 0.8, middle);
            paint(viewer);
            deep_zooms.push_back(ms_since(zoom));
        }
    }
    std::printf("open the day in the viewer to its first paint (1366x768): median %.0f ms of 5 (target < 1000 ms)\n",
                median(opens));
    std::printf("zoom step with repaint: whole day median %.1f ms, 20 minutes median %.1f ms (of 50 each)\n",
                median(full_zooms), median(deep_zooms));

    // The trend at the longest span: every sample since the window opened.
    for (const int hours : {2, 14}) {
        gui::TrendChart trend;
        trend.resize(700, 300);
        trend.start({{"Messwert", "t/h"}, {"Dichte", "g/l"}, {"Geschwindigkeit", "m/s"}}, Language::german, ',');
        trend.set_span_index(3);
        trend.show();
        QApplication::processEvents();
        const long before = test::resident_kib();
        const qint64 t0 = 1'735'686'000'000;
        const int ticks = static_cast<int>(hours * 3600 * 1000 / gui::TrendChart::tick_ms);
        std::vector<double> costs;
        for (int i = 0; i < ticks; ++i) {
            const double v[] = {test::day_file_value(i), 850.0 + (i % 13), 2.5 + (i % 7) * 0.01};
            const auto start = Clock::now();
            trend.add_sample(t0 + i * gui::TrendChart::tick_ms, v);
            if (i >= ticks - 200) costs.push_back(ms_since(start));
        }
        paint(trend);
        const long after = test::resident_kib();
        std::printf("trend after %d h of ticks at span \"all\" (3 lines): %d points a line (bound %d), %d drawn, "
                    "resident memory %ld KiB more (points %.0f KiB), a tick %.2f ms (median of the last 200)\n",
                    hours, trend.point_count(0), gui::TrendChart::ring_points, trend.plotted_count(0), after - before,
                    3.0 * trend.point_count(0) * sizeof(QPointF) / 1024.0, median(costs));
    }
    std::filesystem::remove_all(folder);
    return 0;
}
