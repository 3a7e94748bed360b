/*
 * Holds the points of each line in segments, decides which span of time the axis shows and has the
 * lines drawn anew when either changes. Points come in through append() or add_segment() and
 * trim() keeps them within the limit; data_range() and home_range() derive the range to show from
 * them, and set_time_range() bounds it and redraws. set_lines() has to come first, because an
 * index without a line is ignored or answered with an empty value. While following, append() moves
 * the range itself; after add_segment() the caller has to ask for the range or a redraw.
 */
#include "common/scope_chart_view.h"

#include <QBrush>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "common/scope_chart_times.h"

namespace gnx::gui {
using namespace scope_chart_times;
namespace {

// The lines' colours, one after another; a value axis takes its line's.
const QColor line_colours[] = {QColor(0x1f, 0x5f, 0xbf), QColor(0xc0, 0x39, 0x2b), QColor(0x27, 0x8f, 0x3f),
                               QColor(0x8e, 0x44, 0xad), QColor(0xd3, 0x7a, 0x00), QColor(0x16, 0xa0, 0x85),
                               QColor(0x7f, 0x4f, 0x1f), QColor(0x55, 0x55, 0x55)};

// The colours repeat after the eighth: index 8 gives 8 % 8 = 0, the first colour again. The index
// must not be negative.
QColor colour_of(int line) { return line_colours[static_cast<std::size_t>(line) % std::size(line_colours)]; }

// Points a following line adds to its drawn series before it is reduced anew.
constexpr int points_between_reductions = 16;
// Both bounds are applied by set_time_range() and zoom(). home_range() uses the lower one too, so
// that data of a single point still gets an axis with a width.
constexpr qint64 shortest_range = 2 * second;
constexpr qint64 longest_range = 400 * day;

}  // namespace

// The view is made with its chart: a view made without one makes a chart of
// its own, which setChart() would then leave behind.
ScopeChartView::ScopeChartView(QWidget* parent) : QChartView(new QChart, parent)
{
    chart_ = chart();
    chart_->setBackgroundRoundness(0);
    chart_->setMargins(QMargins(2, 2, 2, 2));
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    chart_->setLocalizeNumbers(true);
    chart_->legend()->setAlignment(Qt::AlignTop);
    time_axis_ = new QCategoryAxis;
    time_axis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    time_axis_->setGridLineVisible(true);
    chart_->addAxis(time_axis_, Qt::AlignBottom);
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    setRubberBand(QChartView::NoRubberBand);

    // The cursor's items are children of the chart and end with it. Their Z values put the box
    // above the line and the label above both; the label is a child of the box, so it moves and
    // hides with it.
    cursor_line_ = new QGraphicsLineItem(chart_);
    cursor_line_->setPen(QPen(QColor(0, 0, 0, 150), 1, Qt::DashLine));
    cursor_line_->setZValue(20);
    cursor_box_ = new QGraphicsRectItem(chart_);
    cursor_box_->setBrush(QColor(255, 255, 255, 225));
    cursor_box_->setPen(QPen(QColor(0, 0, 0, 90)));
    cursor_box_->setZValue(21);
    cursor_label_ = new QGraphicsSimpleTextItem(cursor_box_);
    cursor_label_->setZValue(22);
    hide_cursor();
    lay_time_axis();
}

ScopeChartView::~ScopeChartView() = default;

// removeSeries() and removeAxis() hand the ownership back to the caller, hence each delete after
// them. The series go before the axis they are attached to.
void ScopeChartView::clear_lines()
{
    for (LineState& line : lines_) {
        for (QLineSeries* series : line.series) {
            chart_->removeSeries(series);
            delete series;
        }
        chart_->removeAxis(line.axis);
        delete line.axis;
    }
    lines_.clear();
}

// The line's axis must already be on the chart, as set_lines() sees to.
QLineSeries* ScopeChartView::new_series(LineState& line, int index)
{
    auto* series = new QLineSeries;
    series->setName(line_title(index));
    series->setPen(QPen(colour_of(index), 1.5));
    // A series can be attached to axes only once it belongs to the chart, so addSeries() comes
    // before both attachAxis() calls.
    chart_->addSeries(series);
    series->attachAxis(time_axis_);
    series->attachAxis(line.axis);
    line.series.push_back(series);
    series->setVisible(line.visible);
    // Adding the series made a new legend entry, which is hidden here if it belongs to a further
    // segment.
    hook_legend();
    return series;
}

// One legend entry per line (its first series), which switches the line
// off and on; the entries of its further segments are hidden.
void ScopeChartView::hook_legend()
{
    // Runs over all entries each time, as it is called after every new series and every switch of
    // visibility. An entry is matched to its line by its series.
    for (QLegendMarker* marker : chart_->legend()->markers()) {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const auto& series = lines_[i].series;
            if (std::find(series.begin(), series.end(), marker->series()) == series.end()) continue;
            const bool first = marker->series() == series.front();
            marker->setVisible(first);
            // The property keeps an entry from being connected twice: two connections would switch
            // the line off and on again with one click.
            if (first && !marker->property("gnx_hooked").toBool()) {
                marker->setProperty("gnx_hooked", true);
                const int index = static_cast<int>(i);
                connect(marker, &QLegendMarker::clicked, this, [this, index] { set_line_visible(index, !line_visible(index)); });
            }
        }
    }
}

