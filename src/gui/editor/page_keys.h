#pragma once
// Ctrl+Tab and Ctrl+Shift+Tab step through the editor's shown pages in
// order, wherever the focus is in the main window (a field, a box, the
// calibration sub-pages); a hidden page is never reached.
#include <QObject>

class QTabWidget;
class QWidget;

namespace gnx::gui {

// The shown page next to `from` in direction step (+1 or -1), wrapping
// around; `from` itself when no other page is shown.
int next_shown_page(const QTabWidget& pages, int from, int step);

class PageKeys : public QObject {
public:
    // Watches the key presses of `window` (installed on the application, so
    // it sees them before any control inside the window does).
    PageKeys(QWidget* window, QTabWidget* pages);
    ~PageKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QTabWidget* pages_;
};

}  // namespace gnx::gui
