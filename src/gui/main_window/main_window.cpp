// The main window's construction and start-up: the panel, the pages and
// the status bar built and wired, the settings file read and the saved
// connection, language and logger settings put into the boxes.
#include "main_window/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPalette>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "model/default_config.h"
#include "model/selection_lists.h"
#include "online/logger_record.h"
#include "calibration/calibration_actions.h"
#include "calibration/calibration_dialogs.h"
#include "editor/change_marks.h"
#include "editor/changes_view.h"
#include "editor/form_builder.h"
#include "editor/entry.h"
#include "editor/key_filters.h"
#include "editor/language.h"
#include "editor/layout.h"
#include "editor/page_keys.h"
#include "editor/pages/pages.h"
#include "editor/presentation.h"
#include "main_window/unsaved_edits.h"
#include "main_window/file_drop.h"
#include "main_window/recent_files.h"
#include "main_window/window_title.h"
#include "files/recent_files.h"
#include "link/traffic_window.h"
#include "serial/port_probe.h"
#include "serial/tcp_port_name.h"

namespace gnx::gui {
namespace {

char locale_separator()
{
    const QString point = QLocale().decimalPoint();
    return point == "," ? ',' : '.';
}

// The status groups show what the unit reports; nothing in them takes
// input, but they stay readable (not greyed out).
void make_display_only(QWidget* group)
{
    for (QWidget* w : group->findChildren<QWidget*>()) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(true);
        if (qobject_cast<QCheckBox*>(w)) w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->setFocusPolicy(Qt::NoFocus);
    }
}

// Greyed fields on the pages (a pulse output that is switched off, a
// value another setting decides) still show their values readably: the
// style's greyed text is too faint on the greyed field. Darker grey keeps
// them apart from the fields that take input.
void make_greyed_readable(QWidget* pages)
{
    QPalette p = pages->palette();
    const QColor greyed(0x6a, 0x6a, 0x6a);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, greyed);
    pages->setPalette(p);
}

}  // namespace

MainWindow::MainWindow(Session& session, FileChooser& files, MainWindowOptions options)
    : session_(session), options_(std::move(options)), ed_{session, ui_, files, 0, {}, {}, {}, {}, false, false, {}, {}, {}, {}, {}, std::make_shared<FormBinding>()}
{
    setObjectName("TMain_Form");
    // The settings file of the folder the program started in: Save and Load
    // change the current folder, and the settings must not wander with it.
    options_.settings_path = QFileInfo(options_.settings_path).absoluteFilePath();
    build();
    build_menus();
    ui_.index(this);
    ed_.set_com = [this] { set_com(); };
    // After a transfer the message panel shows the port's state again.
    ed_.transfer_done = [this] { show_port_state(); };
    wire();
    traffic_ = new TrafficWindow(session_, files, this);
    add_traffic_log_entry(this, ui_.widget("Panel1"), traffic_);
    form_create();
    wire_files();
    left_running_timer_ = new QTimer(this);
    left_running_timer_->setInterval(left_running_tick_ms);
    connect(left_running_timer_, &QTimer::timeout, this, &MainWindow::watch_left_running);
    left_running_timer_->start();
}

MainWindow::~MainWindow()
{
    session_.master().set_port_observer({});
    // The port box's edit loses the focus as the window goes: nothing typed is taken then.
    disconnect(ui_.combo("cmb_com")->lineEdit(), nullptr, this, nullptr);
    form_close();
}

void MainWindow::build()
{
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(4, 4, 4, 0);
    outer->setSpacing(2);
    auto* row = new QHBoxLayout;
    QWidget* left = build_left_panel();
    left->setFixedWidth(270);
    row->addWidget(left);

    auto* right = new QVBoxLayout;
    pages_ = make_tabs("pagecontrol1");
    make_greyed_readable(pages_);
    build_measuring_page(pages_);
    build_calibration_page(pages_);
    build_brontis_page(pages_);
    build_alarm_page(pages_);
    build_output_page(pages_);
    build_pulse_page(pages_);
    build_correction_page(pages_);
    build_inputs_page(pages_);
    build_system_page(pages_);
    build_autocal_page(pages_);
    build_service_page(pages_);
    build_technical_page(pages_);
    right->addWidget(pages_, 1);
    auto* progress = new QProgressBar;
    progress->setObjectName("pgb_main");
    progress->setVisible(false);
    right->addWidget(progress);
    row->addLayout(right, 1);
    outer->addLayout(row, 1);

    status_ = new StatusBar;
    outer->addWidget(status_);
    setCentralWidget(central);
    // The window fits a 1366x768 screen; a page taller than it scrolls
    // (form_builder's add_page), so add rows there, not height here.
    resize(1280, 700);
}

