// The trend below the online windows' panels: the samples since the window
// opened in a bounded ring, a time axis over the chosen span that starts
// where the samples start, value axes that change only when a value leaves
// them or the extremes have gone, lines switched on and off, and a collapsed
// state that holds while the program runs. Fed by the windows' polls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QVBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QLocale>
#include <cmath>

#include <QLegend>
#include <QLegendMarker>

#include "common/scope_chart_view.h"
#include "online/trend_chart.h"
#include "support/online_fixture.h"

namespace gnx::test {
namespace {

using gui::TrendChart;

constexpr qint64 tick_ms = 950;
// Local time, as the axis labels are clock time. At 10 seconds past the minute the first sample
// does not fall on a whole minute.
const qint64 t0 = QDateTime(QDate(2024, 1, 31), QTime(13, 45, 10)).toMSecsSinceEpoch();

// Makes sure of the application object in its constructor, so that it can be placed as a member
// ahead of a widget. Qt aborts when a widget is constructed without a QApplication.
struct AppFirstHolder {
    AppFirstHolder() { ensure_gui_app(); }
};

class Trend : public ::testing::Test {
protected:
    // Must stay declared before the chart, as members are constructed in the order of their
    // declaration.
    AppFirstHolder app;
    TrendChart chart;
    void SetUp() override { chart.start({{"Messwert", "t/h"}}, Language::german); }
    // Sample i gets the time from + i * every, so the last one lies at from + (samples - 1) *
    // every and a following feed has to start one step later. The value function is a plain
    // pointer, which takes lambdas without captures.
    void feed(qint64 from, int samples, qint64 every, double (*value)(int))
    {
        for (int i = 0; i < samples; ++i) {
            const double v[] = {value(i)};
            chart.add_sample(from + i * every, v);
        }
    }
};

struct RingCase {
    const char* what;
    int samples;
    qint64 every_ms;
    int at_least;
    int at_most;
};

void PrintTo(const RingCase& c, std::ostream* os) { *os << c.what; }

class TrendRing : public ::testing::TestWithParam<RingCase> {};

// Feeds one sample at a time and checks the upper limits after each, since a limit exceeded for a
// while and then restored would go unseen at the end. The lower limits and the time axis are
// checked once, after the last sample.
TEST_P(TrendRing, KeepsTheSamplesSinceOpeningUpToTwelveHours)
{
    ensure_gui_app();
    const RingCase& c = GetParam();
    TrendChart chart;
    chart.start({{"Messwert", "t/h"}}, Language::german);
    qint64 last = 0;
    for (int i = 0; i < c.samples; ++i) {
        last = t0 + i * c.every_ms;
        const double v[] = {500.0 + (i % 7)};
        chart.add_sample(last, v);
        ASSERT_LE(chart.point_count(0), TrendChart::ring_points);
        // At most two points a pixel column, and a few added since.
        const int columns = std::max(50, static_cast<int>(chart.view()->chart()->plotArea().width()));
        // Grows with the plot's width, which is read again for each sample. With the smallest
        // assumed width of 50 columns the limit is 2 * 50 + 4 + 16 = 120 points, however many
        // samples the ring holds.
        ASSERT_LE(chart.plotted_count(0), 2 * columns + 4 + 16) << "at most two points a pixel column";
    }
    EXPECT_GE(chart.point_count(0), c.at_least);
    EXPECT_LE(chart.point_count(0), c.at_most);
    EXPECT_EQ(chart.time_to() - chart.time_from(), TrendChart::span_ms);
    if (static_cast<qint64>(c.samples) * c.every_ms > TrendChart::span_ms)
        EXPECT_EQ(chart.time_to(), last) << "a filled span ends at the newest sample";
    else
        EXPECT_EQ(chart.time_from(), t0) << "a span not yet filled starts at the first sample";
}

// The two-day case gives 172800000 / 950 = 181894 samples. The division yields a qint64, which the
// braces accept for an int only because it is a constant that fits, so tick_ms has to stay a
// constant expression. Its lower bound lets the ring be short by up to 1/64 of its size after old
// samples have been dropped.
INSTANTIATE_TEST_SUITE_P(
    Rates, TrendRing,
    ::testing::Values(RingCase{"a few ticks", 5, tick_ms, 5, 5},
                      RingCase{"half an hour of ticks", 1900, tick_ms, 1900, 1900},
                      RingCase{"samples faster than the ticks", 4000, 100, 4000, 4000},
                      RingCase{"two days of ticks, over two midnights", 48 * 3600 * 1000 / tick_ms, tick_ms,
                               TrendChart::ring_points * 63 / 64, TrendChart::ring_points}));

// The time axis spans the chosen time; it starts at the first sample until
// the span is filled and then ends at the newest; "all" shows everything.
TEST_F(Trend, SpanStartsWhereTheSamplesStart)
{
    const qint64 minute = 60 * 1000;
    // 600000 / 950 gives 631 samples, the last of them 630 * 950 = 598500 ms after t0. That is
    // just under ten minutes: enough to fill the spans of one and five minutes, but not the one of
    // fifteen.
    feed(t0, static_cast<int>(10 * minute / tick_ms), tick_ms, [](int) { return 1.0; });
    const qint64 last = t0 + (10 * minute / tick_ms - 1) * tick_ms;
    struct Seen {
        int span_index;
        qint64 from;
        qint64 to;
    };
    // The filled spans end at the last sample and reach back from there. The fifteen-minute span
    // starts at t0 and runs on past the samples, and the last choice fits the samples exactly at
    // both ends.
    const Seen seen[] = {{0, last - minute, last}, {1, last - 5 * minute, last}, {2, t0, t0 + 15 * minute}, {3, t0, last}};
    for (const Seen& s : seen) {
        chart.set_span_index(s.span_index);
        EXPECT_EQ(chart.time_from(), s.from) << s.span_index;
        EXPECT_EQ(chart.time_to(), s.to) << s.span_index;
    }
    auto* box = chart.findChild<QComboBox*>("cmb_trend_span");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->count(), 4);
    EXPECT_EQ(box->itemText(3), "alles");
}

// The time axis shows clock time at whole steps, none at an edge.
TEST_F(Trend, ClockTimeLabelsAtWholeMinutes)
{
    // Shown and laid out before the samples come, so that the labels are read from a chart with a
    // real size.
    chart.resize(520, 300);
    chart.show();
    QApplication::processEvents();
    feed(t0, static_cast<int>(20 * 60 * 1000 / tick_ms), tick_ms, [](int) { return 1.0; });
    const QStringList labels = chart.time_labels();
    // Also guards the loop below, which would pass without checking anything on an empty list.
    ASSERT_GE(labels.size(), 2);
    for (const QString& label : labels) {
        const QTime at = QTime::fromString(label, "hh:mm");
        ASSERT_TRUE(at.isValid()) << label.toStdString();
        EXPECT_EQ(at.minute() % 5, 0) << label.toStdString();
    }
}

// The value swings between 548 and 552 for 900 samples. The first bound allows two changes of the
// axis in all that time, the next two demand that it covers the swing, and the last that it is not
// simply very wide.
TEST_F(Trend, ValueAxisHoldsWhileTheValueStaysInsideIt)
{
    feed(t0, 900, tick_ms, [](int i) { return 550.0 + 2.0 * std::sin(i * 0.7); });
    EXPECT_LE(chart.value_range_changes(), 2);
    EXPECT_LE(chart.value_from(), 548.0);
    EXPECT_GE(chart.value_to(), 552.0);
    EXPECT_LT(chart.value_to() - chart.value_from(), 60.0) << "a settled value is seen closely";
}

// The new sample lies an hour before the ones already held. One remaining point instead of eleven
// shows that the old ones are dropped, which keeps the samples in the order of time.
TEST_F(Trend, ClockSetBackStartsAfresh)
{
    feed(t0, 10, tick_ms, [](int) { return 1.0; });
    const double v[] = {2.0};
    chart.add_sample(t0 - 3600 * 1000, v);
    EXPECT_EQ(chart.point_count(0), 1);
    EXPECT_LE(chart.time_from(), t0 - 3600 * 1000);
    EXPECT_GE(chart.time_to(), t0 - 3600 * 1000);
}

TEST_F(Trend, ValueAxisFollowsAStepAndLetsGoOfWhatLeftTheWindow)
{
    feed(t0, 100, tick_ms, [](int) { return 550.0; });
    const double v[] = {800.0};
    // A single sample at the new level. The axis has to hold it and the old level right away,
    // without waiting for more samples.
    chart.add_sample(t0 + 100 * tick_ms, v);
    EXPECT_GE(chart.value_to(), 800.0) << "at once";
    EXPECT_LE(chart.value_from(), 550.0);
    // After these 1000 samples the last 550 lies 1001 * 950 ms, about 951 seconds, in the past.
    // The default span has to be shorter than that for the check on the lower end to hold, so a
    // longer span needs more samples here.
    feed(t0 + 101 * tick_ms, 1000, tick_ms, [](int) { return 800.0; });
    EXPECT_GT(chart.value_from(), 550.0) << "the old level left the window";
    EXPECT_GE(chart.value_to(), 800.0);
    EXPECT_LE(chart.value_from(), 800.0);
}

// Folds the chart, starts it again with another line and language, and expects the state to stay
// while the caption changes.
TEST_F(Trend, CollapsedStateHoldsOverAStart)
{
    auto* toggle = chart.findChild<QCheckBox*>("chk_trend");
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->isChecked());
    toggle->click();
    EXPECT_TRUE(chart.collapsed());
    // isHidden and not isVisible: the chart is not shown in this test, so isVisible would be false
    // in either state.
    EXPECT_TRUE(chart.view()->isHidden());
    chart.start({{"Mesure", "t/h"}}, Language::french);
    EXPECT_TRUE(chart.collapsed());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(toggle->text(), "Tendance");
    toggle->click();
    EXPECT_FALSE(chart.collapsed());
    EXPECT_FALSE(chart.view()->isHidden());
}

