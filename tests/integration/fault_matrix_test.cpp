// Every operation that talks to the unit against every fault the simulated
// unit can show, one row an operation. Each cell checks the outcome, the
// messages (by catalogue key), the time against the link's limits (1.2 s an
// attempt), that the configuration in the program is untouched by a failure,
// and that a unit that can still be reached is not left in
// output-calibration mode. Each row prints its cells, so the whole table
// can be read in the test's output.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "calibration/lumio_run.h"
#include "calibration/output_trim.h"
#include "calibration/point_capture.h"
#include "calibration/reference_commands.h"
#include "unit/configuration_transfer.h"
#include "online/online_poll.h"
#include "unit/sensor_dump.h"
#include "unit/service_operations.h"
#include "support/sim_process.h"
#include "support/unit_session.h"
#include "serial/modbus_exception.h"
#include "texts/message_names.h"

namespace gnx::test {
namespace {

constexpr double attempt_s = 1.2;
// For the machine: a test run shares it with others, and a cell waits up to
// three attempts. A missed time-out still shows, as whole seconds.
constexpr double slack_s = 1.0;

struct Fault {
    const char* name;
    const char* line;  // control line; empty: the unit's process is killed
    bool answered;     // the operation still succeeds
    bool crc;          // the link reports a CRC error
    int exception = 0; // the link reports the unit's exception with this code
};
const Fault faults[] = {
    {"silent", "fault silent", false, false},
    {"crc", "fault crc", false, true},
    {"garbage-prefix", "fault garbage-prefix", true, false},
    {"trickle", "fault trickle", false, false},
    {"exception", "fault exception", false, false, 4},
    {"wrong-address", "fault wrong-address", false, false},
    {"answer-below", "fault answer-below=400", false, false},  // half of the sensor dump answers
    {"vanished", "", false, false},
};

// The keys a failure shows: "L" stands for the link's own (time-out, CRC or
// the unit's exception).
// arm() does what comes before the fault (reading the configuration, opening
// a trim) and returns the operation itself.
using OperationRun = std::function<bool()>;
struct Operation {
    const char* name;
    std::vector<std::string> sim;
    std::function<OperationRun(UnitSession&)> arm;
    std::vector<std::string> failure_keys;
    int attempts;  // requests a failure may wait for at the most
};

void read_first(UnitSession& u)
{
    DeviceContext ctx = u.ctx();
    EXPECT_TRUE(read_configuration(ctx));
}

// An operation on a session: with the configuration read first or not.
std::function<OperationRun(UnitSession&)> on(bool read, std::function<bool(DeviceContext&, UnitSession&)> op)
{
    return [read, op](UnitSession& u) -> OperationRun {
        if (read) read_first(u);
        return [&u, op] {
            DeviceContext ctx = u.ctx();
            return op(ctx, u);
        };
    };
}

const std::vector<std::string> multi = {"--sensor-type", "0", "--firmware", "635", "--set", "3005=7"};
const std::vector<std::string> density = {"--sensor-type", "5", "--firmware", "635"};
// A speed unit: the service refresh also reads the speed sensor's block.
const std::vector<std::string> speed = {"--sensor-type", "3", "--firmware", "635"};

std::vector<Operation> operations()
{
    const std::vector<std::string> link = {"L"};
    const std::vector<std::string> aborted = {"L", "MsgLinkFailed"};
    const std::vector<std::string> lost = {"MsgOnlineFailed"};
    std::vector<Operation> ops = {
        {"identify", multi, on(false, [](DeviceContext& c, UnitSession&) { return identify_for_read(c); }), link, 3},
        {"read", multi, on(false, [](DeviceContext& c, UnitSession&) { return read_configuration(c); }), link, 3},
        {"write", multi, on(true, [](DeviceContext& c, UnitSession&) { return write_configuration(c, true, true); }),
         link, 3},
        {"online poll multi", multi,
         on(true, [](DeviceContext& c, UnitSession&) { return poll_online(c, OnlineWindow::multi_sensor); }), {}, 1},
        {"online poll density", density,
         on(true, [](DeviceContext& c, UnitSession&) { return poll_online(c, OnlineWindow::density_velocity); }), {},
         1},
        // Comparing with the unit reads it as "read" does; nothing else goes to the unit.
        {"service refresh", speed,
         on(true, [](DeviceContext& c, UnitSession&) { return service_refresh(c) != ServiceRefresh::failed; }), link, 3},
        {"set address", speed, on(true, [](DeviceContext& c, UnitSession&) { return set_sensor_address(c, 2); }), link,
         3},
        {"sensor dump", multi,
         on(false, [](DeviceContext& c, UnitSession&) { return read_sensor_dump(c.master).failed_blocks == 0; }), {},
         sensor_dump_blocks},
        {"capture", multi, on(true, [](DeviceContext& c, UnitSession&) {
             return start_capture(c, capture_point(CapturePage::sensor1, 0, c.image));
         }),
         aborted, 3},
        {"capture poll", multi, on(true, [](DeviceContext& c, UnitSession&) {
             bool busy = false;
             return capture_tick(c, busy, true, capture_point(CapturePage::sensor1, 0, c.image), '.').result ==
                    CaptureTick::Result::shown;
         }),
         lost, 1},
        {"multi-point run", density,
         on(true, [](DeviceContext& c, UnitSession&) { return start_lumio_run(c, [](int) {}); }), aborted, 3},
        {"multi-point poll", density, on(true, [](DeviceContext& c, UnitSession&) {
             bool busy = false;
             return lumio_tick(c, busy, true, '.').result == LumioTick::Result::shown;
         }),
         lost, 1},
        {"output trim start", multi, on(true, [](DeviceContext&, UnitSession& u) {
             OutputTrim trim(u.session, trim_target(false, 0));
             const bool begun = trim.begin();
             trim.finish(false);
             return begun;
         }),
         link, 3},
        // The line fails while the unit is in the mode: the move ends the
        // dialog with the link's message, the switch-off (its attempts show
        // none of their own) is offered again, declined, and left to the
        // next contact and the main window's watch.
        {"output trim move", multi,
         [](UnitSession& u) -> OperationRun {
             read_first(u);
             u.session.image.CalibBlock[calib::output_cal_4ma] = 700;
             auto trim = std::make_shared<OutputTrim>(u.session, trim_target(false, 0));
             EXPECT_TRUE(trim->begin());
             u.user.default_answer = false;
             return [trim] {
                 const bool moved = trim->request(701);
                 trim->finish(moved);
                 return moved;
             };
         },
         {"L", "MsgOutputModeStillOn"}, 6},
        {"reference command", density, on(true, [](DeviceContext& c, UnitSession&) {
             return send_reference_command(c, reference_code("cmd_brontis_full")) == ReferenceResult::sent;
         }),
         {"MsgSensorAdjust", "L"}, 3},
        {"current input", density, on(true, [](DeviceContext& c, UnitSession&) { return calibrate_current_input(c, 0); }),
         link, 3},
        {"density 100 %", density, on(true, [](DeviceContext& c, UnitSession&) { return capture_density_100(c); }), link,
         3},
    };
    return ops;
}

bool is_exception_message(const std::string& text, int code)
{
    for (Language language : {Language::german, Language::english, Language::french})
        if (text == exception_message(code, Catalogue(language))) return true;
    return false;
}

std::vector<std::string> shown_keys(const RecordingUserPort& user, const Fault& fault)
{
    std::vector<std::string> keys;
    for (const RecordingUserPort::Shown& s : user.shown) {
        if (fault.exception != 0 && is_exception_message(s.text, fault.exception)) {
            keys.push_back("L");
            continue;
        }
        const std::optional<MsgId> id = find_message(s.text);
        keys.push_back(id ? std::string(message_name(*id)) : "?" + s.text);
    }
    for (std::string& k : keys)
        if (fault.exception == 0 && k == (fault.crc ? "MsgLinkCrc" : "MsgLinkTimeout")) k = "L";
    return keys;
}

class FaultMatrix : public ::testing::TestWithParam<int> {
protected:
    // Failures this test has recorded so far (its cells share one test).
    static int failure_count()
    {
        return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }
};

TEST_P(FaultMatrix, EveryFaultEndsAsDocumentedInTime)
{
    const Operation op = operations()[static_cast<std::size_t>(GetParam())];
    std::string row = std::string(op.name) + ":";
    std::string failed_cells;
    for (const Fault& fault : faults) {
        const int failures_before = failure_count();
        SCOPED_TRACE(std::string(op.name) + " / " + fault.name);
        UnitSession u(op.sim);
        ASSERT_TRUE(u.ok());
        const OperationRun run = op.arm(u);
        u.user.shown.clear();
        const DeviceImage before = u.session.image;
        const bool vanished = *fault.line == '\0';
        // What a failed cell prints: the last frames before the fault, and all after.
        const std::uint64_t story_from = u.traffic.end() > 4 ? u.traffic.end() - 4 : 0;
        const std::size_t requests_from = u.requests_seen();
        if (vanished) {
            u.vanish();
        } else {
            ASSERT_TRUE(u.control(fault.line));
        }

        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = run();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        EXPECT_EQ(ok, fault.answered);
        EXPECT_LE(s, op.attempts * attempt_s + slack_s) << "seconds, for " << op.attempts << " attempts";
        EXPECT_EQ(u.user.busy_depth, 0);
        const std::vector<std::string> keys = shown_keys(u.user, fault);
        if (!fault.answered) {
            EXPECT_EQ(keys, op.failure_keys);
            EXPECT_EQ(u.session.image.ParamBlock, before.ParamBlock);
            EXPECT_EQ(u.session.image.CalibBlock, before.CalibBlock) << "a failure changes no configuration value";
        }
        if (!vanished) {
            EXPECT_TRUE(u.control("fault none"));
            // A contact the unit answers (the tail of a trickled reply may
            // spoil the first) ends a mode left on.
            bool contact = false;
            for (int k = 0; k < 3 && !contact; ++k) contact = u.unit_register(1000) >= 0;
            EXPECT_TRUE(contact);
            EXPECT_EQ(u.unit_register(1035), 0) << "not left in output-calibration mode";
            EXPECT_FALSE(u.session.output_mode_left_on);
        }
        char cell[96];
        std::snprintf(cell, sizeof cell, " %s=%s %.3fs", fault.name, ok ? "ok" : "failed", s);
        std::string text = cell;
        for (std::size_t k = 0; k < keys.size(); ++k) text += (k == 0 ? " [" : ",") + keys[k];
        if (!keys.empty()) text += "]";
        row += text;
        if (failure_count() > failures_before) {
            failed_cells += text;
            std::printf("%s / %s:%s\n%s", op.name, fault.name, text.c_str(),
                        u.wire_story(story_from, requests_from > 2 ? requests_from - 2 : 0).c_str());
        }
    }
    std::printf("%s\n", row.c_str());
    // Last, so that the end of a long log still says which cell failed.
    if (!failed_cells.empty()) std::printf("failed cells of %s:%s\n", op.name, failed_cells.c_str());
}

INSTANTIATE_TEST_SUITE_P(Operations, FaultMatrix, ::testing::Range(0, static_cast<int>(operations().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name = operations()[static_cast<std::size_t>(info.param)].name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace gnx::test
