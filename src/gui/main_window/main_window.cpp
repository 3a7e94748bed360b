#include "main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "model/default_config.h"
#include "model/selection_lists.h"
#include "online/online_poll.h"
#include "files/data_logger.h"
#include "online/online_window_base.h"
#include "calibration/calibration_actions.h"
#include "calibration/calibration_dialogs.h"
#include "calibration/output_trim.h"
#include "main_window/actions.h"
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
#include "service/external_program.h"
#include "main_window/file_drop.h"
#include "main_window/recent_files.h"
#include "main_window/window_title.h"
#include "files/recent_files.h"
#include "link/find_unit_dialog.h"
#include "service/service_actions.h"
#include "link/traffic_window.h"
#include "reports/printout.h"
#include "serial/port_probe.h"
#include "serial/tcp_port_name.h"
#include "online/log_viewer.h"

namespace gnx::gui {
namespace {

struct VersionItem {
    const char* name;
    const char* caption;
    int tag;
};
constexpr VersionItem version_items[] = {
    {"Ver6001", "Ver.: 6.00", 600}, {"Ver6111", "Ver.: 6.11", 611}, {"Ver6121", "Ver.: 6.12", 612},
    {"Ver6131", "Ver.: 6.14", 614}, {"Ver6201", "Ver.: 6.20", 620}, {"Ver6301", "Ver.: 6.30", 630},
    {"Ver6321", "Ver.: 6.32", 632}, {"Ver6331", "Ver.: 6.33", 633}, {"Ver6341", "Ver.: 6.34", 634},
    {"Ver6351", "Ver.: 6.35", 635},
};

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
    : session_(session), options_(std::move(options)), ed_{session, ui_, files, 0, {}, {}, {}, {}, false, false, {}, {}, {}, {}, {}}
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

void MainWindow::build_menus()
{
    men_popup_ = new QMenu(this);
    men_popup_->setObjectName("men_popup");
    const char* languages[][2] = {{"Deutsch1", "Deutsch"}, {"English1", "English"}, {"Francaise1", "Français"}};
    for (int i = 0; i < 3; ++i) {
        QAction* a = men_popup_->addAction(QString::fromUtf8(languages[i][1]));
        a->setObjectName(languages[i][0]);
        connect(a, &QAction::triggered, this, [this, i] { set_language(i); });
    }
    men_popup_ver_ = new QMenu(this);
    men_popup_ver_->setObjectName("men_popup_ver");
    for (const VersionItem& v : version_items) {
        QAction* a = men_popup_ver_->addAction(v.caption);
        a->setObjectName(v.name);
        a->setData(v.tag);
        connect(a, &QAction::triggered, this, [this, a] { choose_firmware(a->data().toInt()); });
    }
    // Both menus mark the current choice when they open.
    for (QAction* a : men_popup_->actions() + men_popup_ver_->actions()) a->setCheckable(true);
    connect(men_popup_, &QMenu::aboutToShow, this, [this] {
        const QList<QAction*> items = men_popup_->actions();
        for (int i = 0; i < items.size(); ++i) items[i]->setChecked(i == ed_.LanguageIndex);
    });
    connect(men_popup_ver_, &QMenu::aboutToShow, this, [this] {
        for (QAction* a : men_popup_ver_->actions()) a->setChecked(a->data().toInt() == session_.image.firmware_version());
    });
    popup_access_ = new QMenu(this);
    popup_access_->setObjectName("Popup_access");
    QAction* access = popup_access_->addAction("Zugangscode eingeben");
    access->setObjectName("men_access_acc");
    connect(access, &QAction::triggered, this, [this] {
        bool ok = false;
        const QString typed = QInputDialog::getText(this, qs(session_.texts(MsgId::AccessCodeTitle)), qs(session_.texts(MsgId::MsgServicePassword)),
                                                    QLineEdit::Password, "", &ok);
        ui_.show("tab_exp_temp", ok && access_code_matches(ed_.settings, typed.toStdString()));
    });
}

void MainWindow::wire()
{
    for (const char* box : {"cmb_com", "cmb_addr", "cmb_baud", "cmb_loc_parity"}) {
        connect(ui_.combo(box), &QComboBox::activated, this, [this] { set_com(); });
    }
    // A port name typed into the box (a serial device server's
    // tcp://HOST:PORT, a device the probe does not list) is taken with Enter
    // or when the box is left.
    QComboBox* com = ui_.combo("cmb_com");
    com->setEditable(true);
    com->setInsertPolicy(QComboBox::NoInsert);
    // Long names (a by-id link, a device server's address) scroll in the box
    // and show whole in its list, instead of pushing it out of the panel.
    com->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    com->setMinimumContentsLength(12);
    com->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (QLayout* cell = com->parentWidget()->layout()) cell->setAlignment(com, Qt::Alignment());
    connect(com->lineEdit(), &QLineEdit::editingFinished, this, [this] { take_typed_port(); });
    connect(pages_, &QTabWidget::currentChanged, this, [this] { apply_layout(ed_); });
    new PageKeys(this, pages_);
    connect(status_, &StatusBar::menu_requested, this, [this](StatusMenu menu, QPoint at) {
        (menu == StatusMenu::language ? men_popup_ : men_popup_ver_)->popup(at);
    });
    auto click = [this](const char* name, auto action) {
        connect(ui_.button(name), &QPushButton::clicked, this, [this, action] { action(ed_); });
    };
    connect(ui_.button("cmd_online"), &QPushButton::clicked, this, [this] { cmd_onlineClick(); });
    click("cmd_read", cmd_readClick);
    click("cmd_write", cmd_writeClick);
    click("cmd_save", save_configuration);
    click("cmd_Load", load_configuration);
    click("cmd_cfg_comp", compare_configuration);
    click("cmd_default_cal", cmd_default_calClick);
    click("cmd_def_param", cmd_def_paramClick);
    click("cmd_print", [this](Editor& ed) { cmd_printClick(ed, this); });
    click("cmd_find_unit", [this](Editor& ed) { cmd_find_unitClick(ed, this); });
    connect(ui_.combo("cmb_srate"), &QComboBox::activated, this, [this](int index) { ed_.settings.LogRateIndex = index; });
    click("cmd_file_sel", [this](Editor& ed) { choose_log_file(ed); });
    click("cmd_view_log", [this](Editor& ed) { show_log_viewer(this, valid_language_index(ed.LanguageIndex) ? static_cast<Language>(ed.LanguageIndex) : Language::german,
                        ed.sep(), {});
    });
    for (const char* refresh : {"cmd_srv_refresh", "cmd_srv_refresh_1", "Button1"}) click(refresh, cmd_srv_refreshClick);
    click("cmd_sensor_dump", cmd_sensor_dumpClick);
    for (int tag = 0; tag < 3; ++tag) {
        const std::string name = "cmd_set_addr_" + std::to_string(tag + 1);
        connect(ui_.button(name), &QPushButton::clicked, this, [this, tag] { cmd_set_addr_1Click(ed_, tag); });
    }
    click("cmd_open_exec", cmd_open_execClick);
    click("cmd_exec", cmd_execClick);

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

void MainWindow::fill_ports(const QStringList& ports, const QString& saved)
{
    QComboBox* box = ui_.combo("cmb_com");
    box->clear();
    box->addItems(ports);
    box->setCurrentIndex(saved.isEmpty() ? -1 : static_cast<int>(ports.indexOf(saved)));
}

void MainWindow::take_typed_port()
{
    // The window closing takes the focus from the box; the port stays closed.
    if (closed_) return;
    QComboBox* box = ui_.combo("cmb_com");
    const QString typed = box->currentText().trimmed();
    if (typed.toStdString() == session_.connection.PortName) {
        if (box->currentIndex() >= 0) box->setEditText(box->itemText(box->currentIndex()));
        return;
    }
    int index = typed.isEmpty() ? -1 : static_cast<int>(box->findText(typed));
    if (index < 0 && !typed.isEmpty()) {
        box->addItem(typed);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
    set_com();
}

void MainWindow::set_com()
{
    ConnectionSettings& c = session_.connection;
    c.PortName = ui_.combo("cmb_com")->currentIndex() < 0 ? std::string() : ui_.combo("cmb_com")->currentText().toStdString();
    const int baud = ui_.combo("cmb_baud")->currentIndex();
    c.BaudRate = baud_table[std::clamp(baud, 0, 3)];
    c.SlaveAddress = ui_.combo("cmb_addr")->currentIndex() + 1;
    const int parity = ui_.combo("cmb_loc_parity")->currentIndex();
    c.parity = parity < 0 ? std::nullopt : std::optional<Parity>(static_cast<Parity>(parity));
    // A connection to a device server may take its time-out.
    const bool network = is_tcp_port_name(c.PortName);
    if (network) session_.user().set_busy(true);
    session_.set_com();
    if (network) session_.user().set_busy(false);
    show_port_state();
    apply_layout(ed_);
}

void MainWindow::choose_log_file(Editor& ed)
{
    const QFileInfo current(qs(ed.settings.LogFileName));
    const QString start = !ed.settings.LogFileName.empty() && current.absoluteDir().exists() ? current.absolutePath()
                                                                                           : QDir::currentPath();
    const QString path = ed.files.choose_save_path("", start, qs(session_.texts(MsgId::LogFileDesc)), "Log-Datei", "csv");
    if (path.isEmpty()) return;
    ed.settings.LogFileName = path.toStdString();
    ui_.set_text("txt_file", path);
    ui_.widget("txt_file")->setToolTip(path);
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

void MainWindow::cmd_onlineClick()
{
    if (!may_replace_edits(ed_)) return;
    session_.user().set_busy(true);
    DeviceContext ctx = session_.device();
    std::optional<OnlineWindow> which;
    read_replacing(ed_, [&] {
        which = read_for_online(ctx);
        return which.has_value();
    });
    session_.user().set_busy(false);
    show_port_state();
    if (!which) return;
    apply_layout(ed_);
    present_image(ed_);
    keep_replaced_configuration(ed_);
    OnlineWindowBase* window = *which == OnlineWindow::density_velocity ? online_density_ : online_multi_;
    if (!window) return;

    MainWindowFacts facts;
    facts.flow_unit = ui_.text("lbl_unit_ma").toStdString();
    facts.total_unit = ui_.text("txt_unit_p").toStdString();
    facts.volume_unit = ui_.text("cmb_unit_aflow").toStdString();
    facts.log_file_chosen = !ed_.settings.LogFileName.empty();
    OnlineTickSettings settings;
    settings.language = valid_language_index(ed_.LanguageIndex) ? static_cast<Language>(ed_.LanguageIndex) : Language::german;
    settings.decimal_separator = session_.DecimalSeparator;
    settings.log = LogSettings{ed_.settings.LogFileName, ed_.settings.LogRateIndex};
    if (ui_.shown("cmb_dsp_mult")) settings.display_factor = ui_.text("cmb_dsp_mult").toStdString();
    window->run(facts, settings);
}

void MainWindow::show_port_state()
{
    QString reason;
    if ((!session_.PortOpen || session_.port().lost()) && !session_.connection.PortName.empty()) {
        reason = qs(session_.texts(port_open_message(session_.port().last_open_error())));
    }
    ui_.widget("cmb_com")->setToolTip(reason.isEmpty() ? qs(session_.connection.PortName) : reason);
    QString text = reason;
    QString hint = reason;
    if (settings_notice_) {
        const QString notice = qs(session_.texts(*settings_notice_));
        text = reason.isEmpty() ? notice : reason + "  " + notice;
        // Why it could not be kept names a path: in the panel's hint, whole.
        hint = settings_notice_reason_.empty() ? text : text + "\n" + qs(settings_notice_reason_);
    }
    status_->panel(3)->setText(text);
    status_->panel(3)->setToolTip(hint);
    if (status_->isVisible()) status_->panel(3)->repaint();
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

void MainWindow::show_transfer(const QString& text)
{
    settings_notice_.reset();
    status_->panel(3)->setToolTip(QString());
    status_->panel(3)->setText(text);
    if (status_->isVisible()) status_->panel(3)->repaint();
}

void MainWindow::set_language(int language)
{
    commit_form(ed_);
    ed_.LanguageIndex = language;
    present_image(ed_);
    show_port_state();
    traffic_->apply_texts();
    recent_->apply_texts();
}

void MainWindow::choose_firmware(int version)
{
    commit_form(ed_);
    session_.image.set_firmware_version(version);
    apply_layout(ed_);
    present_image(ed_);
}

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
