#include "calibration/left_running.h"

#include <string_view>

namespace gnx {
namespace {

// The catalogue text with %1 replaced by the analog output's number 1..3.
std::string for_output(std::string_view text, int output)
{
    std::string out(text);
    if (const std::size_t at = out.find("%1"); at != std::string::npos) out.replace(at, 2, std::to_string(output + 1));
    return out;
}

}  // namespace

std::string LeftRunningWatch::warning() const
{
    std::string text;
    if (session_.output_mode_left_on)
        text = for_output(session_.texts(MsgId::MsgOutputModeLeftOnWarning), session_.output_mode_output);
    if (session_.capture_left_running) {
        if (!text.empty()) text += "  ";
        text += session_.texts(MsgId::MsgCaptureLeftRunningWarning);
    }
    return text;
}

std::vector<std::string> LeftRunningWatch::take_ends()
{
    std::vector<std::string> ends;
    // A trim that took charge of the mode meanwhile ends it as its own.
    if (output_warned_ && !session_.output_mode_on) {
        output_warned_ = false;
        ends.push_back(for_output(session_.texts(MsgId::MsgOutputModeLeftOff), output_warned_for_));
    }
    if (capture_warned_ && !session_.capture_left_running) {
        capture_warned_ = false;
        ends.emplace_back(session_.texts(MsgId::MsgCaptureLeftStopped));
    }
    return ends;
}

LeftRunningWatch::Step LeftRunningWatch::step(bool may_attempt)
{
    Step out;
    const std::int64_t now = session_.master().now_ms();
    const bool output = session_.output_mode_left_on;
    const bool capture = session_.capture_left_running;
    // Something newly left running waits one interval: its procedure has
    // just given up after its own attempts.
    if ((output && !output_warned_) || (capture && !capture_warned_)) {
        if (!output_warned_ && !capture_warned_) next_attempt_ms_ = now + left_running_retry_ms;
        output_warned_ = output_warned_ || output;
        if (output) output_warned_for_ = session_.output_mode_output;
        capture_warned_ = capture_warned_ || capture;
    }
    if (may_attempt && (output || capture) && now >= next_attempt_ms_) {
        out.attempted = true;
        const bool ended = output ? session_.leave_output_mode() : session_.stop_left_capture();
        next_attempt_ms_ = ended ? now : session_.master().now_ms() + left_running_retry_ms;
    }
    out.warning = warning();
    out.ended = take_ends();
    return out;
}

}  // namespace gnx
