#pragma once
// What the main window's calibration buttons do: the "<-" capture buttons of
// the calibration pages, the multi-point run, the output trims, the
// reference commands, the current-input calibration, "100%" and the reset of
// the automatic-calibration factor. Each runs the core's procedure, shows
// its dialog where it has one, and refreshes the editor and its overwrite
// options from the image.
class QObject;

namespace gnx::gui {

struct Editor;
class CalibOut;
class CalibFull;
class CalibLumio;

struct CalibrationDialogs {
    CalibOut* out = nullptr;
    CalibFull* full = nullptr;
    CalibLumio* lumio = nullptr;
};

// Connects every calibration button of the editor's controls.
void connect_calibration_buttons(Editor& ed, const CalibrationDialogs& dialogs, QObject* context);

}  // namespace gnx::gui
