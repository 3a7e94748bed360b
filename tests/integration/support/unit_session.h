#pragma once
// A session on a running qtr-sim with a control FIFO and a request trace, for
// tests of the procedures that talk to the unit: what they sent (from the
// trace, values included), what the unit did, and what the person at the
// screen was shown.
#include <memory>
#include <string>
#include <vector>

#include "core/files/temp_folder.h"
#include "unit/session.h"
#include "serial/traffic_ring.h"
#include "support/recording_user_port.h"
#include "support/sim_trace.h"

namespace gnx::test {

class SimProcess;

class UnitSession {
public:
    // qtr-sim options (firmware, sensor type, pins); control FIFO and trace are added.
    explicit UnitSession(std::vector<std::string> sim_options = {});
    ~UnitSession();
    UnitSession(const UnitSession&) = delete;
    UnitSession& operator=(const UnitSession&) = delete;

    bool ok() const;
    DeviceContext ctx() { return session.device(); }

    // A line for the unit's control FIFO ("fault silent at 1035", "current-input 4").
    bool control(const std::string& line);
    // The unit is gone as an unplugged adapter is: its process killed, the
    // name the port was chosen by removed.
    void vanish();
    // The requests since the last call (or the start).
    std::vector<TracedRequest> requests();
    // Reads one register of the unit directly (single attempt); -1 when it did not answer.
    int unit_register(int address);
    // The link's frames from sequence number `from_frame` on as the
    // communication log shows them, then the requests the unit saw from the
    // `from_request`-th on: what a failed test prints to say why.
    std::string wire_story(std::uint64_t from_frame, std::size_t from_request) const;
    std::size_t requests_seen() const;

    TempFolder folder;
    TrafficRing traffic{1024};
    RecordingUserPort user;
    Session session;
    std::unique_ptr<SimProcess> sim;
    std::string fifo;
    std::string trace_path;
    std::string link_path;

private:
    std::size_t seen_ = 0;
};

// "write 1072 1 = 0": a request's head and values, for comparing sequences.
std::string describe(const TracedRequest& r);
std::vector<std::string> describe(const std::vector<TracedRequest>& requests);

}  // namespace gnx::test
