#pragma once
// The configurations last saved or loaded: the menu of the button beside
// "Konfiguration laden", newest first, kept in the companion file beside the
// settings file (files/recent_files.h). An entry whose file is gone is taken
// off the list when the menu opens or the entry is chosen, and the status bar
// names it.
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QPushButton;

namespace gnx::gui {

struct Editor;

class RecentFiles : public QObject {
    Q_OBJECT
public:
    // path: the companion file; store false leaves it as it was (diagnostic runs).
    RecentFiles(Editor& ed, QPushButton* button, QString path, bool store, QObject* parent);

    const std::vector<std::string>& list() const { return list_; }
    QMenu* menu() const { return menu_; }
    // A file saved or loaded: first in the list, the file written.
    void note(const QString& absolute_path);
    // The entries whose files are gone are taken off; true when one was.
    bool drop_missing();
    // The button's hint and the menu's texts in the active language.
    void apply_texts();
    // Told the status bar's note of entries taken off.
    std::function<void(const QString&)> notice;

private:
    void fill_menu();
    void open_entry(const std::string& path);
    void store();

    Editor& ed_;
    QPushButton* button_;
    QMenu* menu_;
    QString path_;
    bool store_;
    std::vector<std::string> list_;
};

}  // namespace gnx::gui