TEST(TrendLines, EveryLineSwitchedOnIsPlottedAndNothingWhileFolded)
{
    ensure_gui_app();
    TrendChart chart;
    chart.start({{"Messwert", "t/h"}, {"Dichte", "g/l"}, {"Geschwindigkeit", "m/s"}}, Language::german);
    for (int i = 0; i < 50; ++i) {
        const double v[] = {500.0 + i, 850.0, 2.5};
        chart.add_sample(t0 + i * tick_ms, v);
    }
    // All 50 samples are plotted one to one here, being too few for the thinning to two points a
    // pixel column to set in.
    for (int line = 0; line < 3; ++line) EXPECT_EQ(chart.plotted_count(line), 50) << line;
    chart.select_line(1);
    EXPECT_EQ(chart.plotted_count(0), 0);
    EXPECT_EQ(chart.plotted_count(1), 50);
    EXPECT_EQ(chart.selected_line(), 1);
    EXPECT_LE(chart.value_from(), 850.0);
    EXPECT_GE(chart.value_to(), 850.0);
    // A click on the legend entry switches a line on again.
    const QList<QLegendMarker*> markers = chart.view()->chart()->legend()->markers();
    // Looked up by its label, so the test does not depend on the order of the legend's markers.
    const auto entry = std::find_if(markers.begin(), markers.end(), [](QLegendMarker* m) { return m->label() == "Messwert [t/h]"; });
    ASSERT_NE(entry, markers.end());
    // Emits the marker's signal directly, which runs the connected handler without a mouse event
    // or a visible chart.
    emit(*entry)->clicked();
    EXPECT_TRUE(chart.view()->line_visible(0));
    EXPECT_EQ(chart.plotted_count(0), 50);
    chart.set_collapsed(true);
    const double v[] = {1.0, 851.0, 2.6};
    // Taken into the ring while folded but not drawn. Unfolding has to catch up, so the plotted
    // count goes from 50 to 51 without another sample.
    chart.add_sample(t0 + 50 * tick_ms, v);
    EXPECT_EQ(chart.plotted_count(1), 50) << "nothing drawn while folded";
    chart.set_collapsed(false);
    EXPECT_EQ(chart.plotted_count(1), 51);
    EXPECT_EQ(chart.point_count(2), 51);
}

