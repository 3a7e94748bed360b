// The main window's buttons: reading, writing, saving, loading and
// comparing configurations, the default tables, the printout, the unit
// search, the service page's commands, the logger's file and rate, and the
// Online button, which reads the configuration and opens the online window
// of the unit's sensor type.
#include "main_window/main_window.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "editor/layout.h"
#include "editor/presentation.h"
#include "link/find_unit_dialog.h"
#include "main_window/actions.h"
#include "main_window/unsaved_edits.h"
#include "online/log_viewer.h"
#include "online/online_poll.h"
#include "online/online_window_base.h"
#include "reports/printout.h"
#include "service/external_program.h"
#include "service/service_actions.h"
#include "texts/language.h"

namespace gnx::gui {

void MainWindow::wire_buttons()
{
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

}  // namespace gnx::gui
