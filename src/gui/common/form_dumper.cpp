#include "common/form_dumper.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <utility>

#include "common/form_dump.h"
#include "common/window_polled.h"
#include "files/append_file.h"
#include "files/output_file.h"
#include "texts/message_names.h"

namespace gnx::gui {
namespace {

// The program's windows: the main window and dialogs, not menus, tooltips
// or the popups of boxes. A window being destroyed no longer counts as one.
bool is_dumped_window(QObject* o)
{
    auto* w = qobject_cast<QWidget*>(o);
    return w && w->isWindow() && (qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w));
}

}  // namespace

// With the name TCalib_Out, "/tmp/form.json" has its slash at 4 and its dot at 9 and becomes
// "/tmp/form.TCalib_Out.json". In "/tmp/.form" the dot at 5 directly follows the slash, so the
// name is appended: "/tmp/.form.TCalib_Out".
QString form_dump_path(const QString& path, const QString& name)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash + 1) return path + QLatin1Char('.') + name;  // no extension (or a dot file)
    return path.left(dot) + QLatin1Char('.') + name + path.mid(dot);
}

FormDumper::FormDumper(const QString& path, QWidget* main_window) : path_(path), main_(main_window)
{
    settle_timer_.setSingleShot(true);
    settle_timer_.setInterval(0);
    connect(&settle_timer_, &QTimer::timeout, this, &FormDumper::write_settled);
    qApp->installEventFilter(this);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (main_) write(main_);
    });
}

FormDumper::~FormDumper() { qApp->removeEventFilter(this); }

QString FormDumper::path_of(const QWidget* window) const
{
    if (window == main_) return path_;
    QString name = window->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(window->metaObject()->className());
    return form_dump_path(path_, name);
}

void FormDumper::write(QWidget* window)
{
    const QString file = path_of(window);
    if (const auto error = write_form_description(window, file)) failed(*error);
}

bool FormDumper::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide || type == window_polled_event) && !event->spontaneous() &&
        is_dumped_window(watched)) {
        auto* window = static_cast<QWidget*>(watched);
        if (type == QEvent::Show) watch_tabs(window);
        // Written at once, so that a reader finds what was just shown or
        // polled; the positions are written again once Qt has placed it.
        write(window);
        if (type == QEvent::Hide) {
            pending_.removeAll(window);
        } else {
            settle_later(window);
        }
        return false;
    }
    if (type == window_rebuilt_event && is_dumped_window(watched)) {
        settle_later(static_cast<QWidget*>(watched));
        return false;
    }
    // Anything that moves a control of a shown window (its layout settling,
    // a control shown or hidden, the window placed by the window manager)
    // makes the window's positions stale.
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::LayoutRequest || type == QEvent::Show ||
         type == QEvent::Hide) &&
        watched->isWidgetType()) {
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window->isVisible() && is_dumped_window(window)) settle_later(window);
    }
    return false;
}

void FormDumper::settle_later(QWidget* window)
{
    if (!pending_.contains(window)) pending_.append(window);
    if (!settling_ && !settle_timer_.isActive()) settle_timer_.start();
}

// One step after the events that moved something: the layouts still asked
// for are done first, then every window waiting is written with the screen
// positions its controls now have.
void FormDumper::write_settled()
{
    settling_ = true;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    settling_ = false;
    const QList<QPointer<QWidget>> windows = std::exchange(pending_, {});
    for (const QPointer<QWidget>& window : windows)
        if (window && window->isVisible()) write(window);
}

// Tab widgets of a window, connected once each, whenever the window shows.
void FormDumper::watch_tabs(QWidget* window)
{
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (tabs->window() != window) continue;
        // A window may show many times, and UniqueConnection drops the repeats. It does not work
        // with lambdas, so the slot is a member function and finds its tab widget through
        // sender().
        connect(tabs, &QTabWidget::currentChanged, this, &FormDumper::tab_changed, Qt::UniqueConnection);
    }
}

void FormDumper::tab_changed()
{
    auto* tabs = qobject_cast<QTabWidget*>(sender());
    if (!tabs) return;
    QWidget* window = tabs->window();
    if (!window->isVisible() || !is_dumped_window(window)) return;
    write(window);
    settle_later(window);
}

void FormDumper::record_message(const QString& text, const QString& button)
{
    QJsonObject line;
    const std::optional<MsgId> id = find_message(text.toStdString());
    line["key"] = id ? QJsonValue(QString::fromLatin1(message_name(*id).data(),
                                                       static_cast<qsizetype>(message_name(*id).size())))
                     : QJsonValue();
    line["text"] = text;
    line["button"] = button.isEmpty() ? QJsonValue() : QJsonValue(button);
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    // One write a line, so a reader never sees half of one.
    const AppendResult appended = append_in_one_write(messages_path().toStdString(), [&bytes](bool) {
        return bytes.toStdString();
    });
    if (appended.error) failed(*appended.error);
}

std::optional<std::string> FormDumper::refusal(const QString& path)
{
    return examine_output(path.toStdString()).refusal;
}

void FormDumper::failed(const std::string& error)
{
    if (reported_) return;
    reported_ = true;
    std::fprintf(stderr, "form dump: cannot write %s; further failures are not reported\n", error.c_str());
}

}  // namespace gnx::gui
