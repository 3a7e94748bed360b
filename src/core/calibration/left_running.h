#pragma once
// What the unit may still be doing after the program gave up waiting for it
// to confirm the end: output-calibration mode left on (a trial current on an
// analog output, Session::output_mode_left_on) or a multi-point capture run
// left going (Session::capture_left_running). The main window drives one
// step of LeftRunningWatch from a timer: while something may be left
// running, the step names it in a warning and, every few seconds, makes one
// single attempt (one reply limit) to switch it off; once the unit has
// confirmed the end, by the step's attempt or by any other contact, the
// warning goes and the step gives the notice of the end, once.
#include <cstdint>
#include <string>
#include <vector>

#include "unit/session.h"

namespace gnx {

// Between two attempts while the unit does not answer.
inline constexpr int left_running_retry_ms = 3000;

class LeftRunningWatch {
public:
    explicit LeftRunningWatch(Session& session) : session_(session) {}

    struct Step {
        bool attempted = false;  // a request went to the unit
        std::string warning;     // what may still run; empty when nothing
        // The ends the unit confirmed since the last step, each told once
        // (after the warning has gone).
        std::vector<std::string> ended;
    };

    // may_attempt: the port is the session's own and no other procedure is
    // using the unit (the caller knows). An attempt is made when one is
    // due: the first left_running_retry_ms after something was first seen
    // left running or after a failed attempt, at once after a confirmed end
    // while another thing is still left. The output mode goes first.
    Step step(bool may_attempt);

    // The warning for what the session holds as left running, empty when nothing.
    std::string warning() const;

private:
    // The ends the unit confirmed since the last step, once each.
    std::vector<std::string> take_ends();

    Session& session_;
    bool output_warned_ = false;
    int output_warned_for_ = 0;
    bool capture_warned_ = false;
    std::int64_t next_attempt_ms_ = 0;
};

}  // namespace gnx
