#pragma once
// The online windows against the simulated unit, offscreen: qtr-sim with a
// control FIFO and a request trace, a session on its link, the program's one
// data logger on a clock the test sets, and both windows, created once as
// the program does. open() reads the configuration as the Online button
// does, then prepares and shows the window for the unit's sensor type
// (without a modal loop, so the test drives the ticks itself).
#include <memory>
#include <string>
#include <vector>

#include "core/files/temp_folder.h"
#include "unit/session.h"
#include "files/day_file_log.h"
#include "online/online_windows.h"
#include "support/gui_app.h"
#include "support/recording_user_port.h"

namespace gnx::test {

class SimProcess;

// A log clock that stands where the test puts it.
class SetLogClock : public LogClock {
public:
    LogTime time{2024, 1, 31, 13, 45, 10, 0};
    LogTime now() const override { return time; }
};

class OnlineFixture {
public:
    // qtr-sim options (firmware, sensor type, pins); the control FIFO and trace are added.
    explicit OnlineFixture(std::vector<std::string> sim_options);
    ~OnlineFixture();
    OnlineFixture(const OnlineFixture&) = delete;
    OnlineFixture& operator=(const OnlineFixture&) = delete;

    bool ok() const;
    // Reads the configuration, prepares and shows the window of the unit's
    // sensor type; null when the read failed. A log file base name makes the
    // logger box available.
    gui::OnlineWindowBase* open(Language language = Language::german, const std::string& log_base = {},
                                int rate_index = 0);
    gui::OnlineWindowBase& window() { return *window_; }
    const gui::Controls& ui() { return window_->controls(); }

    // A line for the unit's control FIFO ("fault silent", "set 1027 2", ...).
    bool control(const std::string& line);
    // The requests the unit saw so far, as its trace lists them.
    std::string trace() const;
    // Text of a label or panel, as the user sees it.
    std::string text(const char* control);

    static MainWindowFacts facts(bool log_file_chosen);

    TempFolder folder;
    RecordingUserPort user;
    SetLogClock clock;
    DayFileLog day_files;
    DataLogger logger{clock, day_files};
    Session session;
    std::unique_ptr<SimProcess> sim;
    std::string fifo;
    std::string trace_path;
    std::unique_ptr<gui::QtrOnline3> online3;
    std::unique_ptr<gui::BrontisOnline> brontis;

private:
    gui::OnlineWindowBase* window_ = nullptr;
};

}  // namespace gnx::test
