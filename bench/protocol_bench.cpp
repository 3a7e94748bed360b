// Protocol and printout benchmark, offscreen: build_protocol for the layouts
// with the most lines, from facts held in a table (the core alone) and from
// the main window's controls, and the printout rendered to a PDF.
#include <QApplication>
#include <QStyleFactory>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_chooser.h"
#include "unit/session.h"
#include "editor/layout.h"
#include "main_window/main_window.h"
#include "serial/closed_serial_port.h"
#include "editor/presentation.h"
#include "reports/printout.h"
#include "reports/protocol.h"
#include "reports/window_protocol.h"
#include "user_port.h"

using namespace gnx;
using namespace gnx::gui;
using Steady = std::chrono::steady_clock;

namespace {


// Remembers every control the builder asks about, with the window's answer.
class SnapshotFacts : public FormFacts {
public:
    // Keeps references only, so both the source and the table must outlive this object.
    SnapshotFacts(const FormFacts& from, FormFactTable& into) : from_(from), into_(into) {}
    // Stores visibility and text together whichever one was asked for, so a later reader of the
    // table can ask for either. The method can be const because it changes the table behind the
    // reference, not the object.
    bool shown(std::string_view c) const override
    {
        into_.set(std::string(c), from_.shown(c), from_.text(c));
        return from_.shown(c);
    }
    std::string text(std::string_view c) const override
    {
        into_.set(std::string(c), from_.shown(c), from_.text(c));
        return from_.text(c);
    }

private:
    const FormFacts& from_;
    FormFactTable& into_;
};

double ms_since(Steady::time_point t0) { return std::chrono::duration<double, std::milli>(Steady::now() - t0).count(); }

// Needs at least one run, as v[0] of an empty vector would be out of bounds. For an even count it
// takes the upper of the two middle times: index 5 of 10.
template <class F>
double median_ms(int runs, F f)
{
    std::vector<double> v;
    for (int k = 0; k < runs; ++k) {
        const auto t0 = Steady::now();
        f();
        v.push_back(ms_since(t0));
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication is constructed, since that is when Qt picks its platform
    // plugin. A value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    SilentUserPort user;
    Session session(std::make_unique<ClosedSerialPort>(), user);
    QtFileChooser chooser;
    MainWindowOptions options;
    options.settings_path = "/nonexistent/GNX_CONFIG.CFG";
    options.probe_ports = false;
    options.keep_settings_file = true;
    MainWindow window(session, chooser, options);
    Editor& ed = window.editor();
    const std::string pdf = (std::filesystem::temp_directory_path() / "gnx-protocol-bench.pdf").string();

    std::printf("build_protocol, median (target < 1 ms); printout to PDF, median of 10:\n");
    for (int type : {0, 5, 8, 12}) {
        DeviceImage& image = session.image;
        // The image is filled first, then laid out and presented, because the facts below are read
        // from the window's controls. The same window serves all four types in turn.
        image.set_sensor_type(type);
        image.CalibBlock[calib::calib_mode] = 0;
        image.CalibBlock[calib::calib_point_count] = 5;
        image.CalibBlock[calib::brontis_point_count] = 5;
        apply_layout(ed);
        present_image(ed);

        const ControlFacts controls(ed.ui);
        FormFactTable table;
        const std::string header = ed.titles.ProtocolHeader.toStdString();
        // This untimed pass fills the table through SnapshotFacts, so the core run below gets the
        // window's answers without touching a control. The table is new for each type and carries
        // nothing over from the one before.
        const auto lines = protocol_lines(SnapshotFacts(controls, table), header, "01.02.25");
        std::string text;
        const double core = median_ms(2000, [&] { text = build_protocol(table, header, "01.02.25"); });
        // Same header and date as the core run, so the difference between the two medians is the
        // cost of asking the controls.
        const double from_window = median_ms(200, [&] { text = build_protocol(controls, header, "01.02.25"); });
        // Each run writes to the same path, so one file is left to remove at the end.
        const double printout = median_ms(10, [&] { save_printout_pdf(ed, QString::fromStdString(pdf)); });
        std::printf("  type %2d, %3zu lines: core %.3f ms, from the window's controls %.3f ms, PDF %.1f ms\n", type,
                    lines.size(), core, from_window, printout);
    }
    std::filesystem::remove(pdf);
    window.form_close();
    // Slow timings do not change the exit status; the target is only printed.
    return 0;
}
