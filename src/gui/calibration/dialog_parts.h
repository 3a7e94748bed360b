#pragma once
// Parts the calibration dialogs share: the "Speichern"/"Abbrechen" row at
// their foot and the poll timer "Timer1".
class QBoxLayout;
class QDialog;
class QPushButton;
class QTimer;

namespace gnx::gui {

// Adds cmd_ok ("Speichern") and cmd_abort ("Abbrechen", rejects the dialog)
// right-aligned to box; returns cmd_ok for its own handler.
QPushButton* add_save_abort_row(QDialog* dialog, QBoxLayout* box);

// The dialog's poll timer, stopped, named as on the unit's forms.
QTimer* make_poll_timer(QDialog* dialog, int interval_ms);

}  // namespace gnx::gui
