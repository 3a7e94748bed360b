// The trend below the online windows' panels: fifteen minutes of samples in
// a bounded ring, a time axis that moves on by whole minutes, value axes
// that change only when a value leaves them or the extremes have gone, one
// line shown at a time, and a collapsed state that holds while the program
// runs. Fed by the windows' polls.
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
#include <QLocale>
#include <cmath>

#include "online/trend_chart.h"
#include "support/online_fixture.h"

namespace gnx::test {
namespace {

using gui::TrendChart;

// As a constant expression it lets the quotients in the ring cases below initialise int fields
// inside braces, where a run-time qint64 would be a narrowing error. Fifteen minutes hold 900000 /
// 950 = 947 whole steps, so at most 948 samples.
constexpr qint64 tick_ms = 950;
// Local time, like the clock time on the axis, so the expected labels hold in any time zone. The
// ten seconds past 13:45 matter: they put that label too close to the right edge to be shown.
const qint64 t0 = QDateTime(QDate(2024, 1, 31), QTime(13, 45, 10)).toMSecsSinceEpoch();

// Members are built in the order they are declared, so a holder placed before a widget brings the
// application up first. Qt cannot build a widget without it.
struct AppFirstHolder {
    AppFirstHolder() { ensure_gui_app(); }
};

class Trend : public ::testing::Test {
protected:
    // Must stay above chart, see AppFirstHolder.
    AppFirstHolder app;
    TrendChart chart;
    void SetUp() override { chart.start({{"Messwert", "t/h"}}, Language::german); }
    // Sample i is stamped from + i * every, so the last one lies at from + (samples - 1) * every
    // and a following feed has to begin one step later. The value is a plain function pointer:
    // only lambdas without captures fit.
    void feed(qint64 from, int samples, qint64 every, double (*value)(int))
    {
        for (int i = 0; i < samples; ++i) {
            const double v[] = {value(i)};
            chart.add_sample(from + i * every, v);
        }
    }
};

// Both bounds are inclusive. Equal bounds demand an exact count.
struct RingCase {
    const char* what;
    int samples;
    qint64 every_ms;
    int at_least;
    int at_most;
};

// Found by GoogleTest through the argument's namespace, so a failing case is reported by its name
// and not as raw bytes.
void PrintTo(const RingCase& c, std::ostream* os) { *os << c.what; }

class TrendRing : public ::testing::TestWithParam<RingCase> {};

TEST_P(TrendRing, KeepsTheLastFifteenMinutesAtMostAThousandPoints)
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
        // Checked after each sample and not just at the end, so a ring that overshoots for a
        // moment and trims later fails as well.
        ASSERT_LE(chart.point_count(0), TrendChart::max_points);
        ASSERT_LE(chart.plotted_count(0), TrendChart::max_points);
    }
    EXPECT_GE(chart.point_count(0), c.at_least);
    EXPECT_LE(chart.point_count(0), c.at_most);
    // The span is full from the start: five ticks cover only 3.8 seconds, yet the axis is still
    // fifteen minutes wide.
    EXPECT_EQ(chart.time_to() - chart.time_from(), TrendChart::span_ms);
    EXPECT_EQ(chart.time_to(), last) << "the newest sample stands at the right edge";
}

// With ticks, time is the limit: 1900 of them last about 30 minutes, and between 840000 / 950 =
// 884 and 947 + 1 = 948 points may remain. At 100 ms, 4000 samples last under seven minutes, so
// none is too old and only the cap on points can drop them. The two days come to 181894 ticks.
INSTANTIATE_TEST_SUITE_P(
    Rates, TrendRing,
    ::testing::Values(RingCase{"a few ticks", 5, tick_ms, 5, 5},
                      RingCase{"half an hour of ticks", 1900, tick_ms, 14 * 60 * 1000 / tick_ms, 15 * 60 * 1000 / tick_ms + 1},
                      RingCase{"samples faster than the ticks", 4000, 100, TrendChart::max_points, TrendChart::max_points},
                      RingCase{"two days of ticks, over two midnights", 48 * 3600 * 1000 / tick_ms, tick_ms,
                               14 * 60 * 1000 / tick_ms, 15 * 60 * 1000 / tick_ms + 1}));

