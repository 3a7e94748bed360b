#pragma once
// The trend of the live values over the last 15 minutes, below the panels of
// an online window: one line per value (the measured value; on the
// density/velocity window also density and velocity), one shown at a time
// when there are several. Fed by the window's poll, one sample per
// successful tick.
//
// Kept cheap for the tick: every line keeps its samples in a ring of its own
// (the samples that left the time axis are dropped from its front, at most
// max_points); only the line shown is plotted, and it gets the new sample
// appended rather than being plotted anew (nothing is plotted while the
// trend is folded away). The time axis ends at the newest sample and gets
// new clock-time labels only when a fifth minute enters it; a value axis
// changes its range only when a sample falls outside it or its extreme
// value left the window.
#include <QPointF>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <span>
#include <vector>

#include "texts/language.h"

class QCheckBox;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QCategoryAxis;
class QLineSeries;
class QValueAxis;

namespace gnx::gui {

class TrendChart : public QWidget {
public:
    static constexpr qint64 span_ms = 15 * 60 * 1000;
    static constexpr qint64 label_step_ms = 5 * 60 * 1000;  // a clock-time label every five minutes
    static constexpr qint64 label_margin_ms = 60 * 1000;    // none closer to an edge
    static constexpr int max_points = 1000;        // per line

    struct Line {
        QString name;  // e.g. "Messwert"
        QString unit;  // e.g. "t/h"
    };

    explicit TrendChart(QWidget* parent = nullptr);
    ~TrendChart() override;

    // Starts afresh with these lines (a window opening for a unit).
    void start(const std::vector<Line>& lines, Language language);
    // One sample per line, taken at ms since the epoch (local time on the axis).
    void add_sample(qint64 ms, std::span<const double> values);

    // The trend is shown below the panels, or collapsed to its switch. The
    // choice holds while the program runs.
    void set_collapsed(bool collapsed);
    bool collapsed() const { return collapsed_; }
    // The line shown when there are several.
    void select_line(int index);
    int selected_line() const { return selected_; }

    int line_count() const { return static_cast<int>(lines_.size()); }
    int point_count(int line) const;
    // Points of the line on the chart (only the line shown is plotted).
    int plotted_count(int line) const;
    // The ranges the axes show (for the line shown).
    qint64 time_from() const { return time_from_; }
    qint64 time_to() const { return time_to_; }
    // The clock-time labels on the time axis, left to right ("13:35").
    QStringList time_labels() const;
    double value_from() const;
    double value_to() const;
    // How often a value axis got a new range since start (cheapness check).
    int value_range_changes() const { return range_changes_; }

    QChartView* view() const { return view_; }

private:
    struct LineState {
        std::deque<QPointF> ring;       // the samples on the time axis, oldest first
        QLineSeries* series = nullptr;  // holds the ring while the line is plotted
        bool plotted = false;
        QValueAxis* axis = nullptr;
        double min = 0;
        double max = 0;
        bool extremes_valid = false;
        double lo = 0;
        double hi = 0;
        bool range_set = false;
    };

    void clear_lines();
    void restart_lines();
    void move_time_axis(qint64 ms);
    void drop_old(LineState& line);
    void update_value_axis(LineState& line, double value);
    void rescan(LineState& line);
    void show_selected();
    bool plots(std::size_t line) const;

    QCheckBox* toggle_ = nullptr;
    QComboBox* chooser_ = nullptr;
    QLabel* name_ = nullptr;
    QChartView* view_ = nullptr;
    QChart* chart_ = nullptr;
    QCategoryAxis* time_axis_ = nullptr;
    qint64 first_mark_ = 0;
    qint64 last_mark_ = -1;
    std::vector<LineState> lines_;
    qint64 time_from_ = 0;
    qint64 time_to_ = 0;
    bool collapsed_ = false;
    int selected_ = 0;
    int range_changes_ = 0;
};

}  // namespace gnx::gui
