#pragma once
// The calibration dialogs: analog output trim, calibration point capture and
// the multi-point quality calibration. Created once at start; modal.
#include <QDialog>

namespace gnx::gui {

class CalibOut : public QDialog {
public:
    explicit CalibOut(QWidget* parent = nullptr);
};

class CalibFull : public QDialog {
public:
    explicit CalibFull(QWidget* parent = nullptr);
};

class CalibLumio : public QDialog {
public:
    explicit CalibLumio(QWidget* parent = nullptr);
};

}  // namespace gnx::gui
