// granexcfg-cli log: the online window's data logger without a window. The
// configuration is read first, as the Online button does; then the unit is
// polled every 950 ms and the same records are written by the same logger
// from the same polls. A stop request (Ctrl+C, SIGTERM) is taken only
// between ticks, so a record is never cut by it.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>

#include "commands.h"
#include "online/online_poll.h"
#include "files/day_file_log.h"
#include "online/online_tick.h"
#include "stop_signals.h"

namespace gnx::cli {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int run_log(Session& session, const Options& options)
{
    if (options.arguments.size() != 1) return usage_error("log FILE [--rate INDEX] [--records N]");
    const StopSignals stop;

    auto ctx = session.device();
    const auto window = read_for_online(ctx);
    if (!window) return exit_unit;

    LocalLogClock log_clock;
    DayFileLog day_files;
    DataLogger logger(log_clock, day_files);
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