// The same number of lines keeps its series and axes and starts them empty:
// an axis taken off the chart and replaced leaves its old labels drawn under
// the new ones until the chart is laid out anew.
void ScopeChartView::set_lines(const std::vector<Line>& lines)
{
    // Only the number of lines is compared; new names and units alone go through the other branch,
    // which renames the series.
    if (lines.size() != lines_.size()) {
        clear_lines();
        lines_.resize(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            LineState& line = lines_[i];
            line.line = lines[i];
            line.axis = new QValueAxis;
            line.axis->setTickType(QValueAxis::TicksDynamic);
            line.axis->setLinePenColor(colour_of(static_cast<int>(i)));
            line.axis->setLabelsColor(colour_of(static_cast<int>(i)));
            line.axis->setGridLineVisible(i == 0);  // one grid, not one per axis
            chart_->addAxis(line.axis, i % 2 == 0 ? Qt::AlignLeft : Qt::AlignRight);
            new_series(line, static_cast<int>(i));
        }
    } else {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            LineState& line = lines_[i];
            // Stored before the renaming below, since line_title() reads name and unit from here.
            line.line = lines[i];
            line.segments.clear();
            line.count = 0;
            line.open = false;
            for (QLineSeries* series : line.series) {
                series->clear();
                series->setName(line_title(static_cast<int>(i)));
            }
            // A line the user had switched off comes back, and line_visibility_changed() is
            // emitted for it; for a visible line the call returns at once.
            set_line_visible(static_cast<int>(i), true);
            line.axis->setRange(0, 1);
        }
    }
    chart_->setLocale(QLocale());
    hide_cursor();
    redraw();
}

QString ScopeChartView::line_title(int index) const
{
    if (index < 0 || index >= line_count()) return {};
    const Line& line = lines_[static_cast<std::size_t>(index)].line;
    return line.unit.isEmpty() ? line.name : line.name + " [" + line.unit + "]";
}

// A value that is not finite is dropped without ending the segment, so the points before and after
// it are joined; a gap needs end_segment().
void ScopeChartView::append(int index, qint64 ms, double value)
{
    if (index < 0 || index >= line_count() || !std::isfinite(value)) return;
    LineState& line = lines_[static_cast<std::size_t>(index)];
    const bool same_segment = line.open && !line.segments.empty();
    if (!same_segment) line.segments.emplace_back();
    line.open = true;
    const QPointF point(static_cast<qreal>(ms), value);
    line.segments.back().push_back(point);
    ++line.count;
    // Counted before trim(): if it drops a whole segment, the counts differ below and the lines
    // are reduced anew.
    const std::size_t segments = line.segments.size();
    trim(line);
    if (!following_) return;
    // Following: while the time axis has moved by less than a pixel column
    // since the lines were reduced, and the value stays inside its axis, the
    // point is only added to its drawn series (at most a few); the whole
    // reduction waits for the next column.
    const auto [from, to] = home_range();
    // Time per pixel column: ten minutes on a plot 600 pixels wide give 600000 / 600 = 1000 ms.
    // The lower limit of 50 keeps the divisor sound while the plot has no width yet.
    const double column_ms = static_cast<double>(to - from) / std::max(50.0, chart_->plotArea().width());
    const bool cheap = drawing_ && same_segment && segments == line.segments.size() && line.tail != nullptr &&
                       std::abs(static_cast<double>(from - drawn_from_)) < column_ms &&
                       std::abs(static_cast<double>(to - drawn_to_)) < column_ms && value >= line.axis->min() &&
                       value <= line.axis->max() && to - from == drawn_to_ - drawn_from_ &&
                       line.added < points_between_reductions;
    if (!cheap) {
        set_time_range(from, to);
        return;
    }
    line.tail->append(point);
    ++line.drawn;
    ++line.added;
    // drawn_from_ and drawn_to_ stay as they are here, so the small steps add up against them
    // until a whole column is reached and the full path is taken.
    if (from != from_ || to != to_) {
        from_ = from;
        to_ = to;
        lay_time_axis();
    }
}

