// The main window's close: the question about unsaved edits, the
// calibration dialogs that end first, an end from outside, and what the
// close leaves behind (the settings file, the unit out of its special
// modes, the port closed).
#include "main_window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include "calibration/output_trim.h"
#include "files/settings_file.h"
#include "main_window/unsaved_edits.h"
#include "online/online_window_base.h"

namespace gnx::gui {

void MainWindow::form_close()
{
    if (closed_) return;
    closed_ = true;
    ProgramSettings s = ed_.settings;
    s.PortName = session_.connection.PortName;
    s.BaudIndex = ui_.combo("cmb_baud")->currentIndex();
    s.SlaveAddress = session_.connection.SlaveAddress;
    s.LanguageIndex = ed_.LanguageIndex;
    s.LogRateIndex = ui_.combo("cmb_srate")->currentIndex();
    s.SensorType = session_.image.sensor_type();
    s.parity_index = ui_.combo("cmb_loc_parity")->currentIndex();
    if (!options_.keep_settings_file && !settings_file_kept_back_)
        write_settings_file(options_.settings_path.toStdString(), s, session_.user());
    // A unit left in output-calibration mode would drive a wrong current on.
    if (session_.output_mode_on || session_.output_mode_left_on) switch_output_mode_off(session_);
    // A capture run left going gets one more stop.
    if (session_.capture_left_running) session_.stop_left_capture();
    session_.port().close();
}

void MainWindow::end_from_outside()
{
    ending_from_outside_ = true;
    // A message or question on the screen goes unanswered, as the way back.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
    for (OnlineWindowBase* online : {online_multi_, online_density_})
        if (online && online->isVisible()) online->end_without_question();
    close();
    // A close that came while a question of closing was open is done once
    // the question has gone.
    QTimer::singleShot(0, this, [this] {
        if (!closed_) close();
    });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A calibration dialog still open ends first, so its procedure takes the
    // unit out of its special mode while the port is open; then the window
    // closes.
    bool running = false;
    for (QDialog* dialog : calibration_dialogs_) {
        if (dialog && dialog->isVisible()) {
            dialog->reject();
            running = true;
        }
    }
    if (running) {
        event->ignore();
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    if (!closed_ && options_.ask_before_losing_edits && !ending_from_outside_ && !may_close_with_edits(ed_)) {
        event->ignore();
        return;
    }
    form_close();
    event->accept();
}

}  // namespace gnx::gui
