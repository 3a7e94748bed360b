#include "service/external_program.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>

#include "editor/editor.h"

namespace gnx::gui {
namespace {

constexpr const char* exec_title = "Execute File";

// Drops the person's input to every window while installed; painting,
// timers and the process's own signals go on.
class InputBlocker : public QObject {
public:
    InputBlocker() { qApp->installEventFilter(this); }
    ~InputBlocker() override { qApp->removeEventFilter(this); }
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Drop:
            return true;
        case QEvent::Close:
            // The window's close button: the port comes back after the program.
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
                event->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }
};

QString text(Editor& ed, MsgId id) { return qs(ed.session.texts(id)); }

void show_program(Editor& ed, const QString& path)
{
    ed.ui.set_text("txt_file_exec", path);
    ed.ui.widget("txt_file_exec")->setToolTip(path);
}

}  // namespace

ProgramRun run_program(const QString& file, const QStringList& params, const QString& dir, bool wait)
{
    QProcess process;
    process.setProgram(file);
    process.setArguments(params);
    const QString folder = QFileInfo(file).absolutePath();
    process.setWorkingDirectory(dir.isEmpty() ? folder : dir);
    // The program speaks on the terminal the tool was started from, if any,
    // and reads nothing from this one.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!wait) {
        if (!process.startDetached()) return {false, process.errorString()};
        return {true, {}};
    }
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    InputBlocker blocker;
    process.start();
    if (!process.waitForStarted(-1)) return {false, process.errorString()};
    if (process.state() != QProcess::NotRunning) loop.exec();
    return {true, {}};
}

void cmd_open_execClick(Editor& ed)
{
    const QFileInfo current(qs(ed.settings.ExecFileName));
    const QString start = !ed.settings.ExecFileName.empty() && current.absoluteDir().exists() ? current.absolutePath()
                                                                                            : QDir::currentPath();
    const QString path = ed.files.choose_program(start, exec_title, exec_title);
    if (path.isEmpty()) return;
    ed.settings.ExecFileName = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdString();
    show_program(ed, qs(ed.settings.ExecFileName));
}

void cmd_execClick(Editor& ed)
{
    const QString file = qs(ed.settings.ExecFileName);
    if (file.isEmpty()) {
        ed.user().show_error(ed.session.texts(MsgId::MsgNoExecutable));
        return;
    }
    const QFileInfo info(file);
    if (!info.exists()) {
        ed.user().show_error(ed.session.texts(MsgId::MsgFileNotExists));
        return;
    }
    if (info.isDir() || !info.isExecutable()) {
        ed.user().show_error((text(ed, MsgId::MsgNotExecutable) + file).toStdString());
        return;
    }
    ed.session.port().release();
    ed.session.PortOpen = false;
    ed.user().set_busy(true);
    const ProgramRun run = run_program(file, {}, {}, true);
    ed.user().set_busy(false);
    // The port comes back with the connection settings; the buttons follow it.
    if (ed.set_com) ed.set_com();
    if (!run.started)
        ed.user().show_error((text(ed, MsgId::MsgProgramStartFailed) + file + "\n" + run.error).toStdString());
}

}  // namespace gnx::gui
