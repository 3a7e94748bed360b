#pragma once
// One timer tick of an online window, in the order both windows and
// granexcfg-cli log share: the logger's countdown steps, the unit is polled
// and the values shown, then the logger writes its record when one is due.
// A tick that comes while the previous one has not finished (a message box
// inside a tick lets timer events through) returns at once and does nothing,
// not even the countdown step.
#include <functional>
#include <optional>
#include <string>

#include "unit/device_context.h"
#include "online/online_poll.h"
#include "online/online_view.h"
#include "online/data_logger.h"
#include "texts/language.h"

namespace gnx {

struct OnlineTickSettings {
    Language language = Language::german;
    char decimal_separator = '.';
    LogSettings log;                            // LogFileName, LogRateIndex
    std::optional<std::string> display_factor;  // text of cmb_dsp_mult while shown
};

class OnlineTick {
public:
    OnlineTick(DeviceContext ctx, DataLogger& logger, OnlineWindow window, OnlineTickSettings settings)
        : ctx_(ctx), logger_(logger), window_(window), settings_(std::move(settings))
    {
    }

    struct Outcome {
        bool polled = false;     // false while the window is not visible
        bool connected = false;  // the poll answered
        OnlineView view;         // the poll view, already passed to show
        DataLogger::Step log;    // what the logger did
    };
    using ShowView = std::function<void(const OnlineView&)>;

    // Runs one tick. show gets the poll view before the logger writes; a
    // failed append is shown through the user port (the system's error text)
    // and has switched the logger off. Empty when the tick was skipped
    // because the previous one is still running.
    std::optional<Outcome> run(bool window_visible, const ShowView& show = {});
    bool busy() const { return busy_; }

    OnlineWindow window() const { return window_; }
    const OnlineTickSettings& settings() const { return settings_; }

private:
    DeviceContext ctx_;
    DataLogger& logger_;
    OnlineWindow window_;
    OnlineTickSettings settings_;
    bool busy_ = false;
};

// Closing an online window: while the logger runs, asks whether to stop it
// ("Datalogger ist active. ...") and switches it off on OK. False when the
// window must stay open.
bool confirm_close_online(DataLogger& logger, UserPort& user, const Catalogue& texts);

}  // namespace gnx
