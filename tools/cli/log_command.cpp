// granexcfg-cli log: the online window's data logger without a window. The
// configuration is read first, as the Online button does; then the unit is
// polled every 950 ms and the same records are written by the same logger
// from the same polls. SIGINT and SIGTERM are taken only between ticks, so
// a record is never cut by them.
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>

#include "commands.h"
#include "device/online_poll.h"
#include "files/data_logger.h"
#include "files/online_tick.h"

namespace gnx::cli {
namespace {

using Clock = std::chrono::steady_clock;

// Blocks SIGINT and SIGTERM for the life of the object, so that they wait
// for stop_signal_before() instead of ending the process.
class StopSignals {
public:
    StopSignals()
    {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        sigprocmask(SIG_BLOCK, &set_, &old_);
    }
    ~StopSignals() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Sleeps until the deadline; true when a stop signal came first or was
    // already waiting.
    bool stop_signal_before(Clock::time_point deadline) const
    {
        for (;;) {
            const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            const timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
            if (sigtimedwait(&set_, nullptr, &timeout) > 0) return true;
            if (errno != EINTR) return false;  // the deadline has come
        }
    }

private:
    sigset_t set_{};
    sigset_t old_{};
};

}  // namespace

int run_log(Session& session, const Options& options)
{
    if (options.arguments.size() != 1) return usage_error("log FILE [--rate INDEX] [--records N]");
    const StopSignals stop;

    auto ctx = session.device();
    const auto window = read_for_online(ctx);
    if (!window) return exit_unit;

    LocalLogClock log_clock;
    DataLogger logger(log_clock);
    const OnlineTickSettings settings{session.texts.language(), session.DecimalSeparator,
                                      LogSettings{options.arguments[0], options.log_rate},
                                      display_factor_text(session.image)};
    OnlineTick tick(ctx, logger, *window, settings);
    logger.switch_on(true);

    long records = 0;
    std::string file;
    std::optional<bool> connected;
    const auto period = std::chrono::milliseconds(online_tick_ms);
    auto next = Clock::now();
    while (!stop.stop_signal_before(next)) {
        const auto out = tick.run(true);
        if (!out) continue;
        if (connected != out->connected) {
            connected = out->connected;
            std::cerr << out->view.text("stb_status") << '\n';
        }
        if (out->log.outcome == DataLogger::Step::failed) return exit_file;  // the reason is on stderr
        if (out->log.outcome == DataLogger::Step::written) {
            ++records;
            if (out->log.file != file) {
                file = out->log.file;
                std::cerr << file << '\n';
            }
        }
        if (options.log_records && records >= *options.log_records) break;
        // Every 950 ms like the window's timer; ticks that a slow poll has
        // overrun are dropped, not caught up.
        next += period;
        if (next < Clock::now()) next = Clock::now();
    }
    logger.switch_on(false);
    std::cerr << records << " records\n";
    return exit_ok;
}

}  // namespace gnx::cli
