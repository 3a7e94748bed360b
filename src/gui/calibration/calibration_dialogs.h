#pragma once
// The calibration dialogs: analog output trim, calibration point capture and
// the multi-point quality calibration. Created once at start; modal. Each
// takes the texts of the active language before it is shown.
#include <QDialog>

namespace gnx::gui {

class CalibOut : public QDialog {
public:
    explicit CalibOut(QWidget* parent = nullptr);
    // Caption and button texts; a language outside 0..2 changes nothing.
    void apply_language_calib_out(int language);
};

class CalibFull : public QDialog {
public:
    explicit CalibFull(QWidget* parent = nullptr);
    void apply_language_calib_full(int language);
};

class CalibLumio : public QDialog {
public:
    explicit CalibLumio(QWidget* parent = nullptr);
};

}  // namespace gnx::gui
