// SIGINT, SIGTERM and SIGHUP blocked for the life of the object, so that
// they wait for stop_signal_before() instead of ending the process.
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cerrno>

#include "stop_signals.h"

namespace gnx::cli {

struct StopSignals::State {
    sigset_t set{};
    sigset_t old{};
};

StopSignals::StopSignals() : state_(std::make_unique<State>())
{
    sigemptyset(&state_->set);
    sigaddset(&state_->set, SIGINT);
    sigaddset(&state_->set, SIGTERM);
    sigaddset(&state_->set, SIGHUP);
    sigprocmask(SIG_BLOCK, &state_->set, &state_->old);
}

StopSignals::~StopSignals()
{
    // A request that came after the command's last look is dropped, not
    // left to end the process once the signals are unblocked.
    const timespec none{0, 0};
    while (sigtimedwait(&state_->set, nullptr, &none) > 0) {
    }
    sigprocmask(SIG_SETMASK, &state_->old, nullptr);
}

bool StopSignals::stop_signal_before(std::chrono::steady_clock::time_point deadline) const
{
    using Clock = std::chrono::steady_clock;
    for (;;) {
        const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        if (sigtimedwait(&state_->set, nullptr, &timeout) > 0) return true;
        if (errno != EINTR) return false;  // the deadline has come
    }
}

}  // namespace gnx::cli
