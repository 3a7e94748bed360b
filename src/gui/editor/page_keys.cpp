/*
 * Turns Ctrl+Tab and Ctrl+Shift+Tab into page changes through an application-wide event filter:
 * eventFilter reduces the key to a step of +1 or -1, and next_shown_page finds the page to switch
 * to.
 */
#include "editor/page_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>

namespace gnx::gui {

int next_shown_page(const QTabWidget& pages, int from, int step)
{
    const int count = pages.count();
    if (count == 0) return from;
    int page = from;
    for (int pass = 0; pass < count; ++pass) {
        // Adding count before the second modulo keeps the index from going negative, as -1 % 4 is
        // -1 in C++: from page 0 of 4, step -1 gives 3.
        page = ((page + step) % count + count) % count;
        if (page == from) break;
        if (pages.isTabVisible(page) && pages.isTabEnabled(page)) return page;
    }
    return from;
}

PageKeys::PageKeys(QWidget* window, QTabWidget* pages) : QObject(window), window_(window), pages_(pages)
{
    qApp->installEventFilter(this);
}

PageKeys::~PageKeys() { qApp->removeEventFilter(this); }

bool PageKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!(key->modifiers() & Qt::ControlModifier)) return false;
    int step = 0;
    if (key->key() == Qt::Key_Tab) step = key->modifiers() & Qt::ShiftModifier ? -1 : 1;
    // Qt usually reports Shift+Tab as Key_Backtab, so both forms are accepted.
    if (key->key() == Qt::Key_Backtab) step = -1;
    if (step == 0) return false;
    const int page = next_shown_page(*pages_, pages_->currentIndex(), step);
    if (page != pages_->currentIndex()) {
        pages_->setCurrentIndex(page);
        // The focus goes with the page: the tab bar, from where Tab enters it.
        pages_->setFocus(Qt::TabFocusReason);
    }
    // Swallowed even when the page stays the same, so the tab widget's own Ctrl+Tab handling does
    // not act on it too.
    return true;
}

}  // namespace gnx::gui
