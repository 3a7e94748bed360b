#include "online/trend_chart.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace gnx::gui {
namespace {

// Caption of the switch, by LanguageIndex.
constexpr const char* toggle_caption[] = {"Verlauf (15 min)", "Trend (15 min)", "Tendance (15 min)"};

// A chart view of a modest preferred size: the panels above decide the
// window's width, the trend takes what it gets.
class TrendView : public QChartView {
public:
    using QChartView::QChartView;
    QSize sizeHint() const override { return {360, 210}; }
    QSize minimumSizeHint() const override { return {240, 160}; }
};

// 1, 2 or 5 times a power of ten, at least x.
double nice_step(double x)
{
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double m = x / power;
    return (m <= 1.0 ? 1.0 : m <= 2.0 ? 2.0 : m <= 5.0 ? 5.0 : 10.0) * power;
}

struct ValueRange {
    double lo;
    double hi;
    double step;
};

// Whole steps around min..max with a little room above and below, about
// four of them. A nearly flat line gets a span of 2 % of its value, so that
// the last digit's flicker does not fill the chart.
ValueRange nice_range(double min, double max)
{
    const double magnitude = std::max(std::abs(min), std::abs(max));
    double span = std::max({max - min, magnitude * 0.02, 1e-3});
    const double middle = (min + max) / 2;
    min = std::min(min, middle - span / 2) - span * 0.05;
    max = std::max(max, middle + span / 2) + span * 0.05;
    const double step = nice_step((max - min) / 4.0);
    const double lo = std::floor(min / step) * step;
    double hi = std::ceil(max / step) * step;
    if (hi - lo < step / 2) hi = lo + step;
    return {lo, hi, step};
}

// Rounds towards minus infinity (times before 1970 included).
qint64 floor_div(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

QString label_format(double step)
{
    const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step))), 0, 6);
    return QStringLiteral("%.%1f").arg(decimals);
}

}  // namespace

TrendChart::TrendChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("trend"));
    toggle_ = new QCheckBox(QString::fromUtf8(toggle_caption[0]), this);
    toggle_->setObjectName(QStringLiteral("chk_trend"));
    toggle_->setChecked(true);
    chooser_ = new QComboBox(this);
    chooser_->setObjectName(QStringLiteral("cmb_trend"));
    chooser_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    chooser_->hide();
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("lbl_trend"));
    name_->hide();

    chart_ = new QChart;
    chart_->legend()->hide();
    chart_->setBackgroundRoundness(0);
    chart_->setMargins(QMargins(2, 2, 2, 2));
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    chart_->setLocalizeNumbers(true);
    // Clock time below the line: a label and a grid line at every fifth
    // minute, the right edge at the newest sample.
    time_axis_ = new QCategoryAxis;
    time_axis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    time_axis_->setGridLineVisible(true);
    chart_->addAxis(time_axis_, Qt::AlignBottom);

    view_ = new TrendView(chart_, this);
    view_->setObjectName(QStringLiteral("chv_trend"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(toggle_);
    head->addWidget(chooser_);
    head->addWidget(name_);
    head->addStretch(1);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    box->addLayout(head);
    box->addWidget(view_, 1);

    connect(toggle_, &QCheckBox::toggled, this, [this](bool shown) { set_collapsed(!shown); });
    connect(chooser_, &QComboBox::activated, this, [this](int index) { select_line(index); });
}

TrendChart::~TrendChart() = default;

void TrendChart::clear_lines()
{
    for (LineState& line : lines_) {
        chart_->removeSeries(line.series);
        delete line.series;
        chart_->removeAxis(line.axis);
        delete line.axis;
    }
    lines_.clear();
}

// A window opening again keeps its series and axes and starts them empty:
// an axis taken off the chart and replaced leaves its old labels drawn
// under the new ones until the chart is laid out anew.
void TrendChart::restart_lines()
{
    for (LineState& line : lines_) {
        line.series->clear();
        line.ring.clear();
        line.plotted = false;
        line.extremes_valid = false;
        line.range_set = false;
        line.axis->setRange(0, 1);
    }
}

void TrendChart::start(const std::vector<Line>& lines, Language language)
{
    const int l = static_cast<int>(language);
    toggle_->setText(QString::fromUtf8(toggle_caption[valid_language_index(l) ? l : 0]));
    if (lines.size() == lines_.size()) {
        restart_lines();
    } else {
        clear_lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            LineState line;
            line.series = new QLineSeries;
            chart_->addSeries(line.series);
            line.axis = new QValueAxis;
            line.axis->setTickType(QValueAxis::TicksDynamic);
            chart_->addAxis(line.axis, Qt::AlignLeft);
            line.series->attachAxis(time_axis_);
            line.series->attachAxis(line.axis);
            lines_.push_back(line);
        }
    }
    chart_->setLocale(QLocale());
    chooser_->clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& wanted = lines[i];
        const QString title = wanted.unit.isEmpty() ? wanted.name : wanted.name + " [" + wanted.unit + "]";
        lines_[i].series->setName(title);
        chooser_->addItem(title);
    }
    // Several lines: a box chooses the one shown; one line: its name.
    chooser_->setVisible(lines_.size() > 1);
    name_->setText(lines_.size() == 1 ? chooser_->itemText(0) : QString());
    name_->setVisible(lines_.size() == 1);
    range_changes_ = 0;
    time_from_ = time_to_ = 0;
    move_time_axis(QDateTime::currentMSecsSinceEpoch());
    selected_ = std::clamp(selected_, 0, std::max(0, line_count() - 1));
    chooser_->setCurrentIndex(selected_);
    show_selected();
}

