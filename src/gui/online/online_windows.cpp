/*
 * Constructs two modal dialogs, giving each its object name and both the same title; no controls
 * are added here.
 */
#include "online/online_windows.h"

namespace gnx::gui {

QtrOnline3::QtrOnline3(QWidget* parent) : QDialog(parent)
{
    setObjectName("TQTR_Online3");
    setWindowTitle("Vantrel Online");
    setModal(true);
}

BrontisOnline::BrontisOnline(QWidget* parent) : QDialog(parent)
{
    setObjectName("TBrontis_Online");
    setWindowTitle("Vantrel Online");
    setModal(true);
}

}  // namespace gnx::gui
