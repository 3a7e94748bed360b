// Editor benchmark, offscreen: how long the layout and the presentation of
// the whole form take for a few sensor types, how long it takes from the
// start of the program to the shown main window, and the resident memory
// after start.
#include <QApplication>
#include <QStyleFactory>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "common/file_chooser.h"
#include "unit/session.h"
#include "editor/layout.h"
#include "main_window/main_window.h"
#include "serial/closed_serial_port.h"
#include "editor/presentation.h"
#include "support/resident_memory.h"
#include "user_port.h"

using namespace gnx;
using namespace gnx::gui;
using gnx::test::resident_kib;
using Steady = std::chrono::steady_clock;

namespace {

double ms_since(Steady::time_point t0) { return std::chrono::duration<double, std::milli>(Steady::now() - t0).count(); }

// Needs at least one value, as an empty vector has no middle element; 50 samples give v[25], the
// upper of the two middle ones.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    // Taken before QApplication exists, so its construction counts as start-up; loading the
    // executable and its libraries does not.
    const auto start = Steady::now();
    // Has to precede QApplication, which picks its platform plugin on construction. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    SilentUserPort user;
    Session session(std::make_unique<ClosedSerialPort>(), user);
    QtFileChooser chooser;
    MainWindowOptions options;
    options.settings_path = "/nonexistent/GNX_CONFIG.CFG";
    options.probe_ports = false;
    MainWindow window(session, chooser, options);
    window.show();
    // show() leaves events pending; handling them here puts that work inside the start-up time.
    QApplication::processEvents();
    const double startup = ms_since(start);
    // Read before the loops below, so their allocations stay out of the figure.
    const long rss = resident_kib();

    std::printf("start-up to the shown main window: %.1f ms (target <= 500 ms)\n", startup);
    std::printf("resident memory after start: %.1f MiB\n", rss / 1024.0);

    Editor& ed = window.editor();
    std::printf("apply_layout + present_image of the whole form (median of 50, target <= 10 ms):\n");
    for (int type : {0, 3, 5, 9, 12}) {
        // Set outside the timed part, so only layout and presentation are measured. The first pass
        // after a change of type is one sample in 50 and hardly moves the median.
        session.image.set_sensor_type(type);
        std::vector<double> times;
        for (int k = 0; k < 50; ++k) {
            const auto t0 = Steady::now();
            apply_layout(ed);
            present_image(ed);
            times.push_back(ms_since(t0));
        }
        std::printf("  type %2d: %.2f ms\n", type, median(times));
    }
    std::vector<double> switches;
    for (int k = 0; k < 30; ++k) {
        const auto t0 = Steady::now();
        // Cycles through 0, 1, 2, so from the second call on each one asks for a different
        // language than the call before.
        window.set_language(k % 3);
        switches.push_back(ms_since(t0));
    }
    std::printf("language switch (commit, captions, present), median of 30: %.2f ms (target <= 20 ms)\n",
                median(switches));
    window.form_close();
    return 0;
}
