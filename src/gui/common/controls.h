#pragma once
// Finding the controls of a window by their object names. Every documented
// control is created with its name as objectName; logic, tests and the form
// dump reach it through this index instead of member pointers.
#include <QHash>
#include <QString>
#include <string_view>

class QWidget;
class QLineEdit;
class QComboBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QProgressBar;
class QGroupBox;
class QTabWidget;
class QAbstractButton;

namespace gnx::gui {

class Controls {
public:
    // Indexes every named descendant of root (root included when named).
    void index(QWidget* root);

    QWidget* widget(std::string_view name) const;  // nullptr when unknown
    bool has(std::string_view name) const { return widget(name) != nullptr; }

    // Typed access; a missing control or a control of another kind is a
    // programming error and aborts with its name.
    QLineEdit* edit(std::string_view name) const;
    QComboBox* combo(std::string_view name) const;
    QCheckBox* check(std::string_view name) const;
    QLabel* label(std::string_view name) const;
    QPushButton* button(std::string_view name) const;
    QProgressBar* bar(std::string_view name) const;
    QGroupBox* group(std::string_view name) const;
    QTabWidget* tabs(std::string_view name) const;

    // Shown state as the window's logic means it: a tab page by its tab, any
    // other control by its own visible flag (whether its page is the current
    // one does not matter).
    bool shown(std::string_view name) const;
    void show(std::string_view name, bool visible) const;
    void enable(std::string_view name, bool enabled) const;

    // The text the user sees: a label's or panel's caption, an edit's
    // content, a combo box's selected item (empty without selection), a
    // button's or group's caption, a tab page's tab text.
    QString text(std::string_view name) const;
    // Sets the caption of a label, button, check box, group box or tab page,
    // or the content of an edit field.
    void set_text(std::string_view name, const QString& text) const;

    const QHash<QString, QWidget*>& all() const { return by_name_; }
    // Counts the indexings: what was found by name before is stale once it
    // has changed.
    int generation() const { return generation_; }

private:
    template <class T>
    T* typed(std::string_view name) const;

    QHash<QString, QWidget*> by_name_;
    int generation_ = 0;
};

QString qs(std::string_view text);  // UTF-8 view to QString

// The tab widget and index of a widget that is a tab page, or {nullptr, -1}.
struct TabPlace {
    QTabWidget* tabs = nullptr;
    int index = -1;
};
TabPlace tab_place(const QWidget* page);

}  // namespace gnx::gui
