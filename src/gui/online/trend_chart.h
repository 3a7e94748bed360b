#pragma once
// The trend of the live values below the panels of an online window: one
// line per value (the measured value; on the density/velocity window also
// density and velocity), each with its value axis, switched on and off from
// the legend. Fed by the window's poll, one sample per successful tick.
//
// It works like a scope (the shared ScopeChartView): a span of 1, 5 or 15
// minutes or all since the window opened, the time axis starting where the
// samples start; pause and resume; wheel zoom and drag pan (which pause it),
// reset to the span; a cursor reading the nearest point of each line; the
// shown curves to PNG and their points to CSV in the data logger's layout.
//
// Every line keeps its samples since the window opened, at most ring_points
// (twelve hours of ticks; the oldest go first), so memory stays bounded
// whatever the span. Nothing is drawn while the trend is folded away.
#include <QStringList>
#include <QWidget>
#include <optional>
#include <span>
#include <vector>

#include "texts/language.h"

class QCheckBox;
class QComboBox;
class QToolButton;

namespace gnx::gui {

class ScopeChartView;

class TrendChart : public QWidget {
public:
    static constexpr qint64 tick_ms = 950;
    // Samples a line keeps: twelve hours of ticks.
    static constexpr int ring_points = static_cast<int>(12 * 3600 * 1000 / tick_ms) + 1;
    static constexpr int max_points = ring_points;
    // The spans of the span box, by its index; 0: all since the window opened.
    static constexpr qint64 spans_ms[] = {60 * 1000, 5 * 60 * 1000, 15 * 60 * 1000, 0};
    static constexpr int default_span = 2;
    static constexpr qint64 span_ms = 15 * 60 * 1000;

    struct Line {
        QString name;  // e.g. "Messwert"
        QString unit;  // e.g. "t/h"
    };

    explicit TrendChart(QWidget* parent = nullptr);
    ~TrendChart() override;

    // Starts afresh with these lines (a window opening for a unit); the
    // decimal separator is the one of the CSV export.
    void start(const std::vector<Line>& lines, Language language, char decimal_separator = '.');
    // One sample per line, taken at ms since the epoch (local time on the axis).
    // A clock set back starts the lines afresh.
    void add_sample(qint64 ms, std::span<const double> values);

    // The trend is shown below the panels, or collapsed to its switch. The
    // choice holds while the program runs.
    void set_collapsed(bool collapsed);
    bool collapsed() const { return collapsed_; }
    // Shows this line alone (the others stay switched on in the legend's list
    // and can be switched on again there).
    void select_line(int index);
    int selected_line() const;

    // The span box's choice (index into spans_ms).
    void set_span_index(int index);
    int span_index() const { return span_index_; }
    void set_paused(bool paused);
    bool paused() const;
    // Back to the span, following the newest sample.
    void reset_view();

    int line_count() const;
    int point_count(int line) const;
    // Points of the line on the chart (after the reduction for drawing).
    int plotted_count(int line) const;
    qint64 time_from() const;
    qint64 time_to() const;
    // The clock-time labels on the time axis, left to right ("13:35").
    QStringList time_labels() const;
    // The value axis of the selected line.
    double value_from() const;
    double value_to() const;
    // How often a value axis got a new range since the trend was made.
    int value_range_changes() const;

    std::optional<QString> export_png(const QString& path);
    std::optional<QString> export_csv(const QString& path) const;
    QString csv_text() const;

    ScopeChartView* view() const { return view_; }

private:
    void set_texts();
    void ask_png();
    void ask_csv();

    QCheckBox* toggle_ = nullptr;
    QComboBox* span_box_ = nullptr;
    QToolButton* pause_ = nullptr;
    QToolButton* reset_ = nullptr;
    QToolButton* png_ = nullptr;
    QToolButton* csv_ = nullptr;
    ScopeChartView* view_ = nullptr;
    Language language_ = Language::german;
    char decimal_separator_ = '.';
    qint64 newest_ = 0;
    bool any_sample_ = false;
    bool collapsed_ = false;
    int span_index_ = default_span;
};

}  // namespace gnx::gui