void MainWindow::wire()
{
    wire_port_boxes();
    connect(pages_, &QTabWidget::currentChanged, this, [this] { apply_layout(ed_); });
    new PageKeys(this, pages_);
    connect(status_, &StatusBar::menu_requested, this, [this](StatusMenu menu, QPoint at) {
        (menu == StatusMenu::language ? men_popup_ : men_popup_ver_)->popup(at);
    });
    wire_buttons();

    QWidget* expert = ui_.widget("pgctrl_expert");
    expert->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(expert, &QWidget::customContextMenuRequested, this, [this, expert](QPoint at) {
        if (ed_.image().delmar_from_634()) popup_access_->popup(expert->mapToGlobal(at));
    });
    connect_entry_handlers(ed_);
    install_key_filters(ed_);
    auto* marks = new ChangeMarks(ed_, this);
    ed_.changes_due = [marks] { marks->schedule(); };
    connect_change_views(ed_, this);
    session_.master().set_request_observer([this](int function, int start, int n) {
        if (!ed_.transfer_active) return;
        const MsgId what = function == 3 ? MsgId::MsgTransferRead : MsgId::MsgTransferWrite;
        show_transfer(qs(session_.texts(what)) + QString("%1..%2").arg(start).arg(start + n - 1));
    });
    // A port whose device went away is named with its reason while it is
    // away, from whichever window's transaction found it.
    session_.master().set_port_observer([this] { show_port_state(); });
}

void MainWindow::form_create()
{
    DeviceImage& image = session_.image;
    session_.DecimalSeparator = locale_separator();
    QComboBox* decp = ui_.combo("cmb_decp");
    decp->clear();
    for (const std::string& item : decimal_point_items(session_.DecimalSeparator)) decp->addItem(qs(item));
    apply_language_main(ed_, 0);

    image.ConfigPresent = false;
    image.set_firmware_version(635);
    pages_->setCurrentIndex(0);
    ui_.tabs("PageControl2")->setCurrentIndex(0);
    ui_.show("TabSheet4", false);
    ui_.show("tab_exp_temp", false);
    for (const char* hidden : {"lbl_dsp_mult", "cmd_ref_empty", "cmd_ref_full", "cmd_man_comp", "lbl_unit_altemp",
                               "cmd_set_addr_1", "cmd_set_addr_2", "cmd_set_addr_3"})
        ui_.show(hidden, false);
    for (const char* locked : {"cmd_write", "chk_ovr_calib", "chk_ovr_iocal", "chk_ovr_baud", "txt_brontis_kc",
                               "txt_brontis_kd", "txt_fix_speed", "txt_dens_conv"})
        ui_.enable(locked, false);
    for (const char* display : {"grp_sens_1", "grp_sens_2", "grp_sens_3", "grp_sens_4", "grp_brontis_sens",
                                "grp_e2c_sens", "grp_e3c_sens"})
        make_display_only(ui_.widget(display));
    ui_.edit("txt_file_exec")->setReadOnly(true);

    fill_default_configuration(image);
    QComboBox* addr = ui_.combo("cmb_addr");
    for (int i = 1; i <= 255; ++i) addr->addItem(QString::number(i));
    for (int b : baud_table) ui_.combo("cmb_baud")->addItem(QString::number(b));
    for (const char* p : {"Even", "Odd", "None"}) ui_.combo("cmb_loc_parity")->addItem(p);
    const std::vector<std::string> rates = log_rate_items();
    for (const std::string& r : rates) ui_.combo("cmb_srate")->addItem(qs(r));

    const std::string settings_path = options_.settings_path.toStdString();
    const SettingsFileRead settings_read = read_settings_file_checked(settings_path, session_.user(), static_cast<int>(rates.size()));
    ed_.settings = settings_read.settings;
    if (settings_read.unreadable) {
        // Kept beside its name before the settings are written there at close.
        if (options_.keep_settings_file) {
            settings_notice_ = MsgId::MsgSettingsNotKept;
        } else {
            const KeptFile kept = keep_unreadable_settings_file(settings_path);
            settings_notice_ = kept.kept ? (kept.replaced_older ? MsgId::MsgSettingsKeptOlderReplaced : MsgId::MsgSettingsKept)
                                         : MsgId::MsgSettingsNotKept;
            settings_notice_reason_ = kept.error_text.value_or(std::string());
            settings_file_kept_back_ = !kept.kept;
        }
    }
    const ProgramSettings& s = ed_.settings;
    image.set_sensor_type(s.SensorType);
    set_combo_index(ui_.combo("cmb_loc_parity"), s.parity_index);
    ui_.set_text("txt_file", qs(s.LogFileName));
    ui_.widget("txt_file")->setToolTip(qs(s.LogFileName));
    ui_.set_text("txt_file_exec", qs(s.ExecFileName));
    ui_.widget("txt_file_exec")->setToolTip(qs(s.ExecFileName));
    ed_.LanguageIndex = s.LanguageIndex;
    // Whatever is said before the pages take the language (a port's reason)
    // is said in the saved language already.
    if (valid_language_index(s.LanguageIndex)) session_.texts.set_language(static_cast<Language>(s.LanguageIndex));

    const std::string wanted = options_.port.isEmpty() ? s.PortName : options_.port.toStdString();
    // A serial device server is not probed (a connection could take its one
    // place): its name is listed as it was kept.
    const bool network = is_tcp_port_name(wanted);
    QStringList ports;
    if (options_.probe_ports) {
        // The wanted port stays listed when it cannot be opened, so its reason can be shown.
        for (const PortInfo& p : probe_ports(wanted.empty() || network ? std::vector<std::string>{} : std::vector{wanted})) {
            if (p.available || p.path == wanted) ports << qs(p.path);
        }
    }
    if (network) ports << qs(wanted);
    fill_ports(ports, qs(wanted));
    ui_.combo("cmb_baud")->setCurrentIndex(s.BaudIndex);
    ui_.combo("cmb_addr")->setCurrentIndex(s.SlaveAddress - 1);
    ui_.combo("cmb_srate")->setCurrentIndex(s.LogRateIndex);

    set_com();
    present_image(ed_);
    keep_replaced_configuration(ed_);
}

