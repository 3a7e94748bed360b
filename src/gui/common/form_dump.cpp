/*
 * Turns a live window into data that can be read outside the program: a JSON object describing its
 * named controls, and PNG pictures of tab pages. form_description indexes the window with
 * Controls, runs describe on each entry and adds what a message box or input dialog shows;
 * write_form_description stores the result in a file. describe takes a control's place from
 * pages_of, and its text and visibility from the tab where the control is itself a page.
 * render_pages works on the window in use: it switches tabs, lets Qt process events, and finally
 * selects the former tabs again.
 */
#include "common/form_dump.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSaveFile>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

#include "common/controls.h"

namespace gnx::gui {
namespace {

// The innermost tab page holding w, and the editor page (outermost); for the
// controls outside the editor the panel they sit on (Panel1, stb_stat).
void pages_of(const QWidget* w, QString& page, QString& subpage)
{
    QString panel;
    // The walk goes outward from w, so subpage keeps the first tab page met and page ends as the
    // last. A control on page B, inside a tab widget on page A, gives page A and subpage B. With
    // one level both names are equal and the subpage is dropped. A tab page counts as its own
    // page, since the walk starts at w itself.
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (const TabPlace t = tab_place(p); t.tabs) {
            if (subpage.isEmpty()) subpage = p->objectName();
            page = p->objectName();
        }
        if (panel.isEmpty() && p != w && (p->objectName() == "Panel1" || p->objectName() == "stb_stat")) {
            panel = p->objectName();
        }
    }
    if (page == subpage) subpage.clear();
    if (page.isEmpty()) page = panel;
}

QJsonArray screen_rect(const QWidget* w, const QRect& r)
{
    // r is in w's own coordinates; only its corner needs mapping, as width and height stay the
    // same.
    const QPoint at = w->mapToGlobal(r.topLeft());
    return QJsonArray{at.x(), at.y(), r.width(), r.height()};
}

QJsonObject describe(QWidget* w)
{
    QJsonObject o;
    o["name"] = w->objectName();
    o["class"] = w->metaObject()->className();
    QString page;
    QString subpage;
    pages_of(w, page, subpage);
    o["page"] = page;
    if (!subpage.isEmpty()) o["subpage"] = subpage;
    if (const TabPlace t = tab_place(w); t.tabs) {
        o["visible"] = t.tabs->isTabVisible(t.index);
        o["text"] = t.tabs->tabText(t.index);
        // Where the page's tab sits on its tab bar; none while the tab is hidden.
        const QRect tab = t.tabs->tabBar()->tabRect(t.index);
        o["tab_geometry"] = tab.isNull() ? QJsonValue() : QJsonValue(screen_rect(t.tabs->tabBar(), tab));
    } else {
        o["visible"] = !w->isHidden();
    }
    // On screen: shown within its window and the window shown (while the
    // window closes, its controls have not been told yet).
    o["shown"] = w->isVisibleTo(w->window()) && w->window()->isVisible();
    o["enabled"] = w->isEnabled();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // What is typed into a password field stays on the screen.
        const bool masked = e->echoMode() != QLineEdit::Normal;
        o["text"] = masked ? QString() : e->text();
        // Tells a reader that the empty text was withheld, not that the field is empty. Every echo
        // mode other than Normal counts as masked.
        if (masked) o["masked"] = true;
    }
    if (auto* l = qobject_cast<QLabel*>(w)) o["text"] = l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) o["text"] = g->title();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) o["text"] = m->toPlainText();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        o["text"] = b->text();
        // The key appears only for checkable buttons, so a plain push button is not mistaken for
        // an unchecked box.
        if (b->isCheckable()) o["checked"] = b->isChecked();
    }
    if (auto* bar = qobject_cast<QProgressBar*>(w)) o["value"] = bar->value();
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        o["index"] = c->currentIndex();
        o["text"] = c->currentIndex() < 0 ? QString() : c->currentText();
        QJsonArray items;
        for (int i = 0; i < c->count(); ++i) items.append(c->itemText(i));
        o["items"] = items;
    }
    o["tooltip"] = w->toolTip();
    o["geometry"] = screen_rect(w, w->rect());
    return o;
}

}  // namespace

QByteArray form_description(QWidget* window)
{
    Controls ui;
    ui.index(window);
    QStringList names = ui.all().keys();
    // QHash promises no order; sorting by name keeps the controls in a stable order, so that two
    // dumps can be compared.
    names.sort();
    QJsonArray controls;
    for (const QString& n : names) controls.append(describe(ui.all().value(n)));
    QJsonObject root;
    root["window"] = window->objectName();
    root["class"] = window->metaObject()->className();
    root["title"] = window->windowTitle();
    // Qt's own dialogs name no controls: their message and buttons instead.
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        root["text"] = box->text();
        QJsonArray buttons;
        for (QAbstractButton* b : box->buttons()) buttons.append(b->text());
        root["buttons"] = buttons;
    }
    if (auto* input = qobject_cast<QInputDialog*>(window)) root["text"] = input->labelText();
    root["controls"] = controls;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool write_form_description(QWidget* window, const QString& path)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a reader finds
    // either the old description or the whole new one. A failed write makes commit return false,
    // which is why the result of write is not tested by itself.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(form_description(window));
    return file.commit();
}

QStringList render_pages(QTabWidget* pages, const QString& dir)
{
    QStringList written;
    QDir().mkpath(dir);
    const int current = pages->currentIndex();
    for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabVisible(i)) continue;
        pages->setCurrentIndex(i);
        QWidget* page = pages->widget(i);
        // Lets the pending show and layout events of the newly selected page run before its
        // picture is taken.
        QApplication::processEvents();
        // A scrolling page is rendered whole, not only the part in view.
        QWidget* content = page;
        if (auto* area = qobject_cast<QScrollArea*>(page)) content = area->widget();
        const QString name = page->objectName();
        if (content->grab().save(QDir(dir).filePath(name + ".png"))) written << name;
        for (QTabWidget* sub : content->findChildren<QTabWidget*>()) {
            if (sub == pages) continue;
            const int sub_current = sub->currentIndex();
            for (int j = 0; j < sub->count(); ++j) {
                // isVisibleTo looks no further up than content, so a tab widget hidden within the
                // page is passed over whatever the state of the window around it.
                if (!sub->isTabVisible(j) || !sub->isVisibleTo(content)) continue;
                sub->setCurrentIndex(j);
                QApplication::processEvents();
                const QString sub_name = sub->widget(j)->objectName();
                // The whole outer page is grabbed again for each sub-page, so the picture shows
                // the sub-page in its surroundings. A name enters the list only if its file was
                // saved.
                if (content->grab().save(QDir(dir).filePath(sub_name + ".png"))) written << sub_name;
            }
            // Selected again before the next tab widget is taken, so the pictures of that one show
            // this one in its former state.
            sub->setCurrentIndex(sub_current);
        }
    }
    pages->setCurrentIndex(current);
    return written;
}

}  // namespace gnx::gui