// The right edge is now. Clock time stands at the fifth minutes at least a
// minute inside the edges (a label at an edge would be cut in half); the
// labels are laid anew only when one enters or leaves.
void TrendChart::move_time_axis(qint64 ms)
{
    time_to_ = ms;
    time_from_ = time_to_ - span_ms;
    const qint64 first_mark = floor_div(time_from_ + label_margin_ms - 1, label_step_ms) * label_step_ms + label_step_ms;
    const qint64 last_mark = floor_div(time_to_ - label_margin_ms, label_step_ms) * label_step_ms;
    if (first_mark != first_mark_ || last_mark != last_mark_) {
        first_mark_ = first_mark;
        last_mark_ = last_mark;
        for (const QString& label : time_axis_->categoriesLabels()) time_axis_->remove(label);
        time_axis_->setStartValue(static_cast<qreal>(time_from_));
        for (qint64 mark = first_mark; mark <= last_mark; mark += label_step_ms)
            time_axis_->append(QDateTime::fromMSecsSinceEpoch(mark).toString(QStringLiteral("hh:mm")), static_cast<qreal>(mark));
    }
    time_axis_->setRange(static_cast<qreal>(time_from_), static_cast<qreal>(time_to_));
}

QStringList TrendChart::time_labels() const
{
    QStringList shown;
    for (const QString& label : time_axis_->categoriesLabels()) {
        const qreal at = time_axis_->endValue(label);
        if (at >= static_cast<qreal>(time_from_) && at <= static_cast<qreal>(time_to_)) shown << label;
    }
    return shown;
}

void TrendChart::add_sample(qint64 ms, std::span<const double> values)
{
    // The axis follows the clock; a clock set back starts the lines afresh.
    if (ms > time_to_ || ms < time_from_) move_time_axis(ms);
    const std::size_t n = std::min(values.size(), lines_.size());
    for (std::size_t i = 0; i < n; ++i) {
        LineState& line = lines_[i];
        const double v = values[i];
        if (!std::isfinite(v)) continue;
        if (!line.ring.empty() && line.ring.back().x() > static_cast<qreal>(ms)) {
            line.ring.clear();
            if (line.plotted) line.series->clear();
            line.extremes_valid = false;
        }
        const QPointF point(static_cast<qreal>(ms), v);
        line.ring.push_back(point);
        if (line.plotted) line.series->append(point);
        if (!line.extremes_valid) {
            line.min = line.max = v;
            line.extremes_valid = true;
        } else {
            line.min = std::min(line.min, v);
            line.max = std::max(line.max, v);
        }
        drop_old(line);
        update_value_axis(line, v);
    }
}

