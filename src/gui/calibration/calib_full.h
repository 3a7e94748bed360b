#pragma once
// TCalib_Full: the live raw value of a calibration point, polled every second
// until the user saves it into the point or aborts. A thin shell over the
// core's capture tick.
#include <QDialog>
#include <utility>

#include "calibration/dialog_parts.h"

#include "calibration/point_capture.h"
#include "common/controls.h"

class QTimer;

namespace gnx {
class Session;
}

namespace gnx::gui {

class CalibFull : public QDialog {
    Q_OBJECT
public:
    explicit CalibFull(Session& session, QWidget* parent = nullptr);

    // Caption and texts of the language; a language outside 0..2 changes nothing.
    void apply_language_calib_full(int language);

    // Save off, value emptied, error hidden, texts of the language.
    // What the next run calibrates, and the row it is for (before run or prepare).
    void set_subject(CalibrationSubject subject) { subject_ = std::move(subject); }
    void prepare(const CapturePoint& point, int language);
    // prepare, then the timer and the modal dialog; its result.
    int run(const CapturePoint& point, int language);

    // One poll (Timer1Timer).
    void Timer1Timer();

    QTimer* timer() const { return timer_; }
    const Controls& controls() const { return ui_; }

    // Every way out stops the poll.
    void done(int result) override;

private:
    CalibrationSubject subject_;
    void cmd_okClick();

    Session& session_;
    CapturePoint point_;
    QTimer* timer_ = nullptr;
    Controls ui_;
};

}  // namespace gnx::gui
