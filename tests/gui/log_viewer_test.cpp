// The data-logger viewer: day files end to end, a segment per run, damaged
// lines counted in the status line, columns chosen by header name, a day of
// records drawn with at most two points per pixel column; and the headless
// picture of granexcfg --view-log ... --export-png, with its failures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <cstdlib>

#include "common/scope_chart_view.h"
#include "core/files/temp_folder.h"
#include "support/day_file_sample.h"
#include "support/editor_fixture.h"
#include "support/gui_app.h"
#include "support/sim_process.h"
#include "online/log_viewer.h"

namespace gnx::test {
namespace {

using gui::LogViewer;
using gui::ScopeChartView;

// Counts the segments that are really drawn, since empty or hidden series may be in the chart as
// well. The cast is unchecked: it needs each visible series of the chart to be an XY series, as
// only those have count().
int series_with_points(const ScopeChartView& view)
{
    int n = 0;
    for (QAbstractSeries* s : view.chart()->series())
        if (s->isVisible() && static_cast<QXYSeries*>(s)->count() > 0) ++n;
    return n;
}

TEST(LogViewer, DaysEndToEndRunsApartDamagedLinesCounted)
{
    ensure_gui_app();
    TempFolder folder;
    // The fields are separated by semicolons because the comma is the decimal sign. A whole record
    // has eight fields like the header, the last one empty; the middle record has seven and must
    // be dropped without losing the one after it.
    const std::string second_day = "Date;Time;I-in[mA];Corrction-In;Correction-Out;Measured value;Total;FW:6.40\r\n"
                                   "01.01.2025;00:00:00.000;4,00;;1,00;60,5;7;\r\n"
                                   "01.01.2025;00:00:00.950;4,00;;1,00;61,5;\r\n"  // one field short
                                   "01.01.2025;00:00:01.900;4,00;;1,00;62,5;9;\r\n";
    put_bytes(folder.file("line4_250101.csv"), second_day);
    put_bytes(folder.file("line4_241231.csv"), day_file_text(2000, 1500) + "garbled\r\n");
    LogViewer viewer(Language::english, ',');
    viewer.resize(1000, 600);
    viewer.show();
    // The later day is passed first. The column chosen by default is nevertheless that of the
    // earlier day, so the result does not follow the order of the arguments.
    viewer.open_files({QString::fromStdString(folder.file("line4_250101.csv")), QString::fromStdString(folder.file("line4_241231.csv"))});

    EXPECT_EQ(viewer.chosen_columns(), QStringList{"Messwert"}) << "the measured value first";
    EXPECT_TRUE(viewer.column_names().contains("S1_RC"));
    EXPECT_TRUE(viewer.column_names().contains("Measured value"));
    // The records are 2000 of the first day and 2 of the second, the runs 2 and 1. The damaged
    // lines are the short record and the garbled one. The count goes through QLocale because the
    // digit grouping depends on the locale of the machine.
    EXPECT_EQ(viewer.status_text(), "2 file(s), " + QLocale().toString(2002) + " records in 3 runs, 2 damaged lines skipped");
    ScopeChartView& chart = *viewer.chart();
    // The second day calls its column "Measured value", so "Messwert" alone draws nothing from it.
    EXPECT_EQ(series_with_points(chart), 2) << "the two runs of the first day, not joined";
    EXPECT_EQ(chart.point_count(0), 2000u);

    // Both header languages' measured value: three segments over both days.
    EXPECT_TRUE(viewer.choose_columns({"Messwert", "Measured value"}).isEmpty());
    // A line stands for a chosen column and a series for one run of it: two columns, but 2 + 1
    // segments.
    EXPECT_EQ(chart.line_count(), 2);
    EXPECT_EQ(series_with_points(chart), 3);
    const auto range = chart.data_range();
    ASSERT_TRUE(range);
    EXPECT_EQ(chart.time_from(), range->first);
    EXPECT_EQ(chart.time_to(), range->second);
    // The end is the record after the damaged line, so reading went on past it.
    EXPECT_EQ(chart.time_text(range->second, true), "01.01.2025 00:00:01.900");
    // The return value lists the names that were not found; an empty list means that all were.
    EXPECT_EQ(viewer.choose_columns({"Messwert", "Nonesuch"}), QStringList{"Nonesuch"});
    // Three columns, each on its own axis, every one drawn.
    EXPECT_TRUE(viewer.choose_columns({"Messwert", "Total", "S1_RC"}).isEmpty());
    QApplication::processEvents();
    for (int line = 0; line < 3; ++line) {
        EXPECT_GT(chart.drawn_count(line), 100) << line;
        // Strictly less, so that no axis is left without height.
        EXPECT_LT(chart.value_from(line), chart.value_to(line)) << line;
    }

    // A file that is not there is named in the status line; the others are read.
    viewer.open_files({QString::fromStdString(folder.file("none.csv")), QString::fromStdString(folder.file("line4_250101.csv"))});
    EXPECT_NE(viewer.status_text().indexOf("not readable: " + QString::fromStdString(folder.file("none.csv")) + " (not found)"), -1)
        << viewer.status_text().toStdString();
    // Of the three columns chosen before, this file's header has only "Total". That choice is
    // kept, and the viewer does not fall back to the measured value.
    EXPECT_EQ(viewer.chosen_columns(), QStringList{"Total"}) << "the chosen column that is still there";
}

TEST(LogViewer, ADayOfSecondRecordsIsDrawnReducedAndInFullWhenZoomed)
{
    ensure_gui_app();
    TempFolder folder;
    put_bytes(folder.file("day.csv"), day_file_text(86400));
    LogViewer viewer(Language::german, ',');
    viewer.resize(1366, 768);
    viewer.show();
    QApplication::processEvents();
    viewer.open_files({QString::fromStdString(folder.file("day.csv"))});
    ScopeChartView& chart = *viewer.chart();
    // The plot area has its real width only once the window is shown and laid out, hence the event
    // pass above.
    const int columns = static_cast<int>(chart.chart()->plotArea().width());
    ASSERT_EQ(chart.point_count(0), 86400u);
    // At a width of 1200 pixels this allows 2402 of the 86400 points.
    EXPECT_LE(chart.drawn_count(0), 2 * columns + 2);
    // Thinning out the points must not narrow the value axis: it still has to span at least 30 to
    // 70.
    EXPECT_LE(chart.value_from(0), 30.0);
    EXPECT_GE(chart.value_to(0), 70.0);
    // Zoomed to a minute: every record of it.
    const qint64 start = chart.time_from() + 3600 * 1000;
    chart.set_time_range(start, start + 60 * 1000);
    // Records are 950 ms apart, so a minute holds 60000 / 950, about 63 of them. The upper limit
    // leaves room for a few points at the edges of the view.
    EXPECT_GE(chart.drawn_count(0), 63);
    EXPECT_LE(chart.drawn_count(0), 66);
    viewer.findChild<QPushButton*>("cmd_view_reset")->click();
    // 86400 records have 86399 gaps of 950 ms between them, 82079050 ms in all, which still fits
    // an int.
    EXPECT_EQ(chart.time_to() - chart.time_from(), (86400 - 1) * 950);
    EXPECT_EQ(viewer.findChild<QPushButton*>("cmd_view_open")->text(), QString::fromUtf8("Dateien \u00f6ffnen..."));
}

// The main window's button opens the viewer in the window's language.
TEST(LogViewer, OpenedFromTheMainWindowInItsLanguage)
{
    EditorFixture f;
    const char* const titles[] = {"Datenlogger-Datei ansehen", "View data-logger file", "Afficher le fichier de l\u00b4enregistreur"};
    const char* const buttons[] = {"Datenlogger-Datei ansehen", "View log file", "Voir le fichier journal"};
    // The language number is also the index into both arrays: German, English, French.
    for (int language = 0; language < 3; ++language) {
        f.window().set_language(language);
        EXPECT_EQ(f.ui().button("cmd_view_log")->text(), QString::fromUtf8(buttons[language]));
        // click() returns while the viewer is still open, so the viewer does not hold the caller
        // in a loop of its own.
        f.ui().button("cmd_view_log")->click();
        auto* viewer = f.window().findChild<LogViewer*>("TLog_Viewer");
        ASSERT_TRUE(viewer) << language;
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->windowTitle(), QString::fromUtf8(titles[language]));
        viewer->close();
        // Closing only posts the deletion. It is delivered here by hand, as otherwise findChild()
        // would still see the closed viewer, now and in the next language's round.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(f.window().findChild<LogViewer*>("TLog_Viewer")) << "deleted when closed";
    }
}

// granexcfg --view-log renders the plot headless; a bad output, no records or
// an unknown column end with a reason and a non-zero exit.
TEST(LogViewer, HeadlessPictureAndItsFailures)
{
    TempFolder folder;
    put_bytes(folder.file("day.csv"), day_file_text(3000, 2000));
    put_bytes(folder.file("empty.csv"), "");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string day = folder.file("day.csv");
    struct Run {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    // The first run is the one that succeeds. The second writes into a folder that does not exist
    // and must not be created for it.
    const Run runs[] = {
        {{"--view-log", day, "--export-png", folder.file("plot.png"), "--columns", "Messwert,S1_RC", "--language", "en"}, 0, ""},
        {{"--view-log", day, "--export-png", folder.file("missing/plot.png")}, 1, "picture not written"},
        {{"--view-log", folder.file("empty.csv"), "--export-png", folder.file("e.png")}, 1, "no records"},
        {{"--view-log", day, "--export-png", folder.file("c.png"), "--columns", "Messwert,Nonesuch"}, 1, "no such column: Nonesuch"},
    };
    for (const Run& run : runs) {
        // The built program runs as a process of its own, so the exit status and error text are
        // those a script would get.
        std::vector<std::string> argv{bin_path("granexcfg")};
        argv.insert(argv.end(), run.args.begin(), run.args.end());
        const CommandResult r = run_command(argv, {}, 60000);
        EXPECT_EQ(r.status, run.status) << run.says << ": " << r.err;
        EXPECT_NE(r.err.find(run.says), std::string::npos) << r.err;
    }
    // QImage is null for a missing file and for one that does not decode, so this covers both.
    const QImage picture(QString::fromStdString(folder.file("plot.png")));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 1000);
    // An exact list: the failed runs may leave neither a partial picture nor the missing folder
    // behind.
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"day.csv", "empty.csv", "plot.png"}));
}

}  // namespace
}  // namespace gnx::test
