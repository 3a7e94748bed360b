/*
 * Looks widgets up in a hash from object name to plain pointer, then reads or changes them by that
 * name. The index call has to come before any lookup, and again once named widgets are created or
 * destroyed, because the stored pointers do not follow either. The typed accessors and show abort
 * on a name they cannot resolve, while shown, enable, text and set_text tolerate an unknown one.
 * Calls dealing with captions or visibility ask tab_place first, since a page's title and
 * visibility belong to its QTabWidget.
 */
#include "common/controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>

namespace gnx::gui {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void Controls::index(QWidget* root)
{
    ++generation_;
    by_name_.clear();
    if (!root->objectName().isEmpty()) by_name_.insert(root->objectName(), root);
    // Dialogs and menus owned by the window are windows of their own; their
    // controls are not this window's.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->window() != root->window()) continue;
        // Qt gives its internal helper widgets names beginning with "qt_"; they stay out of the
        // index.
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
            // Inserting replaces an earlier entry, so of two widgets with the same name the one
            // found later wins, even over root.
            by_name_.insert(w->objectName(), w);
        }
    }
}

QWidget* Controls::widget(std::string_view name) const { return by_name_.value(qs(name), nullptr); }

template <class T>
T* Controls::typed(std::string_view name) const
{
    // qobject_cast passes nullptr through, so an unknown name and a wrong type both end in the
    // abort below.
    T* w = qobject_cast<T*>(widget(name));
    if (!w) {
        std::fprintf(stderr, "control %.*s missing or of another kind\n", static_cast<int>(name.size()), name.data());
        std::abort();
    }
    return w;
}

QLineEdit* Controls::edit(std::string_view name) const { return typed<QLineEdit>(name); }
QComboBox* Controls::combo(std::string_view name) const { return typed<QComboBox>(name); }
QCheckBox* Controls::check(std::string_view name) const { return typed<QCheckBox>(name); }
QLabel* Controls::label(std::string_view name) const { return typed<QLabel>(name); }
QPushButton* Controls::button(std::string_view name) const { return typed<QPushButton>(name); }
QProgressBar* Controls::bar(std::string_view name) const { return typed<QProgressBar>(name); }
QGroupBox* Controls::group(std::string_view name) const { return typed<QGroupBox>(name); }
QTabWidget* Controls::tabs(std::string_view name) const { return typed<QTabWidget>(name); }

TabPlace tab_place(const QWidget* page)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so a page's grandparent is the tab
    // widget. A control placed on a page fails one of the two casts and yields {nullptr, -1}.
    auto* stack = qobject_cast<QStackedWidget*>(page ? page->parentWidget() : nullptr);
    auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr);
    if (!tabs) return {};
    const int i = tabs->indexOf(const_cast<QWidget*>(page));
    return i < 0 ? TabPlace{} : TabPlace{tabs, i};
}

bool Controls::shown(std::string_view name) const
{
    QWidget* w = widget(name);
    if (!w) return false;
    // Must precede isHidden: the stack hides each page that is not current, though its tab may be
    // visible.
    if (const TabPlace t = tab_place(w); t.tabs) return t.tabs->isTabVisible(t.index);
    return !w->isHidden();
}

void Controls::show(std::string_view name, bool visible) const
{
    QWidget* w = widget(name);
    if (!w) {
        std::fprintf(stderr, "control %.*s missing\n", static_cast<int>(name.size()), name.data());
        std::abort();
    }
    if (const TabPlace t = tab_place(w); t.tabs) {
        t.tabs->setTabVisible(t.index, visible);
        return;
    }
    w->setVisible(visible);
}

void Controls::enable(std::string_view name, bool enabled) const
{
    if (QWidget* w = widget(name)) w->setEnabled(enabled);
}

QString Controls::text(std::string_view name) const
{
    QWidget* w = widget(name);
    if (!w) return {};
    if (const TabPlace t = tab_place(w); t.tabs) return t.tabs->tabText(t.index);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    // Without a selection an editable box could still return typed text, so index -1 gives an
    // empty string.
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex() < 0 ? QString() : c->currentText();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    return {};
}

// Kinds not handled below, combo boxes among them, are left unchanged.
void Controls::set_text(std::string_view name, const QString& text) const
{
    QWidget* w = widget(name);
    if (!w) return;
    if (const TabPlace t = tab_place(w); t.tabs) {
        t.tabs->setTabText(t.index, text);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(text);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(text);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(text);
    }
}

}  // namespace gnx::gui
