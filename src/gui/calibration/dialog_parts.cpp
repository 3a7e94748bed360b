/*
 * Builds the pieces the calibration dialogs have in common: the Save/abort row, the poll timer and
 * the line naming what is calibrated. A caller takes the subject from the clicked button with
 * subject_at, and show_subject later applies it to the line, the title and the window position.
 */
#include "calibration/dialog_parts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include "common/placement.h"
#include "editor/form_builder.h"

namespace gnx::gui {

QPushButton* add_save_abort_row(QDialog* dialog, QBoxLayout* box)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = static_cast<QPushButton*>(make_cell("cmd_ok:Speichern", dialog, nullptr, 0, 0));
    auto* abort = static_cast<QPushButton*>(make_cell("cmd_abort:Abbrechen", dialog, nullptr, 0, 0));
    row->addWidget(ok);
    row->addWidget(abort);
    box->addLayout(row);
    // Only abort is connected here; the caller must connect the returned button to its own save
    // step.
    QObject::connect(abort, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

QTimer* make_poll_timer(QDialog* dialog, int interval_ms)
{
    auto* timer = new QTimer(dialog);
    timer->setObjectName("Timer1");
    timer->setInterval(interval_ms);
    // Returned stopped and unconnected; the dialog starts it in run.
    return timer;
}

CalibrationSubject subject_at(const QString& text, const QWidget* button)
{
    // The left edge is in screen coordinates. The button must not be null.
    return {text, row_rect(button), button->mapToGlobal(QPoint(0, 0)).x()};
}

QLabel* add_subject_line(QDialog* dialog, QBoxLayout* box)
{
    auto* line = new QLabel(dialog);
    line->setObjectName("lbl_subject");
    QFont bold = line->font();
    bold.setBold(true);
    line->setFont(bold);
    // Goes in at index 0, so the line sits on top although the dialogs add it after their grid.
    box->insertWidget(0, line);
    return line;
}

void show_subject(QDialog* dialog, const CalibrationSubject& subject)
{
    if (auto* line = dialog->findChild<QLabel*>("lbl_subject")) {
        line->setText(subject.text);
        line->setVisible(!subject.text.isEmpty());
    }
    // Extends the current title, so callers restore the plain one before each call.
    if (!subject.text.isEmpty()) dialog->setWindowTitle(dialog->windowTitle() + QString::fromUtf8(" – ") + subject.text);
    // An empty row rectangle leaves the dialog's position alone.
    if (!subject.row.isEmpty()) move_beside(dialog, subject.row, Beside::row, subject.left);
}

}  // namespace gnx::gui
