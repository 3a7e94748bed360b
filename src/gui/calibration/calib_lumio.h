#pragma once
// TCalib_Lumio: the running multi-point calibration of the density/velocity
// sensor, polled every 500 ms: current raw values, run averages, qualities
// and sample counts of D, Q and V. "Speichern" stores the run into the point.
// Its texts are the same in every language.
#include <QDialog>
#include <utility>

#include "calibration/dialog_parts.h"

#include "common/controls.h"

class QTimer;

namespace gnx {
class Session;
}

namespace gnx::gui {

class CalibLumio : public QDialog {
    Q_OBJECT
public:
    explicit CalibLumio(Session& session, QWidget* parent = nullptr);

    // Point p (0..4): current values and counts emptied, Save off.
    // What the next run calibrates, and the row it is for (before run or prepare).
    void set_subject(CalibrationSubject subject) { subject_ = std::move(subject); }
    void prepare(int point);
    int run(int point);

    void Timer1Timer();

    QTimer* timer() const { return timer_; }
    const Controls& controls() const { return ui_; }
    int calib_pt_idx() const { return calib_pt_idx_; }

    void done(int result) override;

private:
    CalibrationSubject subject_;
    void cmd_okClick();

    Session& session_;
    QTimer* timer_ = nullptr;
    Controls ui_;
    int calib_pt_idx_ = 0;
    bool busy_ = false;
};

}  // namespace gnx::gui
