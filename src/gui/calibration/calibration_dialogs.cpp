#include "calibration/calibration_dialogs.h"

namespace gnx::gui {

CalibOut::CalibOut(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCalib_Out");
    setWindowTitle("Ausgang kalibrieren");
    setModal(true);
}

CalibFull::CalibFull(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCalib_Full");
    setWindowTitle("Sensor kalibrieren");
    setModal(true);
}

CalibLumio::CalibLumio(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCalib_Lumio");
    setModal(true);
}

}  // namespace gnx::gui