// The time axis ends at the newest sample and shows clock time at every
// fifth minute of the fifteen before it.
TEST_F(Trend, TimeAxisEndsNowWithClockTimeEveryFiveMinutes)
{
    // The labels expected once samples have been fed up to the moment at.
    struct Seen {
        qint64 at;
        QStringList labels;
    };
    // At 13:45:10 the axis begins at 13:30:10, so 13:30 is outside and 13:45, ten seconds from the
    // right edge, is left out. Two minutes later 13:45 has room and appears. At 13:50:10 the axis
    // begins at 13:35:10 and 13:35 has gone.
    const qint64 minute = 60 * 1000;
    // A label closer than a minute to an edge would be cut in half.
    const Seen seen[] = {{t0, {"13:35", "13:40"}},                             // 13:45:10
                         {t0 + 2 * minute, {"13:35", "13:40", "13:45"}},       // 13:47:10
                         {t0 + 5 * minute, {"13:40", "13:45"}},                // 13:50:10
                         {t0 + 7 * minute, {"13:40", "13:45", "13:50"}},       // 13:52:10
                         {t0 + 10 * minute + 30 * 1000, {"13:45", "13:50"}}};  // 13:55:40
    // Runs on from one row to the next, as one unbroken series of samples. The rows must therefore
    // be in rising order of time.
    qint64 at = t0;
    for (const Seen& s : seen) {
        for (; at <= s.at; at += tick_ms) {
            const double v[] = {1.0};
            chart.add_sample(at, v);
            ASSERT_EQ(chart.time_to(), at);
            ASSERT_EQ(chart.time_from(), at - TrendChart::span_ms);
        }
        // The loop has already moved at one tick past the sample fed last.
        const qint64 newest = at - tick_ms;
        EXPECT_EQ(chart.time_labels(), s.labels) << QDateTime::fromMSecsSinceEpoch(newest).toString().toStdString();
    }
}

TEST_F(Trend, ValueAxisHoldsWhileTheValueStaysInsideIt)
{
    // A swing between 548 and 552 that repeats about every nine samples. The 900 samples last a
    // little over 14 minutes, so nothing leaves the window and the axis has no reason to let go of
    // an extreme.
    feed(t0, 900, tick_ms, [](int i) { return 550.0 + 2.0 * std::sin(i * 0.7); });
    // Leaves room for finding the range at the beginning, but not for an axis that follows the
    // swing.
    EXPECT_LE(chart.value_range_changes(), 2);
    EXPECT_LE(chart.value_from(), 548.0);
    EXPECT_GE(chart.value_to(), 552.0);
    EXPECT_LT(chart.value_to() - chart.value_from(), 60.0) << "a settled value is seen closely";
}

TEST_F(Trend, ClockSetBackStartsAfresh)
{
    feed(t0, 10, tick_ms, [](int) { return 1.0; });
    const double v[] = {2.0};
    // One hour before the first sample. Kept points would then lie in the future of the newest
    // one, so the ten are dropped and the count is 1, not 11.
    chart.add_sample(t0 - 3600 * 1000, v);
    EXPECT_EQ(chart.point_count(0), 1);
    EXPECT_LE(chart.time_from(), t0 - 3600 * 1000);
    EXPECT_GE(chart.time_to(), t0 - 3600 * 1000);
}

TEST_F(Trend, ValueAxisFollowsAStepAndLetsGoOfWhatLeftTheWindow)
{
    feed(t0, 100, tick_ms, [](int) { return 550.0; });
    const double v[] = {800.0};
    chart.add_sample(t0 + 100 * tick_ms, v);
    EXPECT_GE(chart.value_to(), 800.0) << "at once";
    EXPECT_LE(chart.value_from(), 550.0);
    // Goes on one tick after the step. A thousand ticks last 950 seconds, more than the window's
    // 900, so the last 550 is out of it at the end and the lower bound may rise.
    feed(t0 + 101 * tick_ms, 1000, tick_ms, [](int) { return 800.0; });
    EXPECT_GT(chart.value_from(), 550.0) << "the old level left the window";
    EXPECT_GE(chart.value_to(), 800.0);
    EXPECT_LE(chart.value_from(), 800.0);
}

