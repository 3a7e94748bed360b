#pragma once
// The main window TMain_Form: the left panel with the connection settings
// and the buttons, the tabbed editor, the status bar with its two menus.
// It builds and wires; what the buttons and boxes do lives in the editor's
// layout, presentation, entry, language and action files. Its members are
// defined by job: construction and start-up (main_window.cpp), the port and
// message panel (_port), the buttons (_buttons), the menus (_menus) and the
// close (_close).
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <vector>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "common/controls.h"
#include "common/file_chooser.h"
#include "calibration/left_running.h"
#include "unit/session.h"
#include "editor/editor.h"
#include "main_window/status_bar.h"

class QMenu;
class QTabWidget;
class QTimer;

namespace gnx::gui {

class OnlineWindowBase;
class CalibOut;
class CalibFull;
class CalibLumio;
class TrafficWindow;
class RecentFiles;

struct MainWindowOptions {
    QString settings_path = "GNX_CONFIG.CFG";  // in the current folder
    bool probe_ports = true;                   // tests list no ports
    QString port;                              // selected at start instead of the saved port
    bool keep_settings_file = false;           // diagnostic runs leave the settings file as it was
    bool ask_before_losing_edits = true;       // diagnostic runs never ask
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Session& session, FileChooser& files, MainWindowOptions options = {});
    ~MainWindow() override;

    Editor& editor() { return ed_; }
    const Controls& controls() const { return ui_; }
    QMenu* language_menu() const { return men_popup_; }
    QMenu* version_menu() const { return men_popup_ver_; }
    StatusBar* status_bar() const { return status_; }
    // The communication log (Ctrl+L).
    TrafficWindow* traffic_log() const { return traffic_; }
    // The configurations last saved or loaded (the menu beside Load).
    RecentFiles* recent_files() const { return recent_; }
    // Refreshes the title's unsaved mark; driven by a timer every unsaved_mark_tick_ms.
    QTimer* unsaved_mark_timer() const { return unsaved_mark_timer_; }
    static constexpr int unsaved_mark_tick_ms = 400;

    // Reads the connection boxes and re-opens the port.
    void set_com();
    // Fills the port box; the saved port stays listed when it cannot be opened.
    void fill_ports(const QStringList& ports, const QString& saved);
    void set_language(int language);
    void choose_firmware(int version);
    // Writes the settings file and closes the port (also run by closing the window).
    void form_close();
    // Shows which block is being transferred (empty: nothing).
    void show_transfer(const QString& text);
    // The online windows the Online button opens, by the unit's sensor type.
    void set_online_windows(OnlineWindowBase* multi_sensor, OnlineWindowBase* density_velocity);
    // The Online button: reads the configuration, refreshes the editor and
    // shows the online window of the unit's sensor type.
    void cmd_onlineClick();
    // Ended from outside (SIGTERM, SIGINT, SIGHUP): closes as the close
    // button does (a dialog ends first, the logger is switched off), without
    // the question about unsaved edits, which nobody may be there to answer.
    void end_from_outside();
    // Connects the calibration buttons to their procedures and dialogs.
    void set_calibration_dialogs(CalibOut* out, CalibFull* full, CalibLumio* lumio);
    // One step of the watch over what the unit may still be doing (an
    // output-calibration mode or a capture run it did not confirm ending):
    // the status bar's warning, an attempt when one is due while the port is
    // open and no dialog is using the unit, and the notice of the end.
    // Driven by a timer every left_running_tick_ms.
    void watch_left_running();
    QTimer* left_running_timer() const { return left_running_timer_; }
    static constexpr int left_running_tick_ms = 500;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void build_menus();
    void wire();
    // The connection boxes: a choice re-opens the port, a typed port name is taken.
    void wire_port_boxes();
    // The buttons of the panel and the pages, and the logger's boxes.
    void wire_buttons();
    void form_create();
    void show_port_state();
    // Takes the name typed into the port box and opens it.
    void take_typed_port();
    void choose_log_file(Editor& ed);
    void wire_files();

    Session& session_;
    MainWindowOptions options_;
    Controls ui_;
    Editor ed_;
    StatusBar* status_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QMenu* men_popup_ = nullptr;
    QMenu* men_popup_ver_ = nullptr;
    QMenu* popup_access_ = nullptr;
    bool closed_ = false;
    bool ending_from_outside_ = false;
    // What the status bar says of a settings file that could not be read,
    // until a transfer or a port's reason takes the panel.
    std::optional<MsgId> settings_notice_;
    std::string settings_notice_reason_;
    bool settings_file_kept_back_ = false;  // the unreadable file could not be kept: not written over
    OnlineWindowBase* online_multi_ = nullptr;
    OnlineWindowBase* online_density_ = nullptr;
    std::vector<QPointer<QDialog>> calibration_dialogs_;
    TrafficWindow* traffic_ = nullptr;
    RecentFiles* recent_ = nullptr;
    QTimer* unsaved_mark_timer_ = nullptr;
    LeftRunningWatch left_running_{session_};
    QTimer* left_running_timer_ = nullptr;
};

}  // namespace gnx::gui