// The labels drawn on the chart: those that read as numbers (value axis)
// and the others (clock time).
struct DrawnLabels {
    std::vector<double> numbers;
    QStringList times;
};

// Reads the items of the scene rather than asking the chart for its labels. Text left behind by an
// axis the chart no longer knows about is still found this way.
DrawnLabels drawn_labels(const TrendChart& chart)
{
    DrawnLabels drawn;
    for (QGraphicsItem* item : chart.view()->scene()->items()) {
        if (!item->isVisible()) continue;
        QString text;
        // The chart's texts may be items of either class, and neither derives from the other, so
        // both casts are tried.
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) text = t->toPlainText();
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item)) text = t->text();
        if (text.isEmpty() || text.contains('[')) continue;  // empty, or a legend entry
        bool number = false;
        // Clock times such as "13:45" do not parse as a number because of the colon, and so end up
        // among the times.
        const double v = QLocale().toDouble(text, &number);
        if (number)
            drawn.numbers.push_back(v);
        else
            drawn.times << text;
    }
    return drawn;
}

// A window closed and opened again once the value has moved: what is drawn
// is the new opening's axes only, for one line and for three.
TEST(TrendReopened, DrawsOnlyTheAxesOfTheNewOpening)
{
    ensure_gui_app();
    const std::vector<std::vector<TrendChart::Line>> line_sets = {
        {{"Messwert", "t/h"}}, {{"Messwert", "t/h"}, {"Dichte", "g/l"}, {"Geschwindigkeit", "m/s"}}};
    for (const auto& lines : line_sets) {
        QWidget window;
        auto* box = new QVBoxLayout(&window);
        // Owned by the window through its parent, so it goes when the window leaves the scope at
        // the end of each round.
        auto* chart = new TrendChart(&window);
        box->addWidget(chart);
        window.resize(520, 360);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        chart->start(lines, Language::german);
        window.show();
        for (int i = 0; i < 30; ++i) {
            // Runs from 700 to 816, while the second opening stays between 480 and 484. The levels
            // lie far apart so that a value label left from the first opening falls outside the
            // new axis.
            const double v[] = {700.0 + 4 * i, 900.0, 3.0};
            chart->add_sample(now - 60000 + i * tick_ms, v);
            // Lets the chart draw after each sample, so that axis changes really put labels into
            // the scene during the first opening.
            QApplication::processEvents();
        }
        window.hide();
        QApplication::processEvents();

        chart->start(lines, Language::german);
        window.show();
        for (int i = 0; i < 5; ++i) {
            const double v[] = {480.0 + i, 910.0, 3.1};
            chart->add_sample(now + i * tick_ms, v);
            QApplication::processEvents();
        }
        EXPECT_EQ(chart->point_count(0), 5) << lines.size();
        const DrawnLabels drawn = drawn_labels(*chart);
        // Makes sure that there are labels to look at, as the loop below would accept an empty
        // list.
        EXPECT_GE(drawn.numbers.size(), 3u) << lines.size();
        for (double v : drawn.numbers) {
            // A label in the scene does not tell which line it belongs to, so it is accepted if it
            // fits the axis of at least one line.
            bool on_an_axis = false;
            for (int line = 0; line < chart->line_count(); ++line)
                on_an_axis = on_an_axis || (v >= chart->view()->value_from(line) && v <= chart->view()->value_to(line));
            EXPECT_TRUE(on_an_axis) << lines.size() << " lines: a label of the former opening: " << v;
        }
        // The chart's own list is the measure: a clock label left from the former opening would
        // make the scene hold more of them.
        EXPECT_EQ(drawn.times.size(), chart->time_labels().size()) << lines.size();
        EXPECT_GE(drawn.times.size(), 2) << "clock time below the line";
    }
}

