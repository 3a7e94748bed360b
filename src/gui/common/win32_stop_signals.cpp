// Windows: Ctrl+C, Ctrl+Break, the console closed, log-off and shut-down
// reach a console control handler, which runs on a thread of its own; it
// hands the event to the event loop, where the main window ends as closing
// it does.
#include <windows.h>

#include <QMetaObject>
#include <QPointer>
#include <atomic>

#include "common/stop_signals.h"

namespace gnx::gui {
namespace {

// The one StopSignals object, for the handler.
std::atomic<StopSignals*> active{nullptr};

BOOL WINAPI on_console_control(DWORD event)
{
    StopSignals* target = active.load();
    if (target == nullptr) return FALSE;
    const int number = static_cast<int>(event);
    QMetaObject::invokeMethod(
        target, [target, number] { emit target->stop_requested(number); }, Qt::QueuedConnection);
    return TRUE;
}

}  // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent)
{
    active.store(this);
    installed_ = SetConsoleCtrlHandler(on_console_control, TRUE) != 0;
}

StopSignals::~StopSignals()
{
    SetConsoleCtrlHandler(on_console_control, FALSE);
    active.store(nullptr);
}

void StopSignals::take() {}

}  // namespace gnx::gui
