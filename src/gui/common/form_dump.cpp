#include "common/form_dump.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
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
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <cerrno>
#include <filesystem>

#include "common/controls.h"
#include "files/atomic_file_writer.h"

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
    names.sort();
    QJsonArray controls;
    for (const QString& n : names) controls.append(describe(ui.all().value(n)));
    QJsonObject root;
    root["window"] = window->objectName();
    root["class"] = window->metaObject()->className();
    root["title"] = window->windowTitle();
    // Qt's own dialogs name no controls: their message and buttons instead.
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        // Without the word joiners that keep French words whole in the box.
        root["text"] = QString(box->text()).remove(QChar(0x2060));
        QJsonArray buttons;
        for (QAbstractButton* b : box->buttons()) buttons.append(b->text());
        root["buttons"] = buttons;
    }
    if (auto* input = qobject_cast<QInputDialog*>(window)) root["text"] = input->labelText();
    root["controls"] = controls;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<std::string> write_form_description(QWidget* window, const QString& path)
{
    const QByteArray bytes = form_description(window);
    return write_file_atomically(path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

RenderedPages render_pages(QTabWidget* pages, const QString& dir)
{
    RenderedPages result;
    // No folder given is no folder: never the current one, which a Load has
    // made the configuration's.
    if (dir.isEmpty()) {
        result.error = system_error_text(std::string(), ENOENT);
        return result;
    }
    std::error_code made;
    const std::filesystem::path folder(dir.toStdString());
    std::filesystem::create_directories(folder, made);
    if (!std::filesystem::is_directory(folder)) {
        result.error = system_error_text(dir.toStdString(), made ? made.value() : ENOTDIR);
        return result;
    }
    // Each picture is written as every output is; the first that fails ends
    // the rendering with its reason.
    const auto save = [&](QWidget* content, const QString& name) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        const QString path = QDir(dir).filePath(name + ".png");
        if (!content->grab().save(&buffer, "PNG")) {
            result.error = system_error_text(path.toStdString(), EIO);
        } else {
            result.error = write_file_atomically(path.toStdString(),
                                                 std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
        }
        if (!result.error) result.written << name;
        return !result.error;
    };
    const int current = pages->currentIndex();
    for (int i = 0; i < pages->count() && !result.error; ++i) {
        if (!pages->isTabVisible(i)) continue;
        pages->setCurrentIndex(i);
        QWidget* page = pages->widget(i);
        QApplication::processEvents();
        // A scrolling page is rendered whole, not only the part in view.
        QWidget* content = page;
        if (auto* area = qobject_cast<QScrollArea*>(page)) content = area->widget();
        if (!save(content, page->objectName())) break;
        for (QTabWidget* sub : content->findChildren<QTabWidget*>()) {
            if (sub == pages) continue;
            const int sub_current = sub->currentIndex();
            for (int j = 0; j < sub->count() && !result.error; ++j) {
                if (!sub->isTabVisible(j) || !sub->isVisibleTo(content)) continue;
                sub->setCurrentIndex(j);
                QApplication::processEvents();
                save(content, sub->widget(j)->objectName());
            }
            sub->setCurrentIndex(sub_current);
            if (result.error) break;
        }
    }
    pages->setCurrentIndex(current);
    return result;
}

}  // namespace gnx::gui