// Drops the samples left of the time axis, and any beyond max_points; the
// extremes are looked up again only when one of them went.
void TrendChart::drop_old(LineState& line)
{
    const std::size_t count = line.ring.size();
    std::size_t k = 0;
    while (k < count && line.ring[k].x() < static_cast<qreal>(time_from_)) ++k;
    if (count > static_cast<std::size_t>(max_points)) k = std::max(k, count - static_cast<std::size_t>(max_points));
    if (k == 0) return;
    bool extreme_gone = false;
    for (std::size_t i = 0; i < k; ++i) {
        const double y = line.ring[i].y();
        if (y <= line.min || y >= line.max) extreme_gone = true;
    }
    line.ring.erase(line.ring.begin(), line.ring.begin() + static_cast<std::ptrdiff_t>(k));
    if (line.plotted) line.series->removePoints(0, static_cast<int>(k));
    if (extreme_gone) rescan(line);
}

void TrendChart::rescan(LineState& line)
{
    line.extremes_valid = !line.ring.empty();
    if (!line.extremes_valid) return;
    line.min = line.max = line.ring.front().y();
    for (const QPointF& p : line.ring) {
        line.min = std::min(line.min, p.y());
        line.max = std::max(line.max, p.y());
    }
}

// The range grows at once when a value falls outside it, and shrinks only
// when what is left needs less than half of it.
void TrendChart::update_value_axis(LineState& line, double)
{
    if (!line.extremes_valid) return;
    const ValueRange wanted = nice_range(line.min, line.max);
    const bool outside = !line.range_set || line.min < line.lo || line.max > line.hi;
    const bool too_wide = line.range_set && (wanted.hi - wanted.lo) < (line.hi - line.lo) / 2;
    if (!outside && !too_wide) return;
    line.lo = wanted.lo;
    line.hi = wanted.hi;
    line.range_set = true;
    line.axis->setRange(wanted.lo, wanted.hi);
    line.axis->setTickAnchor(wanted.lo);
    line.axis->setTickInterval(wanted.step);
    line.axis->setLabelFormat(label_format(wanted.step));
    ++range_changes_;
}

void TrendChart::set_collapsed(bool collapsed)
{
    collapsed_ = collapsed;
    view_->setVisible(!collapsed);
    chooser_->setEnabled(!collapsed);
    show_selected();
    // The window around can fit itself to the new height at once.
    layout()->invalidate();
    updateGeometry();
    if (toggle_->isChecked() == collapsed) toggle_->setChecked(!collapsed);
}

void TrendChart::select_line(int index)
{
    if (index < 0 || index >= line_count()) return;
    selected_ = index;
    if (chooser_->currentIndex() != index) chooser_->setCurrentIndex(index);
    show_selected();
}

bool TrendChart::plots(std::size_t line) const { return !collapsed_ && static_cast<int>(line) == selected_; }

// The line shown is plotted from its ring once; the others are not plotted.
void TrendChart::show_selected()
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        LineState& line = lines_[i];
        const bool plot = plots(i);
        if (plot && !line.plotted) line.series->replace(QList<QPointF>(line.ring.begin(), line.ring.end()));
        if (!plot && line.plotted) line.series->clear();
        line.plotted = plot;
        line.series->setVisible(static_cast<int>(i) == selected_);
        line.axis->setVisible(static_cast<int>(i) == selected_);
    }
}

int TrendChart::point_count(int line) const
{
    return line >= 0 && line < line_count() ? static_cast<int>(lines_[static_cast<std::size_t>(line)].ring.size()) : 0;
}

int TrendChart::plotted_count(int line) const
{
    return line >= 0 && line < line_count() ? lines_[static_cast<std::size_t>(line)].series->count() : 0;
}

double TrendChart::value_from() const
{
    return line_count() ? lines_[static_cast<std::size_t>(selected_)].axis->min() : 0.0;
}

double TrendChart::value_to() const
{
    return line_count() ? lines_[static_cast<std::size_t>(selected_)].axis->max() : 0.0;
}

}  // namespace gnx::gui
