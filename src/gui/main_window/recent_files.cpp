#include "main_window/recent_files.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QStringList>

#include "main_window/actions.h"
#include "editor/editor.h"
#include "files/recent_files.h"

namespace gnx::gui {

RecentFiles::RecentFiles(Editor& ed, QPushButton* button, QString path, bool store, QObject* parent)
    : QObject(parent), ed_(ed), button_(button), menu_(new QMenu(button)), path_(std::move(path)), store_(store)
{
    menu_->setObjectName("men_recent");
    list_ = read_recent_files(path_.toStdString(), ed_.user());
    button_->setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        drop_missing();
        fill_menu();
    });
    fill_menu();
    apply_texts();
}

void RecentFiles::note(const QString& absolute_path)
{
    add_recent_file(list_, absolute_path.toStdString());
    store();
    fill_menu();
}

bool RecentFiles::drop_missing()
{
    QStringList gone;
    std::vector<std::string> kept;
    for (const std::string& path : list_) {
        if (QFileInfo(QString::fromStdString(path)).isFile()) {
            kept.push_back(path);
        } else {
            gone << QDir::toNativeSeparators(QString::fromStdString(path));
        }
    }
    if (gone.isEmpty()) return false;
    list_ = std::move(kept);
    store();
    if (notice) notice(qs(ed_.session.texts(MsgId::MsgRecentFilesGone)).arg(gone.join(", ")));
    return true;
}

void RecentFiles::apply_texts()
{
    button_->setToolTip(qs(ed_.session.texts(MsgId::RecentFilesTitle)));
    menu_->setTitle(qs(ed_.session.texts(MsgId::RecentFilesTitle)));
    fill_menu();
}

void RecentFiles::fill_menu()
{
    menu_->clear();
    if (list_.empty()) {
        menu_->addAction(qs(ed_.session.texts(MsgId::RecentFilesNone)))->setEnabled(false);
        return;
    }
    int number = 1;
    for (const std::string& path : list_) {
        const QString shown = QDir::toNativeSeparators(QString::fromStdString(path));
        // The name first, so that the entries read apart; the folder after it.
        // A '&' of the name is shown, not taken as the entry's key.
        QString name = QFileInfo(shown).fileName();
        QString folder = QFileInfo(shown).absolutePath();
        name.replace("&", "&&");
        folder.replace("&", "&&");
        QAction* a = menu_->addAction(QString("&%1  %2   (%3)").arg(number++).arg(name, folder));
        a->setToolTip(shown);
        a->setData(QString::fromStdString(path));
        connect(a, &QAction::triggered, this, [this, path] { open_entry(path); });
    }
}

void RecentFiles::open_entry(const std::string& path)
{
    if (!QFileInfo(QString::fromStdString(path)).isFile()) {
        drop_missing();
        fill_menu();
        return;
    }
    load_configuration_from(ed_, QString::fromStdString(path));
}

void RecentFiles::store()
{
    if (store_) write_recent_files(path_.toStdString(), list_, ed_.user());
}

}  // namespace gnx::gui
