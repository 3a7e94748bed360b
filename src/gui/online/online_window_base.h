#pragma once
// What both online windows share: the session and the program's one data
// logger, the tick (countdown, poll, show, log) on a 950 ms timer, the views
// of the core applied to the controls by name, the total reset, the logger
// box, the close question while the logger runs, the interface-state panel
// and the trend of the live values.
//
// A window is built once at start-up by its subclass (the rows of panels
// and labels); run() prepares it for the unit in the image and shows it
// modally. Everything it shows comes from the core's opening and poll views.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/controls.h"
#include "online/online_view.h"
#include "online/online_tick.h"

class QTimer;
class QCloseEvent;
class QGridLayout;

namespace gnx {
class Session;
class DataLogger;
}  // namespace gnx

namespace gnx::gui {

class TrendChart;

class OnlineWindowBase : public QDialog {
    Q_OBJECT
public:
    OnlineWindowBase(Session& session, DataLogger& logger, OnlineWindow kind, QWidget* parent);
    ~OnlineWindowBase() override;

    // Prepares the window for the unit in the image (opening view, logger
    // off), starts the timer and shows the window modally; returns its
    // result when it closes, the timer stopped.
    int run(const MainWindowFacts& main, const OnlineTickSettings& settings);
    // The preparation alone, without showing the window or starting the timer.
    void prepare(const MainWindowFacts& main, const OnlineTickSettings& settings);

    // One timer tick: countdown, poll, show, log, trend.
    void tick();
    // Sets what the view says on the controls it names; the rest keep what they have.
    void apply_view(const OnlineView& view);

    // Closes the window as its close button does, the logger switched off
    // without asking (the program is being ended from outside).
    void end_without_question();

    QTimer* timer() const { return timer_; }
    void set_interval_ms(int ms);

    OnlineWindow kind() const { return kind_; }
    const Controls& controls() const { return controls_; }
    TrendChart& trend() const { return *trend_; }
    // The last tick's outcome (empty before the first, or when it was skipped).
    const std::optional<OnlineTick::Outcome>& last_tick() const { return last_; }

protected:
    // A value the trend follows: its name is the caption of a control of the
    // window in the active language.
    struct TrendLine {
        std::string caption_of;
        std::function<QString(const MainWindowFacts&)> unit;
        std::function<double(const DeviceImage&)> value;
    };

    // Called by the subclass's constructor with the window's own rows:
    // adds the logger box, the close button, the trend and the interface
    // state below them and indexes the controls by name.
    void finish(QWidget* rows, std::vector<TrendLine> trend_lines);

    // The first columns of these grids (row captions) are as wide as the
    // widest visible caption of any of them, so their values line up.
    void align_first_columns(std::vector<QGridLayout*> grids) { aligned_grids_ = std::move(grids); }

    // "[t/h]" -> "t/h"
    static QString unit_text(const std::string& unit);
    // The measured value (1033) with its implied decimals.
    static double measured_value(const DeviceImage& image);

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool may_close();
    void close_ok();
    void reset_total();
    void logger_clicked(bool on);
    void fit_size();
    void place_on_spot(const SharedSpot& spot);

    Session& session_;
    DataLogger& logger_;
    OnlineWindow kind_;
    QTimer* timer_ = nullptr;
    TrendChart* trend_ = nullptr;
    Controls controls_;
    std::vector<TrendLine> trend_lines_;
    std::vector<QGridLayout*> aligned_grids_;
    std::optional<OnlineTick> tick_;
    std::optional<OnlineTick::Outcome> last_;
    bool close_asked_ = false;
};

}  // namespace gnx::gui
