/*
 * Builds the button row and the poll timer for a calibration dialog; connecting the save button
 * and starting the timer are left to the caller.
 */
#include "calibration/dialog_parts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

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
    QObject::connect(abort, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

QTimer* make_poll_timer(QDialog* dialog, int interval_ms)
{
    auto* timer = new QTimer(dialog);
    timer->setObjectName("Timer1");
    // Setting the interval does not start the timer; no timeout fires until the caller calls
    // start, and the dialog deletes the timer with itself.
    timer->setInterval(interval_ms);
    return timer;
}

}  // namespace gnx::gui
