#pragma once
// The fields whose value differs from the configuration last read, loaded,
// saved or written carry a mark beside them (a coloured bar left of the
// field, drawn by its own small widget so that it reads on greyed fields and
// in every style), and the tabs holding such fields show a "•" right of
// their caption (a button of the tab: the caption stays as it is). The
// comparison is the core's (changed_values) on the form's image against the
// kept one, as the close question makes it.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "form/config_changes.h"

class QWidget;

namespace gnx::gui {

struct Editor;

// The changes of the form against the kept configuration.
std::vector<ValueChange> form_changes(Editor& ed);

// The mark a tab holding changes shows right of its caption.
inline constexpr const char* changes_tab_mark = "\u2022";
// The dynamic property the mark widgets carry (they have no object name).
inline constexpr const char* change_mark_property = "gnx_change_mark";

class ChangeMarks : public QObject {
public:
    ChangeMarks(Editor& ed, QWidget* window);
    // Marks again soon (once, after the events at hand).
    void schedule();
    // Marks again now.
    void refresh();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void place(QWidget* field);
    void mark_tabs(const std::vector<QWidget*>& changed);

    Editor& ed_;
    QWidget* window_;
    QTimer timer_;
    std::map<QWidget*, QPointer<QWidget>> marks_;  // field -> its mark
};

}  // namespace gnx::gui
