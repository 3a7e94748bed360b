#pragma once
// TCalib_Out: trims one analog output with a track bar while the unit is in
// output-calibration mode. Every move sends the newest position through the
// core's trim; "Speichern" keeps the setting the unit last confirmed.
#include <QDialog>
#include <utility>

#include "calibration/dialog_parts.h"

#include "common/controls.h"

class QSlider;

namespace gnx {
class OutputTrim;
}

namespace gnx::gui {

class CalibOut : public QDialog {
    Q_OBJECT
public:
    explicit CalibOut(QWidget* parent = nullptr);

    // Caption and button texts; a language outside 0..2 changes nothing.
    void apply_language_calib_out(int language);

    // Texts, then the track bar at the trim's start position (no write).
    // What the next run calibrates, and the row it is for (before run or prepare).
    void set_subject(CalibrationSubject subject) { subject_ = std::move(subject); }
    void prepare(OutputTrim& trim, int language);
    int run(OutputTrim& trim, int language);

    // Sends the track bar's position unless the unit holds it already
    // (scr_outChange); a failed mode write ends the dialog.
    void scr_outChange();
    void cmd_calout_dnClick();
    void cmd_calout_upClick();

    QSlider* track_bar() const { return track_; }
    const Controls& controls() const { return ui_; }

    void done(int result) override;

private:
    CalibrationSubject subject_;
    void show_sent();

    QSlider* track_ = nullptr;
    Controls ui_;
    OutputTrim* trim_ = nullptr;
};

}  // namespace gnx::gui