void MainWindow::wire_files()
{
    const QString recent_path = QFileInfo(options_.settings_path).absoluteDir().filePath(qs(recent_files_name));
    recent_ = new RecentFiles(ed_, ui_.button("cmd_recent"), recent_path, !options_.keep_settings_file, this);
    recent_->notice = [this](const QString& text) { show_transfer(text); };
    recent_->drop_missing();
    ed_.file_kept = [this](const QString& path) {
        recent_->note(path);
        show_window_title(ed_);
        show_unsaved_mark(ed_);
    };
    new FileDrop(ed_, this);
    unsaved_mark_timer_ = new QTimer(this);
    unsaved_mark_timer_->setInterval(unsaved_mark_tick_ms);
    connect(unsaved_mark_timer_, &QTimer::timeout, this, [this] {
        if (!closed_) show_unsaved_mark(ed_);
    });
    unsaved_mark_timer_->start();
    // A log file name may be typed as well as chosen.
    QLineEdit* log_file = ui_.edit("txt_file");
    connect(log_file, &QLineEdit::editingFinished, this, [this, log_file] {
        const QString typed = log_file->text().trimmed();
        ed_.settings.LogFileName = typed.toStdString();
        log_file->setToolTip(typed);
    });
}

void MainWindow::set_online_windows(OnlineWindowBase* multi_sensor, OnlineWindowBase* density_velocity)
{
    online_multi_ = multi_sensor;
    online_density_ = density_velocity;
}

void MainWindow::set_calibration_dialogs(CalibOut* out, CalibFull* full, CalibLumio* lumio)
{
    connect_calibration_buttons(ed_, CalibrationDialogs{out, full, lumio}, this);
    calibration_dialogs_ = {out, full, lumio};
}

void MainWindow::watch_left_running()
{
    if (closed_) return;
    // A dialog or a message on the screen may be using the unit (a new run,
    // the find-unit search on the session's port): no request then.
    const bool may_attempt = session_.PortOpen && !QApplication::activeModalWidget();
    const LeftRunningWatch::Step step = left_running_.step(may_attempt);
    status_->set_warning(qs(step.warning));
    if (step.attempted) show_port_state();
    for (const std::string& ended : step.ended) session_.user().show_info(ended);
}

}  // namespace gnx::gui
