#pragma once
// A chart of lines over time that reads like a scope: the mouse wheel zooms
// the time axis around the pointer, a drag pans it, a double click (or
// home()) shows the home range again; a cursor follows the pointer and reads
// time and value of the nearest point of each line; a click on a legend
// entry switches its line off and on; the shown curves go to PNG, their
// points to CSV. Used by the online windows' trend and the data-logger viewer.
//
// Each line holds its points in segments (a gap between segments is never
// joined). Only what falls into the time axis is drawn, and at most two
// points (the lowest and the highest) per pixel column of the plot: a day of
// one-second records draws as fast as a few minutes of them. Each line has
// its own value axis, fitted to what it shows.
//
// Times are milliseconds: since the epoch, shown in local time, or local
// calendar time as the data logger's files hold it (shown as it is).
//
// The lines, their points and the time range are in scope_chart_view.cpp,
// the drawing in scope_chart_drawing.cpp, the cursor and the mouse in
// scope_chart_cursor.cpp, the PNG and CSV exports in scope_chart_export.cpp.
#include <QChartView>
#include <QPointF>
#include <QString>
#include <array>
#include <deque>
#include <optional>
#include <vector>

class QCategoryAxis;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QGraphicsRectItem;
class QLineSeries;
class QValueAxis;

namespace gnx::gui {

class ScopeChartView : public QChartView {
    Q_OBJECT
public:
    enum class TimeBase { epoch, calendar };
    struct Line {
        QString name;
        QString unit;
    };
    struct Reading {
        int line = 0;
        qint64 time = 0;
        double value = 0;
    };

    explicit ScopeChartView(QWidget* parent = nullptr);
    ~ScopeChartView() override;

    void set_time_base(TimeBase base) { base_ = base; }
    TimeBase time_base() const { return base_; }
    // Starts afresh with these lines and no points.
    void set_lines(const std::vector<Line>& lines);
    int line_count() const { return static_cast<int>(lines_.size()); }
    QString line_title(int line) const;

    // Points are added in rising time. A gap ends the line's segment.
    void append(int line, qint64 ms, double value);
    void end_segment(int line);
    // Every line empty, its settings kept.
    void clear_points();
    void add_segment(int line, std::vector<QPointF> points);
    // Every line keeps at most this many points (the oldest go first); 0: no limit.
    void set_point_limit(std::size_t points) { point_limit_ = points; }
    std::size_t point_count(int line) const;
    // The points of a line, oldest first (segments one after another).
    std::vector<QPointF> points(int line) const;

    // The home range: the last span_ms of the data (0: all of it), starting
    // no earlier than the data.
    void set_span(qint64 span_ms);
    qint64 span() const { return span_ms_; }
    // Following: the time axis shows the home range after every point added.
    // The user's zoom or pan stops following.
    void set_following(bool following);
    bool following() const { return following_; }
    void home();

    void set_time_range(qint64 from, qint64 to);
    void zoom(double factor, qint64 anchor);  // factor < 1 zooms in
    void pan(qint64 by_ms);
    qint64 time_from() const { return from_; }
    qint64 time_to() const { return to_; }
    std::optional<std::pair<qint64, qint64>> data_range() const;

    void set_line_visible(int line, bool visible);
    bool line_visible(int line) const;
    double value_from(int line) const;
    double value_to(int line) const;
    // Points handed to the chart for the line (after the reduction for drawing).
    int drawn_count(int line) const;
    QStringList time_labels() const;

    // The nearest point of each shown line to the time; the cursor drawn there.
    std::vector<Reading> cursor_at(qint64 ms);
    QString cursor_text() const { return cursor_text_; }
    void hide_cursor();
    QString time_text(qint64 ms, bool with_date) const;

    // Writes the chart as it is shown; the error text on failure.
    std::optional<QString> export_png(const QString& path);
    // The shown lines' points within the time axis: "Datum;Uhrzeit;<lines>;<caption>"
    // (English and French "Date;Time;"), one record per time, each ending in
    // ';', values with the decimal separator, CR LF, ISO 8859-1: the data
    // logger's layout, so that the viewer reads it.
    QString csv_text(int language, char decimal_separator, const QString& caption) const;
    std::optional<QString> export_csv(const QString& path, int language, char decimal_separator, const QString& caption) const;

    // Draws the lines anew for the time axis (also done by every change above).
    void redraw();
    // Off: nothing is drawn (a folded trend); on again: drawn at once.
    void set_drawing(bool drawing);
    bool drawing() const { return drawing_; }
    // How often a value axis got a new range (the axes hold while the values stay inside).
    int value_range_changes() const { return range_changes_; }

signals:
    void following_changed(bool following);
    void line_visibility_changed(int line, bool visible);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct LineState {
        Line line;
        std::deque<std::vector<QPointF>> segments;
        bool open = false;  // the last segment takes the next point
        std::size_t count = 0;
        std::vector<QLineSeries*> series;  // the first one carries the legend entry
        QValueAxis* axis = nullptr;
        bool visible = true;
        int drawn = 0;
        QLineSeries* tail = nullptr;  // the drawn series of the last segment
        int added = 0;                // points added to it since the reduction
    };

    void clear_lines();
    std::pair<qint64, qint64> home_range() const;
    void trim(LineState& line);
    void user_moved();
    qint64 time_at(const QPointF& view_pos) const;
    void draw_line(LineState& line, int index);
    void lay_time_axis();
    void place_cursor(qint64 ms);
    QLineSeries* new_series(LineState& line, int index);
    void hook_legend();

    TimeBase base_ = TimeBase::epoch;
    bool drawing_ = true;
    int range_changes_ = 0;
    QChart* chart_ = nullptr;
    QCategoryAxis* time_axis_ = nullptr;
    std::vector<LineState> lines_;
    std::size_t point_limit_ = 0;
    qint64 span_ms_ = 0;
    bool following_ = false;
    qint64 from_ = 0;
    qint64 to_ = 60000;
    qint64 drawn_from_ = 0;  // the time axis when the lines were last reduced
    qint64 drawn_to_ = 0;
    bool dragging_ = false;
    QPointF drag_start_;
    qint64 drag_from_ = 0;
    qint64 drag_to_ = 0;
    QGraphicsLineItem* cursor_line_ = nullptr;
    QGraphicsRectItem* cursor_box_ = nullptr;
    QGraphicsSimpleTextItem* cursor_label_ = nullptr;
    QString cursor_text_;
    std::optional<qint64> cursor_ms_;
    std::array<qint64, 4> laid_marks_{};
};

}  // namespace gnx::gui
