#pragma once
// The main window on the simulated unit with the three calibration dialogs
// behind its buttons, offscreen: qtr-sim with a control FIFO and a request
// trace. While a dialog runs modally, the test drives it from a timer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calibration/calibration_dialogs.h"
#include "integration/support/sim_trace.h"
#include "support/editor_fixture.h"

namespace gnx::test {

class SimProcess;

class CalibrationFixture {
public:
    explicit CalibrationFixture(std::vector<std::string> sim_options);
    ~CalibrationFixture();

    bool ok() const;
    // "Gerät lesen", as the user would start.
    bool read_unit();
    bool control(const std::string& line);
    // The requests since the last call, as "write 1072 1 = 0".
    std::vector<std::string> requests();

    // Clicks a main-window button whose handler may open a modal dialog, and
    // runs what the user does in the dialog once it is shown; false when it
    // did not open.
    bool click_with_dialog(const char* button, QDialog& dialog, const std::function<void()>& in_dialog);

    TempFolder folder;
    std::string fifo;
    std::string trace_path;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<EditorFixture> f;
    std::unique_ptr<gui::CalibOut> out;
    std::unique_ptr<gui::CalibFull> full;
    std::unique_ptr<gui::CalibLumio> lumio;

private:
    std::size_t seen_ = 0;
};

}  // namespace gnx::test