// The density/velocity window follows three values, each with its axis.
TEST(TrendInWindow, DensityWindowFollowsMeasuredValueDensityAndVelocity)
{
    OnlineFixture f({"--firmware", "635", "--sensor-type", "6"});
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open(Language::german);
    ASSERT_NE(w, nullptr);
    TrendChart& trend = w->trend();
    ASSERT_EQ(trend.line_count(), 3);
    EXPECT_EQ(trend.view()->line_title(0), "Messwert [t/h]");
    EXPECT_EQ(trend.view()->line_title(1), "Dichte [g/l]");
    EXPECT_EQ(trend.view()->line_title(2), "Geschwindigkeit [m/s]");
    for (int k = 0; k < 3; ++k) w->tick();
    for (int line = 0; line < 3; ++line) EXPECT_EQ(trend.point_count(line), 3);

    // Calibrated density (1092/1093) and velocity (1090/1091) of the last poll.
    const std::pair<int, double> last[] = {{1, f.session.image.pair_float(92, Block::ident)},
                                           {2, f.session.image.pair_float(90, Block::ident)}};
    // The last polled value has to lie on its line's own axis, and that axis may span less than
    // half the value, for example under 425 for a density of 850. A shared axis for all lines
    // would fail this. The check needs values above zero.
    for (const auto& [line, value] : last) {
        EXPECT_LE(trend.view()->value_from(line), value) << line;
        EXPECT_GE(trend.view()->value_to(line), value) << line;
        EXPECT_LT(trend.view()->value_to(line) - trend.view()->value_from(line), value * 0.5) << line;
    }
}

