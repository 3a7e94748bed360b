// The main window's menus: the language and firmware-version menus of the
// status bar, which mark the current choice when they open, and the expert
// page's menu that asks for the access code; what choosing a language or a
// firmware version does to the editor.
#include "main_window/main_window.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>

#include "editor/entry.h"
#include "editor/layout.h"
#include "editor/presentation.h"
#include "files/access_code.h"
#include "files/settings_file.h"
#include "link/traffic_window.h"
#include "main_window/recent_files.h"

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

}  // namespace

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

}  // namespace gnx::gui