void ScopeChartView::clear_points()
{
    for (LineState& line : lines_) {
        line.segments.clear();
        line.count = 0;
        line.open = false;
    }
    redraw();
}

// Only closes the segment; the next append() opens the new one. Calling it twice therefore leaves
// no empty segment behind.
void ScopeChartView::end_segment(int index)
{
    if (index >= 0 && index < line_count()) lines_[static_cast<std::size_t>(index)].open = false;
}

// Does not redraw, so many segments can be added before one redraw. An empty one is refused
// because data_range() takes the first and last point of a segment unchecked. The next append()
// starts a segment of its own.
void ScopeChartView::add_segment(int index, std::vector<QPointF> points)
{
    if (index < 0 || index >= line_count() || points.empty()) return;
    LineState& line = lines_[static_cast<std::size_t>(index)];
    // The size is read before the points are moved away.
    line.count += points.size();
    line.segments.push_back(std::move(points));
    line.open = false;
    trim(line);
}

// The oldest points go when the line holds more than the limit.
void ScopeChartView::trim(LineState& line)
{
    if (point_limit_ == 0) return;
    while (line.count > point_limit_ && !line.segments.empty()) {
        std::vector<QPointF>& first = line.segments.front();
        const std::size_t excess = line.count - point_limit_;
        if (first.size() <= excess) {
            line.count -= first.size();
            line.segments.pop_front();
            if (line.segments.empty()) line.open = false;
        } else {
            // Dropping from the front in batches keeps the cost per point small.
            const std::size_t batch = std::min(first.size() - 1, std::max(excess, point_limit_ / 64 + 1));
            first.erase(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(batch));
            line.count -= batch;
        }
    }
}

std::size_t ScopeChartView::point_count(int index) const
{
    return index >= 0 && index < line_count() ? lines_[static_cast<std::size_t>(index)].count : 0;
}

std::vector<QPointF> ScopeChartView::points(int index) const
{
    std::vector<QPointF> all;
    if (index < 0 || index >= line_count()) return all;
    for (const auto& segment : lines_[static_cast<std::size_t>(index)].segments) all.insert(all.end(), segment.begin(), segment.end());
    return all;
}

// Looks only at the first and last point of each line, which is enough because the points are
// added in rising time. Hidden lines count too; without points there is no range.
std::optional<std::pair<qint64, qint64>> ScopeChartView::data_range() const
{
    std::optional<std::pair<qint64, qint64>> range;
    for (const LineState& line : lines_) {
        if (line.segments.empty()) continue;
        const auto from = static_cast<qint64>(line.segments.front().front().x());
        const auto to = static_cast<qint64>(line.segments.back().back().x());
        if (!range) range = std::make_pair(from, to);
        range->first = std::min(range->first, from);
        range->second = std::max(range->second, to);
    }
    return range;
}

// A negative span counts as 0, all of the data. The home range is shown at once, whether following
// or not.
void ScopeChartView::set_span(qint64 span_ms)
{
    span_ms_ = std::max<qint64>(0, span_ms);
    home();
}

void ScopeChartView::set_following(bool following)
{
    // Setting the same state again does nothing and emits nothing, so a slot that passes the state
    // back does not go round in circles.
    if (following_ == following) return;
    following_ = following;
    if (following_) home();
    emit following_changed(following_);
}

// The last span of the data, from where the data starts: a span not yet
// filled shows the data from its start over the whole span.
void ScopeChartView::home()
{
    const auto [from, to] = home_range();
    set_time_range(from, to);
}

