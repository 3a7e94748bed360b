#pragma once
// Parts the calibration dialogs share: the "Speichern"/"Abbrechen" row at
// their foot and the poll timer "Timer1".
#include <QRect>
#include <QString>

class QBoxLayout;
class QLabel;
class QWidget;
class QDialog;
class QPushButton;
class QTimer;

namespace gnx::gui {

// Adds cmd_ok ("Speichern") and cmd_abort ("Abbrechen", rejects the dialog)
// right-aligned to box; returns cmd_ok for its own handler.
QPushButton* add_save_abort_row(QDialog* dialog, QBoxLayout* box);

// What a calibration dialog calibrates ("Sensor 1, Punkt 3", "Analogausgang
// 2, Ziel 20 mA") and the row of the button that opened it.
struct CalibrationSubject {
    QString text;
    QRect row;  // global; empty: placed where the window system puts it
    int left = 0;  // global: the button's left edge, where the dialog's is
};

// The subject of a dialog the button opens: its row and its left edge.
CalibrationSubject subject_at(const QString& text, const QWidget* button);

// The bold first line lbl_subject, at the top of box.
QLabel* add_subject_line(QDialog* dialog, QBoxLayout* box);
// The subject in the first line and after the title the dialog's language
// gave it; the dialog moved beside the row, not over it.
void show_subject(QDialog* dialog, const CalibrationSubject& subject);

// The dialog's poll timer, stopped, named as on the unit's forms.
QTimer* make_poll_timer(QDialog* dialog, int interval_ms);

}  // namespace gnx::gui
