// The trend as a scope: the mouse zooms and pans the time axis (and pauses
// the trend), reset and resume follow the newest sample again, the cursor
// reads the nearest point of each line shown, and the exports: a PNG of the
// chart, and a CSV in the data logger's layout that reads back through the
// day-file reader as the very points of the trend.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QLineSeries>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <filesystem>

#include "common/scope_chart_view.h"
#include "core/files/temp_folder.h"
#include "files/day_file_reader.h"
#include "online/trend_chart.h"
#include "support/gui_app.h"

namespace gnx::test {
namespace {

using gui::ScopeChartView;
using gui::TrendChart;

constexpr qint64 tick_ms = 950;
const qint64 t0 = QDateTime(QDate(2024, 12, 31), QTime(23, 50, 0)).toMSecsSinceEpoch();

struct AppFirst {
    AppFirst() { ensure_gui_app(); }
};

// A shown trend of three lines with twenty minutes of samples (across the
// year end), one line a step.
class ScopeTrend : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart.resize(700, 360);
        chart.start({{"Messwert", "t/h"}, {"Dichte", "g/l"}, {"Geschwindigkeit", "m/s"}}, Language::german, ',');
        chart.show();
        QApplication::processEvents();
        for (int i = 0; i < samples; ++i) add(i);
    }
    void add(int i)
    {
        const double v[] = {550.0 + 10 * std::sin(i * 0.05) + i * 1e-7, i < samples / 2 ? 850.125 : 900.5, 2.0 + i / 7.0};
        chart.add_sample(t0 + i * tick_ms, v);
    }
    ScopeChartView& view() { return *chart.view(); }
    QPoint plot_point(double fraction)
    {
        const QRectF plot = view().chart()->plotArea();
        const QPointF at = view().mapFromScene(view().chart()->mapToScene(
            QPointF(plot.left() + fraction * plot.width(), plot.center().y())));
        return at.toPoint();
    }
    qint64 newest() const { return t0 + (samples - 1) * tick_ms; }

    static constexpr int samples = static_cast<int>(20 * 60 * 1000 / tick_ms);
    AppFirst app;
    TrendChart chart;
};

TEST_F(ScopeTrend, WheelZoomsAroundThePointerAndDragPansBothPauseIt)
{
    ASSERT_FALSE(chart.paused());
    const qint64 from = chart.time_from();
    const qint64 to = chart.time_to();
    ASSERT_EQ(to, newest());
    const QPoint middle = plot_point(0.5);
    const qint64 anchor = from + (to - from) / 2;
    QWheelEvent wheel(middle, view().mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view().viewport(), &wheel);
    EXPECT_TRUE(chart.paused()) << "a zoom stops following";
    EXPECT_NEAR(static_cast<double>(chart.time_to() - chart.time_from()), 0.8 * static_cast<double>(to - from), 2000);
    EXPECT_NEAR(static_cast<double>(chart.time_from() + (chart.time_to() - chart.time_from()) / 2), static_cast<double>(anchor),
                2000)
        << "the time under the pointer stays under it";

    // Paused: new samples are kept but the axis stays.
    const qint64 zoomed_from = chart.time_from();
    const int before = chart.point_count(0);
    add(samples);
    EXPECT_EQ(chart.point_count(0), before + 1);
    EXPECT_EQ(chart.time_from(), zoomed_from);

    // A drag to the right by a quarter of the plot shows earlier time.
    const qint64 width = chart.time_to() - chart.time_from();
    const QPoint start = plot_point(0.5);
    const QPoint end = plot_point(0.75);
    QMouseEvent press(QEvent::MouseButtonPress, start, view().mapToGlobal(start), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, end, view().mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, end, view().mapToGlobal(end), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view().viewport(), &press);
    QApplication::sendEvent(view().viewport(), &move);
    QApplication::sendEvent(view().viewport(), &release);
    EXPECT_NEAR(static_cast<double>(zoomed_from - chart.time_from()), width / 4.0, 1500);
    EXPECT_EQ(chart.time_to() - chart.time_from(), width);

    // Reset: the span again, following the newest sample.
    chart.reset_view();
    EXPECT_FALSE(chart.paused());
    EXPECT_EQ(chart.time_to(), newest() + tick_ms);
    EXPECT_EQ(chart.time_to() - chart.time_from(), TrendChart::span_ms);
    add(samples + 1);
    EXPECT_EQ(chart.time_to(), newest() + 2 * tick_ms);
}

TEST_F(ScopeTrend, PauseHoldsTheAxisAndResumeCatchesUp)
{
    chart.set_paused(true);
    const qint64 to = chart.time_to();
    for (int i = samples; i < samples + 10; ++i) add(i);
    EXPECT_EQ(chart.time_to(), to);
    chart.set_paused(false);
    EXPECT_EQ(chart.time_to(), newest() + 10 * tick_ms);
}

