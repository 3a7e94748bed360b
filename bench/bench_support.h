#pragma once
// What the link and window benchmarks share: CPU time of this process,
// medians, pinning to one CPU, and a session on the paced simulated unit.
#include <memory>
#include <string>
#include <vector>

#include "unit/session.h"
#include "support/sim_process.h"
#include "user_port.h"
#include "wire_time.h"

namespace gnx::bench {

// CPU time of this process in milliseconds (the simulated unit is another process).
double cpu_ms();
double median(std::vector<double> v);

// Keeps this process and the simulated unit it starts on one CPU. On a
// virtual machine a wake-up that crosses CPUs now and then stalls for a few
// milliseconds; that is the host's, not the link's, and a real unit is not a
// process on the same machine anyway.
bool pin_to_one_cpu();

// Ticks timed per online unit.
inline constexpr int ticks = 30;

// The units an online window polls, with the requests of one poll.
struct OnlineUnit {
    const char* name;
    int sensor_type;
    int firmware;
    std::vector<Transfer> poll;
};
const std::vector<OnlineUnit>& online_units();

// qtr-sim at real wire speed (--pace) and a session connected to it with
// the configuration read; ok() false when either failed.
class PacedUnit {
public:
    PacedUnit(int baud, int firmware, int sensor_type, const std::vector<std::string>& extra_options = {});
    bool ok() const { return ok_; }
    Session& session() { return *session_; }

private:
    SilentUserPort user_;
    test::SimProcess sim_;
    std::unique_ptr<Session> session_;
    bool ok_ = false;
};

}  // namespace gnx::bench
