/*
 * Drives one timer tick from countdown through poll and display to the log record, and guards the
 * closing of a window while logging. The view built from the poll serves both the display and the
 * record, so the two agree. A hidden window still advances the countdown, but is neither polled
 * nor logged.
 */
#include "online/online_tick.h"

namespace gnx {
namespace {

// Clears the flag on every way out of run, including the early return and an exception; otherwise
// all later ticks would be skipped.
class BusyFlag {
public:
    explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

std::optional<OnlineTick::Outcome> OnlineTick::run(bool window_visible, const ShowView& show)
{
    if (busy_) return std::nullopt;
    logger_.step_countdown();
    const BusyFlag busy(busy_);
    Outcome out;
    if (!window_visible) return out;

    out.polled = true;
    out.connected = poll_online(ctx_, window_);
    out.view = online_poll_view(window_, ctx_.image, out.connected, settings_.language, settings_.decimal_separator);
    if (show) show(out.view);
    // Holds a pointer into out.view, so out must outlive the log step. Null selects the record for
    // a failed poll.
    const LogContent content{ctx_.image, out.connected ? &out.view : nullptr, settings_.language,
                             settings_.decimal_separator, settings_.display_factor};
    out.log = logger_.log_step(settings_.log, content);
    if (out.log.outcome == DataLogger::Step::failed) ctx_.user.show_error(out.log.error);
    return out;
}

bool confirm_close_online(DataLogger& logger, UserPort& user, const Catalogue& texts)
{
    if (logger.switched_on() && !user.confirm(texts(MsgId::MsgLoggerActive))) return false;
    logger.switch_on(false);
    return true;
}

}  // namespace gnx