TEST_F(ScopeTrend, CursorReadsTheNearestPointOfEachLineShown)
{
    const qint64 at = t0 + 600 * tick_ms + 400;  // nearer to sample 600 than to 601
    std::vector<ScopeChartView::Reading> readings = view().cursor_at(at);
    ASSERT_EQ(readings.size(), 3u);
    for (const auto& r : readings) EXPECT_EQ(r.time, t0 + 600 * tick_ms) << r.line;
    EXPECT_EQ(readings[1].value, 850.125);
    EXPECT_NEAR(readings[2].value, 2.0 + 600 / 7.0, 1e-9);
    EXPECT_NE(view().cursor_text().indexOf(QLocale().toString(850.125, 'g', 7)), -1) << view().cursor_text().toStdString();
    view().set_line_visible(1, false);
    readings = view().cursor_at(t0 + 601 * tick_ms - 100);
    ASSERT_EQ(readings.size(), 2u) << "a line switched off is not read";
    EXPECT_EQ(readings[1].line, 2);
    EXPECT_EQ(readings[0].time, t0 + 601 * tick_ms);
}

// Local calendar milliseconds of a time since the epoch, as the day files hold them.
std::int64_t calendar_ms(qint64 epoch_ms)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(epoch_ms);
    return days_from_civil(at.date().year(), at.date().month(), at.date().day()) * 86400000 + at.time().msecsSinceStartOfDay();
}

TEST_F(ScopeTrend, CsvReadsBackAsTheTrendsPoints)
{
    TempFolder folder;
    view().set_line_visible(2, false);  // only what is shown is exported
    chart.set_span_index(3);            // all of it
    const std::string path = folder.file("trend.csv");
    ASSERT_FALSE(chart.export_csv(QString::fromStdString(path)));
    const std::string bytes = bytes_of(path);
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "Datum;Uhrzeit;Messwert [t/h];Dichte [g/l];Verlauf");

    const DayFileData data = read_day_files({path}, ',');
    EXPECT_EQ(data.skipped_lines, 0u);
    ASSERT_EQ(data.runs.size(), 1u);
    const DayRun& run = data.runs[0];
    ASSERT_EQ(run.names, (std::vector<std::string>{"Messwert [t/h]", "Dichte [g/l]"}));
    for (int line = 0; line < 2; ++line) {
        const std::vector<QPointF> points = view().points(line);
        ASSERT_EQ(run.times.size(), points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            ASSERT_EQ(run.times[i], calendar_ms(static_cast<qint64>(points[i].x()))) << i;
            ASSERT_EQ(run.columns[static_cast<std::size_t>(line)][i], points[i].y()) << line << " " << i;
        }
    }
}

TEST_F(ScopeTrend, PngOfTheChartAndAFailedSaveLeavesNothing)
{
    TempFolder folder;
    const std::string path = folder.file("trend.png");
    ASSERT_FALSE(chart.export_png(QString::fromStdString(path)));
    const QImage picture(QString::fromStdString(path));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), view().size() * view().devicePixelRatioF());

    const std::string bad = folder.file("missing/trend.png");
    const auto error = chart.export_png(QString::fromStdString(bad));
    ASSERT_TRUE(error);
    EXPECT_NE(error->indexOf("missing"), -1) << error->toStdString();
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"trend.png"}));
    EXPECT_TRUE(chart.export_csv(QString::fromStdString(bad)));
}

// A gap is never joined: each segment is its own series, and drawing takes
// at most two points per pixel column of each.
TEST(ScopeChart, SegmentsStaySeparateAndDrawingIsReduced)
{
    ensure_gui_app();
    ScopeChartView view;
    view.resize(800, 400);
    view.set_time_base(ScopeChartView::TimeBase::calendar);
    view.set_lines({{"Messwert", ""}});
    view.show();
    QApplication::processEvents();
    std::vector<QPointF> first;
    std::vector<QPointF> second;
    for (int i = 0; i < 50000; ++i) first.emplace_back(i * 950.0, std::sin(i * 0.3));
    for (int i = 0; i < 50000; ++i) second.emplace_back(60e6 + i * 950.0, 5 + std::sin(i * 0.3));
    view.add_segment(0, first);
    view.add_segment(0, second);
    view.home();
    const int columns = static_cast<int>(view.chart()->plotArea().width());
    EXPECT_LE(view.drawn_count(0), 2 * 2 * columns + 4);
    EXPECT_GE(view.drawn_count(0), columns);
    int series_with_points = 0;
    for (QAbstractSeries* s : view.chart()->series())
        if (static_cast<QXYSeries*>(s)->count() > 0) ++series_with_points;
    EXPECT_EQ(series_with_points, 2) << "the gap between the runs is not joined";
    EXPECT_LE(view.value_from(0), -1.0);
    EXPECT_GE(view.value_to(0), 6.0);

    // One minute inside the first segment: every point, and the one beyond each edge.
    view.set_time_range(600000, 660000);
    EXPECT_EQ(view.drawn_count(0), 63 + 2);
    series_with_points = 0;
    for (QAbstractSeries* s : view.chart()->series())
        if (static_cast<QXYSeries*>(s)->count() > 0) ++series_with_points;
    EXPECT_EQ(series_with_points, 1);
    EXPECT_LE(view.value_from(0), -0.99);
}

}  // namespace
}  // namespace gnx::test