TEST_F(Trend, CollapsedStateHoldsOverAStart)
{
    auto* toggle = chart.findChild<QCheckBox*>("chk_trend");
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->isChecked());
    // A click goes the way of the user's own, through the box's signals, where setting the state
    // on the chart would leave that connection untested.
    toggle->click();
    EXPECT_TRUE(chart.collapsed());
    // The chart itself is never shown in this test, so isVisible() would be false in either state.
    // isHidden() tells whether the view was hidden on its own account.
    EXPECT_TRUE(chart.view()->isHidden());
    // A second start stands for the window being opened again: the texts change with the language,
    // the collapsed state does not.
    chart.start({{"Mesure", "t/h"}}, Language::french);
    EXPECT_TRUE(chart.collapsed());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(toggle->text(), "Tendance (15 min)");
    toggle->click();
    EXPECT_FALSE(chart.collapsed());
    EXPECT_FALSE(chart.view()->isHidden());
}

TEST(TrendLines, OnlyTheLineShownIsPlotted)
{
    ensure_gui_app();
    TrendChart chart;
    chart.start({{"Messwert", "t/h"}, {"Dichte", "g/l"}, {"Geschwindigkeit", "m/s"}}, Language::german);
    // Values come in the order of the lines given to start. Each line keeps its own points,
    // whether it is shown or not.
    for (int i = 0; i < 50; ++i) {
        const double v[] = {500.0 + i, 850.0, 2.5};
        chart.add_sample(t0 + i * tick_ms, v);
    }
    EXPECT_EQ(chart.plotted_count(0), 50);
    EXPECT_EQ(chart.plotted_count(1), 0);
    EXPECT_EQ(chart.point_count(1), 50);
    // The points kept for the hidden line are plotted at once, and the value axis moves from the
    // 500s to around 850.
    chart.select_line(1);
    EXPECT_EQ(chart.plotted_count(0), 0);
    EXPECT_EQ(chart.plotted_count(1), 50);
    EXPECT_LE(chart.value_from(), 850.0);
    EXPECT_GE(chart.value_to(), 850.0);
    chart.set_collapsed(true);
    const double v[] = {1.0, 851.0, 2.6};
    // Folding stops the plotting but not the collecting: this sample goes into the rings, and
    // unfolding brings all 51 points back.
    chart.add_sample(t0 + 50 * tick_ms, v);
    EXPECT_EQ(chart.plotted_count(1), 0) << "nothing plotted while folded";
    chart.set_collapsed(false);
    EXPECT_EQ(chart.plotted_count(1), 51);
    EXPECT_EQ(chart.point_count(0), 51);
}

// The labels drawn on the chart: those that read as numbers (value axis)
// and the others (clock time).
struct DrawnLabels {
    std::vector<double> numbers;
    QStringList times;
};

// Reads what the scene really holds and not what the chart reports about itself, so items left
// over from an earlier axis are found. Any other visible text would land among the times and upset
// their count.
DrawnLabels drawn_labels(const TrendChart& chart)
{
    DrawnLabels drawn;
    for (QGraphicsItem* item : chart.view()->scene()->items()) {
        if (!item->isVisible()) continue;
        QString text;
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) text = t->toPlainText();
        // Labels may be either of two item classes that share no text function, hence the two
        // casts.
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item)) text = t->text();
        if (text.isEmpty()) continue;
        bool number = false;
        // Clock time such as 13:40 fails to convert because of the colon, which is what tells the
        // two kinds apart.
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
        // Owned by the window through its parent, so each set of lines begins with a fresh chart.
        auto* chart = new TrendChart(&window);
        box->addWidget(chart);
        window.resize(520, 360);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        chart->start(lines, Language::german);
        window.show();
        for (int i = 0; i < 30; ++i) {
            const double v[] = {700.0 + 4 * i, 900.0, 3.0};
            // The first opening ends about 32 seconds before now and the second begins at now.
            // Time only moves forward, so the fresh start for a clock set back cannot be what
            // clears the old points.
            chart->add_sample(now - 60000 + i * tick_ms, v);
            // Lets layout and painting happen between samples, as they would between polls, so
            // that the labels of each axis state really come into being.
            QApplication::processEvents();
        }
        window.hide();
        QApplication::processEvents();

        chart->start(lines, Language::german);
        window.show();
        for (int i = 0; i < 5; ++i) {
            // Well below the 700 to 816 of the first opening, so a label left from then falls
            // outside the new range. The same three values are fed to the single line too, where
            // only the first has a line.
            const double v[] = {480.0 + i, 910.0, 3.1};
            chart->add_sample(now + i * tick_ms, v);
            QApplication::processEvents();
        }
        // A start that kept the old points would give 35.
        EXPECT_EQ(chart->point_count(0), 5) << lines.size();
        const DrawnLabels drawn = drawn_labels(*chart);
        EXPECT_GE(drawn.numbers.size(), 3u) << lines.size();
        for (double v : drawn.numbers) {
            EXPECT_GE(v, chart->value_from()) << lines.size() << " lines: a label of the former opening";
            EXPECT_LE(v, chart->value_to()) << lines.size() << " lines: a label of the former opening";
        }
        EXPECT_EQ(drawn.times.size(), chart->time_labels().size()) << lines.size();
        EXPECT_GE(drawn.times.size(), 2) << "clock time below the line";
    }
}

