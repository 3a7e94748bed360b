// The scope chart's cursor and mouse: the cursor that follows the pointer
// and reads the nearest point of each shown line, the wheel's zoom around
// the pointer, the drag's pan and the double click's home range.
#include "common/scope_chart_view.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLocale>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "common/scope_chart_times.h"

namespace gnx::gui {
using namespace scope_chart_times;

// Works by proportion across the plot: with an axis from 0 to 10000 ms and a plot 500 pixels wide,
// a pointer 125 pixels from its left edge gives 2500. The result is not clamped, so a position
// outside the plot gives a time outside the axis; a plot without width gives from_.
qint64 ScopeChartView::time_at(const QPointF& view_pos) const
{
    const QPointF at = chart_->mapFromScene(mapToScene(view_pos.toPoint()));
    const QRectF plot = chart_->plotArea();
    const double fraction = plot.width() > 0 ? (at.x() - plot.left()) / plot.width() : 0.0;
    return from_ + static_cast<qint64>(std::llround(fraction * static_cast<double>(to_ - from_)));
}

// Readings have no distance limit: a line with a gap at ms, or with points only beyond the axis,
// still gives its nearest one, which is why each row shows the reading's own time.
std::vector<ScopeChartView::Reading> ScopeChartView::cursor_at(qint64 ms)
{
    std::vector<Reading> readings;
    const double x = static_cast<double>(ms);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const LineState& line = lines_[i];
        if (!line.visible) continue;
        std::optional<QPointF> best;
        for (const std::vector<QPointF>& segment : line.segments) {
            // The binary search needs each segment sorted by time. It finds the first point at or
            // after x, so only that one and its predecessor can be nearest; segment.end() stands
            // for a missing neighbour. At equal distance the first one tried stays.
            auto it = std::lower_bound(segment.begin(), segment.end(), x, [](const QPointF& p, double v) { return p.x() < v; });
            for (auto candidate : {it, it == segment.begin() ? segment.end() : it - 1}) {
                if (candidate == segment.end()) continue;
                if (!best || std::abs(candidate->x() - x) < std::abs(best->x() - x)) best = *candidate;
            }
        }
        if (best) readings.push_back({static_cast<int>(i), static_cast<qint64>(best->x()), best->y()});
    }
    // Set before place_cursor, which clears the time and text again when ms lies outside the axis;
    // the readings are returned even then.
    cursor_ms_ = ms;
    const QLocale locale;
    QStringList rows;
    rows << time_text(ms, to_ - from_ > day);
    for (const Reading& r : readings) {
        const QString unit = lines_[static_cast<std::size_t>(r.line)].line.unit;
        rows << QStringLiteral("%1: %2%3  (%4)")
                    .arg(lines_[static_cast<std::size_t>(r.line)].line.name, locale.toString(r.value, 'g', 7),
                         unit.isEmpty() ? QString() : " " + unit, time_text(r.time, false));
    }
    cursor_text_ = rows.join('\n');
    place_cursor(ms);
    return readings;
}

// Shows cursor_text_ as it stands, so cursor_at must have filled it before.
void ScopeChartView::place_cursor(qint64 ms)
{
    const QRectF plot = chart_->plotArea();
    if (ms < from_ || ms > to_ || plot.width() <= 0) {
        hide_cursor();
        return;
    }
    const double x = plot.left() + plot.width() * static_cast<double>(ms - from_) / static_cast<double>(to_ - from_);
    cursor_line_->setLine(x, plot.top(), x, plot.bottom());
    cursor_line_->show();
    cursor_label_->setText(cursor_text_);
    const QRectF text = cursor_label_->boundingRect();
    // The box stands beside the cursor, on the side with room.
    const double left = x + 8 + text.width() + 8 < plot.right() ? x + 8 : x - 8 - text.width() - 8;
    cursor_box_->setRect(0, 0, text.width() + 8, text.height() + 6);
    cursor_box_->setPos(left, plot.top() + 4);
    cursor_label_->setPos(4, 3);
    cursor_box_->show();
}

void ScopeChartView::hide_cursor()
{
    cursor_ms_.reset();
    cursor_text_.clear();
    cursor_line_->hide();
    cursor_box_->hide();
}

void ScopeChartView::user_moved() { set_following(false); }

void ScopeChartView::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 units for a usual wheel notch. Two notches forward pass 0.64 to zoom, one
    // back passes 1.25; less than a full notch changes nothing.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) return;
    user_moved();
    zoom(std::pow(0.8, steps), time_at(event->position()));
    if (cursor_ms_) cursor_at(time_at(event->position()));
    event->accept();
}

void ScopeChartView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && chart_->plotArea().contains(chart_->mapFromScene(mapToScene(event->position().toPoint())))) {
        dragging_ = true;
        drag_start_ = event->position();
        // The range at the press is kept because each move is reckoned from it, so rounding does
        // not add up during a drag.
        drag_from_ = from_;
        drag_to_ = to_;
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QChartView::mousePressEvent(event);
}

void ScopeChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        const double width = chart_->plotArea().width();
        if (width > 0) {
            const double dx = event->position().x() - drag_start_.x();
            if (std::abs(dx) >= 1) user_moved();
            // Dragging right shows earlier times: 100 pixels in a plot 500 wide, over a range of
            // 10000 ms, shift both ends by -2000.
            const auto by = static_cast<qint64>(std::llround(-dx / width * static_cast<double>(drag_to_ - drag_from_)));
            set_time_range(drag_from_ + by, drag_to_ + by);
        }
    }
    const QPointF at = chart_->mapFromScene(mapToScene(event->position().toPoint()));
    if (chart_->plotArea().contains(at)) {
        // Read after the pan, so that the time comes from the axis as it now stands.
        cursor_at(time_at(event->position()));
    } else {
        hide_cursor();
    }
    QChartView::mouseMoveEvent(event);
}

void ScopeChartView::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        unsetCursor();
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void ScopeChartView::mouseDoubleClickEvent(QMouseEvent* event)
{
    home();
    event->accept();
}

void ScopeChartView::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, because redraw and place_cursor both measure the plot area, which
    // follows the new size. The cursor keeps its time and text and only its pixel position is
    // worked out again.
    QChartView::resizeEvent(event);
    redraw();
    if (cursor_ms_) place_cursor(*cursor_ms_);
}

void ScopeChartView::leaveEvent(QEvent* event)
{
    hide_cursor();
    QChartView::leaveEvent(event);
}

}  // namespace gnx::gui
