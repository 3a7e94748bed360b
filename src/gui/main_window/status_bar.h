#pragma once
// The main window's status bar: four panels of fixed widths (program
// version, firmware version, language, messages). A right click on the
// language panel asks for the language menu, on the firmware panel for the
// firmware-version menu.
#include <QWidget>

class QLabel;

namespace gnx::gui {

enum class StatusMenu { none, language, firmware };

// Which menu a right click at x opens, for panels 0..2 of widths w0..w2
// starting at x = 0. A click on a border between two panels opens none.
StatusMenu status_menu_at(int x, int w0, int w1, int w2);

inline constexpr int status_panel_widths[] = {190, 220, 160, 50};

class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);
    QLabel* panel(int i) const { return panels_[i]; }
    // What the unit may still be doing without the program's say (a trial
    // current, a capture run), beside the message panel; hidden while empty.
    void set_warning(const QString& text);
    QLabel* warning() const { return warning_; }

signals:
    void menu_requested(gnx::gui::StatusMenu menu, QPoint global_position);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* panels_[4] = {};
    QLabel* warning_ = nullptr;
};

}  // namespace gnx::gui