// The density/velocity window follows three values, one shown at a time.
TEST(TrendInWindow, DensityWindowFollowsMeasuredValueDensityAndVelocity)
{
    OnlineFixture f({"--firmware", "635", "--sensor-type", "6"});
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open(Language::german);
    ASSERT_NE(w, nullptr);
    TrendChart& trend = w->trend();
    ASSERT_EQ(trend.line_count(), 3);
    auto* chooser = w->findChild<QComboBox*>("cmb_trend");
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(chooser->isHidden());
    ASSERT_EQ(chooser->count(), 3);
    EXPECT_EQ(chooser->itemText(0), "Messwert [t/h]");
    EXPECT_EQ(chooser->itemText(1), "Dichte [g/l]");
    EXPECT_EQ(chooser->itemText(2), "Geschwindigkeit [m/s]");
    // Each poll adds one sample to every line, shown or not.
    for (int k = 0; k < 3; ++k) w->tick();
    for (int line = 0; line < 3; ++line) EXPECT_EQ(trend.point_count(line), 3);

    // Calibrated density (1092/1093) and velocity (1090/1091) of the last poll.
    const std::pair<int, double> last[] = {{1, f.session.image.pair_float(92, Block::ident)},
                                           {2, f.session.image.pair_float(90, Block::ident)}};
    for (const auto& [line, value] : last) {
        chooser->setCurrentIndex(line);
        // setCurrentIndex() does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit chooser->activated(line);
        EXPECT_EQ(trend.selected_line(), line);
        EXPECT_LE(trend.value_from(), value) << line;
        EXPECT_GE(trend.value_to(), value) << line;
        // Rules out an axis that begins at zero: it would be at least as wide as the value itself.
        EXPECT_LT(trend.value_to() - trend.value_from(), value * 0.5) << line;
    }
}

TEST(TrendInWindow, OneLineForTheMultiSensorWindowNamedInTheLanguage)
{
    OnlineFixture f({"--firmware", "635", "--sensor-type", "0"});
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open(Language::english);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->trend().line_count(), 1);
    // With a single line there is nothing to choose; a label names it in place of the box.
    EXPECT_TRUE(w->findChild<QComboBox*>("cmb_trend")->isHidden());
    EXPECT_EQ(w->findChild<QCheckBox*>("chk_trend")->text(), "Trend (15 min)");
    EXPECT_EQ(w->findChild<QLabel*>("lbl_trend")->text(), "Measured value [t/h]");
    w->tick();
    EXPECT_EQ(w->trend().point_count(0), 1);
}

TEST(TrendInWindow, CollapsedTrendStaysCollapsedWhenTheWindowOpensAgain)
{
    OnlineFixture f({"--firmware", "635", "--sensor-type", "0"});
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open();
    ASSERT_NE(w, nullptr);
    // Taken before folding, as the measure for both height checks below.
    const int open_height = w->height();
    w->findChild<QCheckBox*>("chk_trend")->click();
    EXPECT_TRUE(w->trend().collapsed());
    EXPECT_LT(w->height(), open_height - 100) << "the window gives the trend's room back";
    w->close();

    // Opening again gives the same window object, and its height must still be the folded one.
    ASSERT_EQ(f.open(), w);
    EXPECT_TRUE(w->trend().collapsed());
    EXPECT_TRUE(w->trend().view()->isHidden());
    EXPECT_LT(w->height(), open_height - 100);
    w->tick();
    EXPECT_EQ(w->trend().point_count(0), 1) << "fed while collapsed";
}

}  // namespace
}  // namespace gnx::test
