// The scope chart's drawing: each line reduced for the time axis to at most
// two points per pixel column of the plot, its value axis fitted to what it
// shows, and the time axis' labels at whole steps.
#include "common/scope_chart_view.h"

#include <QCategoryAxis>
#include <QDateTime>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "common/scope_chart_times.h"

namespace gnx::gui {
using namespace scope_chart_times;
namespace {

// Distances of the time axis' labels.
constexpr qint64 label_steps[] = {second,      2 * second,  5 * second, 10 * second, 15 * second, 30 * second,
                                  minute,      2 * minute,  5 * minute, 10 * minute, 15 * minute, 30 * minute,
                                  hour,        2 * hour,    3 * hour,   6 * hour,    12 * hour,   day,
                                  2 * day,     7 * day,     30 * day};
constexpr int label_width_px = 95;

double nice_step(double x)
{
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double m = x / power;
    return (m <= 1.0 ? 1.0 : m <= 2.0 ? 2.0 : m <= 5.0 ? 5.0 : 10.0) * power;
}

// floor(a / b) for any sign.
qint64 floor_div(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

void ScopeChartView::redraw()
{
    if (!drawing_) return;
    drawn_from_ = from_;
    drawn_to_ = to_;
    lay_time_axis();
    for (std::size_t i = 0; i < lines_.size(); ++i) draw_line(lines_[i], static_cast<int>(i));
}

// Each segment that reaches into the time axis becomes one series: the
// points inside, one beyond each edge (the line runs out of the plot), and
// where more points fall into a pixel column than two, its lowest and its
// highest in their order.
void ScopeChartView::draw_line(LineState& line, int index)
{
    const double from = static_cast<double>(from_);
    const double to = static_cast<double>(to_);
    const int columns = std::max(50, static_cast<int>(chart_->plotArea().width()));
    std::size_t used = 0;
    line.tail = nullptr;
    line.added = 0;
    double lo = 0;
    double hi = 0;
    bool any = false;
    line.drawn = 0;
    QList<QPointF> drawn;
    for (const std::vector<QPointF>& segment : line.segments) {
        if (!line.visible || segment.empty() || segment.back().x() < from || segment.front().x() > to) continue;
        const auto by_x = [](const QPointF& p, double x) { return p.x() < x; };
        auto first = std::lower_bound(segment.begin(), segment.end(), from, by_x);
        auto last = std::lower_bound(first, segment.end(), to, by_x);
        if (first != segment.begin()) --first;
        if (last != segment.end()) ++last;
        drawn.clear();
        const auto n = static_cast<std::size_t>(last - first);
        if (n <= static_cast<std::size_t>(2 * columns + 2)) {
            for (auto it = first; it != last; ++it) drawn.push_back(*it);
        } else {
            const double per_column = (to - from) / columns;
            auto it = first;
            while (it != last) {
                const double column = std::floor((it->x() - from) / per_column);
                auto low = it;
                auto high = it;
                auto next = it + 1;
                while (next != last && std::floor((next->x() - from) / per_column) == column) {
                    if (next->y() < low->y()) low = next;
                    if (next->y() > high->y()) high = next;
                    ++next;
                }
                if (low == high) {
                    drawn.push_back(*low);
                } else if (low < high) {
                    drawn.push_back(*low);
                    drawn.push_back(*high);
                } else {
                    drawn.push_back(*high);
                    drawn.push_back(*low);
                }
                it = next;
            }
        }
        for (const QPointF& p : drawn) {
            if (p.x() < from || p.x() > to) continue;
            if (!any) lo = hi = p.y();
            lo = std::min(lo, p.y());
            hi = std::max(hi, p.y());
            any = true;
        }
        if (used == line.series.size()) new_series(line, index);
        line.series[used]->replace(drawn);
        if (&segment == &line.segments.back()) line.tail = line.series[used];
        line.drawn += static_cast<int>(drawn.size());
        ++used;
    }
    for (std::size_t k = used; k < line.series.size(); ++k)
        if (line.series[k]->count() > 0) line.series[k]->clear();
    // The value axis: whole steps around what is shown, a nearly flat line
    // spread over 2 % of its value.
    if (!any) {
        if (line.axis->min() != 0 || line.axis->max() != 1) line.axis->setRange(0, 1);
        return;
    }
    const double magnitude = std::max(std::abs(lo), std::abs(hi));
    const double spread = std::max({hi - lo, magnitude * 0.02, 1e-3});
    const double middle = (lo + hi) / 2;
    const double bottom = std::min(lo, middle - spread / 2) - spread * 0.05;
    const double top = std::max(hi, middle + spread / 2) + spread * 0.05;
    const double step = nice_step((top - bottom) / 4.0);
    const double axis_lo = std::floor(bottom / step) * step;
    const double axis_hi = std::max(std::ceil(top / step) * step, axis_lo + step);
    if (line.axis->min() != axis_lo || line.axis->max() != axis_hi) {
        line.axis->setRange(axis_lo, axis_hi);
        ++range_changes_;
        line.axis->setTickAnchor(axis_lo);
        line.axis->setTickInterval(step);
        const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step))), 0, 6);
        line.axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
    }
}

QString ScopeChartView::time_text(qint64 ms, bool with_date) const
{
    const QDateTime at = base_ == TimeBase::epoch ? QDateTime::fromMSecsSinceEpoch(ms)
                                                  : QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    return at.toString(with_date ? QStringLiteral("dd.MM.yyyy hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss.zzz"));
}

// Clock-time labels at whole steps, none right at an edge (it would be cut).
void ScopeChartView::lay_time_axis()
{
    const qint64 width = to_ - from_;
    const int room = std::max(2, static_cast<int>(chart_->plotArea().width()) / label_width_px);
    qint64 step = label_steps[std::size(label_steps) - 1];
    for (const qint64 s : label_steps) {
        if (width / s <= room) {
            step = s;
            break;
        }
    }
    const qint64 offset =
        base_ == TimeBase::epoch ? static_cast<qint64>(QDateTime::fromMSecsSinceEpoch(from_).offsetFromUtc()) * 1000 : 0;
    const bool dates = width > day || step >= day;
    const qint64 margin = width / 40;
    const qint64 first = (floor_div(from_ + offset + margin, step) + 1) * step;
    const qint64 last = floor_div(to_ - margin + offset, step) * step;
    // The labels are laid anew only when one enters or leaves the axis.
    const std::array<qint64, 4> marks{first, last, step, offset + (dates ? 1 : 0)};
    if (marks != laid_marks_) {
        laid_marks_ = marks;
        for (const QString& label : time_axis_->categoriesLabels()) time_axis_->remove(label);
        time_axis_->setStartValue(static_cast<qreal>(from_));
        const QString format =
            dates ? QStringLiteral("dd.MM. hh:mm") : step < minute ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm");
        for (qint64 mark = first; mark <= last; mark += step) {
            const QString label = QDateTime::fromMSecsSinceEpoch(mark, Qt::UTC).toString(format);
            if (!time_axis_->categoriesLabels().contains(label)) time_axis_->append(label, static_cast<qreal>(mark - offset));
        }
    }
    time_axis_->setRange(static_cast<qreal>(from_), static_cast<qreal>(to_));
}

QStringList ScopeChartView::time_labels() const { return time_axis_->categoriesLabels(); }

}  // namespace gnx::gui