TEST(TrendInWindow, OneLineForTheMultiSensorWindowNamedInTheLanguage)
{
    OnlineFixture f({"--firmware", "635", "--sensor-type", "0"});
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open(Language::english);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->trend().line_count(), 1);
    EXPECT_EQ(w->findChild<QCheckBox*>("chk_trend")->text(), "Trend");
    EXPECT_EQ(w->trend().view()->line_title(0), "Measured value [t/h]");
    EXPECT_EQ(w->findChild<QToolButton*>("cmd_trend_pause")->text(), "Pause");
    w->tick();
    EXPECT_EQ(w->trend().point_count(0), 1);
}

// Compares heights as well as the state, because the window has to shrink with the folded trend
// and must not open at full height again.
TEST(TrendInWindow, CollapsedTrendStaysCollapsedWhenTheWindowOpensAgain)
{
    OnlineFixture f({"--firmware", "635", "--sensor-type", "0"});
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open();
    ASSERT_NE(w, nullptr);
    const int open_height = w->height();
    w->findChild<QCheckBox*>("chk_trend")->click();
    EXPECT_TRUE(w->trend().collapsed());
    EXPECT_LT(w->height(), open_height - 100) << "the window gives the trend's room back";
    w->close();

    // The fixture returns the same window object, so the pointer stays usable after the close and
    // the folded state is that of the same chart.
    ASSERT_EQ(f.open(), w);
    EXPECT_TRUE(w->trend().collapsed());
    EXPECT_TRUE(w->trend().view()->isHidden());
    EXPECT_LT(w->height(), open_height - 100);
    w->tick();
    EXPECT_EQ(w->trend().point_count(0), 1) << "fed while collapsed";
}

}  // namespace
}  // namespace gnx::test