// With a span of 60000, data from 0 to 90000 gives 30000 to 90000, and data from 0 to 20000 gives
// 0 to 60000, the rest still blank. Without data the start stays where it is and the width is at
// least a minute.
std::pair<qint64, qint64> ScopeChartView::home_range() const
{
    const auto range = data_range();
    if (!range) return {from_, from_ + std::max(span_ms_, minute)};
    if (span_ms_ > 0) {
        const qint64 from = std::max(range->first, range->second - span_ms_);
        return {from, from + span_ms_};
    }
    return {range->first, std::max(range->second, range->first + shortest_range)};
}

// A range that is too short grows around its middle: 1000 to 1400 becomes 200 to 2200. A reversed
// one is treated likewise, its width being negative. One that is too long keeps its start and
// loses its end.
void ScopeChartView::set_time_range(qint64 from, qint64 to)
{
    if (to - from < shortest_range) {
        const qint64 middle = from + (to - from) / 2;
        from = middle - shortest_range / 2;
        to = from + shortest_range;
    }
    if (to - from > longest_range) to = from + longest_range;
    from_ = from;
    to_ = to;
    redraw();
}

// The anchor keeps its relative place on the axis. In 0 to 60000 with anchor 15000 and factor 0.5,
// at is 0.25 and the new width 30000, so the range becomes 7500 to 37500 and 15000 is again a
// quarter in. The width is bounded before the start is computed; bounding it only in
// set_time_range() would shift the anchor.
void ScopeChartView::zoom(double factor, qint64 anchor)
{
    const double width = static_cast<double>(to_ - from_);
    const double at = std::clamp((static_cast<double>(anchor - from_)) / width, 0.0, 1.0);
    const double new_width = std::clamp(width * factor, static_cast<double>(shortest_range), static_cast<double>(longest_range));
    const auto from = static_cast<qint64>(std::llround(static_cast<double>(anchor) - at * new_width));
    set_time_range(from, from + static_cast<qint64>(std::llround(new_width)));
}

// Leaves following as it is; while that is on, the next append() goes back to the home range.
void ScopeChartView::pan(qint64 by_ms) { set_time_range(from_ + by_ms, to_ + by_ms); }

void ScopeChartView::set_line_visible(int index, bool visible)
{
    if (index < 0 || index >= line_count()) return;
    LineState& line = lines_[static_cast<std::size_t>(index)];
    if (line.visible == visible) return;
    line.visible = visible;
    // Qt Charts hides the legend entry together with its series, so hook_legend() has to run after
    // this to show it again.
    for (QLineSeries* series : line.series) series->setVisible(visible);
    line.axis->setVisible(visible);
    // The legend keeps the entry of a hidden line, greyed, to switch it on again.
    hook_legend();
    // front() relies on each line having at least one series, which set_lines() creates.
    for (QLegendMarker* marker : chart_->legend()->markers(line.series.front())) {
        QBrush brush = marker->labelBrush();
        QColor colour = brush.color();
        colour.setAlphaF(visible ? 1.0 : 0.4);
        brush.setColor(colour);
        marker->setLabelBrush(brush);
    }
    redraw();
    // The cursor reads only shown lines, so it is placed again for the changed set.
    if (cursor_ms_) place_cursor(*cursor_ms_);
    emit line_visibility_changed(index, visible);
}

bool ScopeChartView::line_visible(int index) const
{
    return index >= 0 && index < line_count() && lines_[static_cast<std::size_t>(index)].visible;
}

double ScopeChartView::value_from(int index) const
{
    return index >= 0 && index < line_count() ? lines_[static_cast<std::size_t>(index)].axis->min() : 0.0;
}

double ScopeChartView::value_to(int index) const
{
    return index >= 0 && index < line_count() ? lines_[static_cast<std::size_t>(index)].axis->max() : 0.0;
}

int ScopeChartView::drawn_count(int index) const
{
    return index >= 0 && index < line_count() ? lines_[static_cast<std::size_t>(index)].drawn : 0;
}

// Points are still taken in while drawing is off, but append() then avoids adding them to a drawn
// series; the redraw on switching on catches up.
void ScopeChartView::set_drawing(bool drawing)
{
    drawing_ = drawing;
    if (drawing_) redraw();
}

}  // namespace gnx::gui
