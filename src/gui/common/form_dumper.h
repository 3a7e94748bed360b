#pragma once
// --dump-form PATH: keeps the form descriptions of the program's windows on
// disk while it runs, and a record of the message boxes a person saw.
//
// The main window's description is PATH; every other window's (dialogs, the
// online windows, Qt's message and input dialogs) is PATH with the window's
// object name (its class when it has none) before the extension:
// form.json -> form.TCalib_Out.json. A description is written when its
// window is shown, after each of its polls (announce_poll), when the current
// page of one of its tab widgets changes and when it closes; and, one
// zero-time step later with the layouts still asked for done, again whenever
// one of those or a change of the window's layout (a control moved, resized,
// shown or hidden, the window placed, announce_rebuilt) has happened, so that
// the geometry on disk is where a click finds each control on the screen. Message boxes
// are appended to PATH.messages.jsonl, one JSON object a line: the
// catalogue key (null for a text of no entry), the text, the closing button.
//
// It watches the windows through an event filter on the application; the
// windows themselves only announce their polls. Every file is written as
// every output is (a FIFO or a device node is never replaced). A file that
// cannot be written is reported once on stderr with its reason, and the
// program, left running, ends with exit status 1 (write_failed()).
#include <QObject>
#include <QPointer>
#include <QList>
#include <QString>
#include <QTimer>
#include <optional>
#include <string>

class QWidget;

namespace gnx::gui {

class FormDumper : public QObject {
    Q_OBJECT
public:
    FormDumper(const QString& path, QWidget* main_window);
    ~FormDumper() override;

    // Writes the window's description now.
    void write(QWidget* window);
    // Appends one closed message box.
    void record_message(const QString& text, const QString& button);

    QString path_of(const QWidget* window) const;
    QString messages_path() const { return path_ + QStringLiteral(".messages.jsonl"); }
    // Whether a file could not be written (told on stderr).
    bool write_failed() const { return reported_; }
    // Why PATH cannot take a dump ("PATH: reason"), looked at before the start.
    static std::optional<std::string> refusal(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch_tabs(QWidget* window);
    void tab_changed();
    void settle_later(QWidget* window);
    void write_settled();
    void failed(const std::string& error);

    QString path_;
    QPointer<QWidget> main_;
    bool reported_ = false;
    QList<QPointer<QWidget>> pending_;  // windows to write once their layout has settled
    QTimer settle_timer_;
    bool settling_ = false;
};

// PATH with NAME before the extension.
QString form_dump_path(const QString& path, const QString& name);

}  // namespace gnx::gui
