#pragma once
// The user's request to stop a long command (Ctrl+C, a terminal closed, a
// kill), taken only where the command looks for it: between two ticks of
// the logger, so a record is never cut, and between two requests of a
// write, so the unit's state can still be told. One object at a time; its
// end gives the default handling back (a request not taken by then is
// dropped).
#include <chrono>
#include <memory>

namespace gnx::cli {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Sleeps until the deadline; true when a stop request came first or was
    // already waiting.
    bool stop_signal_before(std::chrono::steady_clock::time_point deadline) const;
    // Whether a stop request is waiting, without waiting for one.
    bool stop_requested() const { return stop_signal_before(std::chrono::steady_clock::now()); }

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace gnx::cli
