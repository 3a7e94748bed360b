// Ctrl+C, Ctrl+Break and the console window closed: the console's control
// handler (which runs on a thread of its own) sets an event that
// stop_signal_before() waits on, and keeps the process alive until the
// command has ended its record.
#include <windows.h>

#include <algorithm>

#include "stop_signals.h"

namespace gnx::cli {
namespace {

// The event of the one StopSignals object, for the handler.
HANDLE stop_event = nullptr;

BOOL WINAPI on_console_control(DWORD)
{
    if (stop_event == nullptr) return FALSE;
    SetEvent(stop_event);
    return TRUE;
}

}  // namespace

struct StopSignals::State {
    HANDLE event = nullptr;
};

StopSignals::StopSignals() : state_(std::make_unique<State>())
{
    state_->event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    stop_event = state_->event;
    SetConsoleCtrlHandler(on_console_control, TRUE);
}

StopSignals::~StopSignals()
{
    SetConsoleCtrlHandler(on_console_control, FALSE);
    stop_event = nullptr;
    if (state_->event != nullptr) CloseHandle(state_->event);
}

bool StopSignals::stop_signal_before(std::chrono::steady_clock::time_point deadline) const
{
    using namespace std::chrono;
    const auto left = std::max(steady_clock::duration::zero(), deadline - steady_clock::now());
    const auto ms = duration_cast<milliseconds>(left + milliseconds(1) - nanoseconds(1)).count();
    if (state_->event == nullptr) {
        Sleep(static_cast<DWORD>(ms));
        return false;
    }
    return WaitForSingleObject(state_->event, static_cast<DWORD>(ms)) == WAIT_OBJECT_0;
}

}  // namespace gnx::cli
