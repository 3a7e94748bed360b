// The running qtr-sim driven through its control FIFO while the master keeps
// its port open: losing and regaining the unit, pinning and releasing live
// registers, the written values in the trace, and pins kept for the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "unit/session.h"
#include "unit/unit_commands.h"
#include "serial/posix_serial_port.h"
#include "support/recording_user_port.h"
#include "support/sim_control.h"
#include "support/sim_process.h"
#include "support/sim_trace.h"

namespace gnx {
namespace {

namespace fs = std::filesystem;

// Registers of the unit the tests look at.
constexpr int ident_first = 1000;
// The block covers 1000 to 1124. A register in it is found at its address less ident_first, so
// 1088 is block[88].
constexpr int ident_count = 125;
constexpr int ac_state = 1027;
constexpr int temperature_1 = 1015;
constexpr int current_input = 1088;
// This register and the next lie past the block's last address, 1124, so the tests read them one
// at a time with read1.
constexpr int sensor_4_state = 1147;
constexpr int sensor_4_process = 1158;
constexpr int param_command = 1003;
constexpr int reference_command = 1084;
constexpr int total_reset = 1087;

// A file that is missing or cannot be opened gives an empty string and no failure of its own. The
// searches and comparisons made on the text then fail instead.
std::string read_file(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class QtrSimControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name give each test its own folder, also when several test
        // processes run at once. Anything left under the same name is removed first, so no old
        // FIFO or state file is picked up.
        dir = fs::temp_directory_path() / ("qtr_sim_control_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Only the path is set here; the unit makes the FIFO when it starts.
        fifo = (dir / "control").string();
    }
    void TearDown() override
    {
        // The port is closed and the unit ended before the folder with its FIFO, trace and state
        // file is removed.
        session.port().close();
        sim.reset();
        fs::remove_all(dir);
    }

    // Also serves as a restart within a test. The old unit is let go by an explicit reset, because
    // assigning the new one directly would construct it while the old still ran on the same FIFO
    // and state file.
    void start(std::vector<std::string> options = {})
    {
        session.port().close();
        sim.reset();
        options.insert(options.end(), {"--control", fifo});
        sim = std::make_unique<test::SimProcess>(options);
        ASSERT_TRUE(sim->ok());
        session.connection = {sim->device_path(), 9600, 1, Parity::even};
        ASSERT_TRUE(session.set_com());
    }
    void control(const std::string& line) { ASSERT_TRUE(test::send_control(fifo, line)) << line; }

    // One attempt, as the online windows poll.
    LinkResult read(int start, int count, std::vector<std::int32_t>& out)
    {
        // Sized before the call, so out[0] exists in read1 even when the read fails.
        out.assign(static_cast<std::size_t>(count), 0);
        return session.master().read_registers(start, count, out.data());
    }
    std::int32_t read1(int address)
    {
        std::vector<std::int32_t> out;
        EXPECT_EQ(read(address, 1, out), LinkResult::link_ok) << address;
        return out[0];
    }

    fs::path dir;
    std::string fifo;
    std::unique_ptr<test::SimProcess> sim;
    // Declared before the session, which is built with it.
    test::RecordingUserPort user;
    Session session{std::make_unique<PosixSerialPort>(), user};
};

TEST_F(QtrSimControl, LosesAndRegainsTheUnitAndPinsLiveRegistersWithinOneConnection)
{
    start({"--set", "1027=3"});
    EXPECT_TRUE(fs::is_fifo(fifo)) << "made by the unit";
    std::vector<std::int32_t> block;
    ASSERT_EQ(read(ident_first, ident_count, block), LinkResult::link_ok);
    EXPECT_EQ(block[ac_state - ident_first], 3) << "pinned on the command line";

    control("fault silent");
    // The port stays open throughout: after "fault none" the next read succeeds without another
    // set_com.
    EXPECT_EQ(read(ident_first, ident_count, block), LinkResult::link_timeout);
    control("fault none");
    ASSERT_EQ(read(ident_first, ident_count, block), LinkResult::link_ok);

    control("set 1088 1234");
    control("set 1015 4001");
    control("set 1147 0");
    ASSERT_EQ(read(ident_first, ident_count, block), LinkResult::link_ok);
    EXPECT_EQ(block[current_input - ident_first], 1234);
    EXPECT_EQ(block[temperature_1 - ident_first], 4001);
    EXPECT_EQ(read1(sensor_4_state), 0);

    control("unset 1088");
    control("unset 1027");
    ASSERT_EQ(read(ident_first, ident_count, block), LinkResult::link_ok);
    EXPECT_NE(block[current_input - ident_first], 1234) << "the unit's own reading again";
    EXPECT_EQ(block[ac_state - ident_first], 0);
    EXPECT_EQ(block[temperature_1 - ident_first], 4001) << "still pinned";

    // A bad line is ignored and the channel goes on.
    control("bogus line");
    control("set 1088 99999");
    control("fault crc");
    // That this fault takes effect shows the unit still reads the channel after the two bad lines.
    EXPECT_EQ(read(ident_first, 1, block), LinkResult::link_crc_error);
    control("fault none");
    // 99999 does not fit a register. Cut to 16 bits it would be 34463, read back as -31073, and
    // that value must not appear.
    EXPECT_NE(read1(current_input), static_cast<std::int16_t>(99999 & 0xFFFF)) << "not pinned";
    // Holds despite the time-out and the CRC error above, since read makes single attempts without
    // the retrying call that reports to the user.
    EXPECT_TRUE(user.shown.empty());
}

// Sends command 1 twice, once while the unit is silent and once answered. The trace must show
// both, while the saved counter must show one.
TEST_F(QtrSimControl, TraceAndCountersShowTheCommandWritesInOrder)
{
    const fs::path trace = dir / "trace.txt", state = dir / "unit.json";
    start({"--trace", trace.string(), "--state", state.string()});
    const std::int32_t reset = unit_command::total_reset_code, flow = 3, after_reference = 0x8000, parameters = 1;
    ASSERT_EQ(session.master().write_registers(total_reset, 1, &reset), LinkResult::link_ok);
    ASSERT_EQ(session.master().write_registers(reference_command, 1, &flow), LinkResult::link_ok);
    ASSERT_EQ(session.master().write_registers(param_command, 1, &after_reference), LinkResult::link_ok);
    control("fault silent");  // traced even when not answered
    EXPECT_EQ(session.master().write_registers(param_command, 1, &parameters), LinkResult::link_timeout);
    control("fault none");
    ASSERT_EQ(session.master().write_registers(param_command, 1, &parameters), LinkResult::link_ok);

    std::vector<std::string> writes;
    for (const test::TracedRequest& r : test::parse_trace(read_file(trace)))
        if (r.verb == "write") {
            // Builds one line for each write, such as "write 1087 1 = 21930": verb, start, count,
            // then the values. Reads are left out, so only the order of the writes is compared.
            std::string text = r.head() + " =";
            for (std::uint16_t v : r.values) text += " " + std::to_string(v);
            writes.push_back(text);
        }
    EXPECT_EQ(writes, (std::vector<std::string>{"write 1087 1 = 21930", "write 1084 1 = 3", "write 1003 1 = 32768",
                                                "write 1003 1 = 1", "write 1003 1 = 1"}));
    // The unit is still running here, so the counters must reach the state file without waiting
    // for its exit.
    const std::string saved = read_file(state);
    // The comma is part of the search, so a count such as 10 would not match. The answered write
    // of 32768 to the same register is not counted either.
    EXPECT_NE(saved.find("\"param_command_writes\": 1,"), std::string::npos) << "only the answered command 1";
    EXPECT_NE(saved.find("\"total_resets\": 1,"), std::string::npos);
    EXPECT_NE(saved.find("\"reference_commands\": 1,"), std::string::npos);
}

// Four runs share one state file: pinned over the channel, loaded again, released by option, and
// started without the option to see that the release lasted.
TEST_F(QtrSimControl, PinsSetThroughTheChannelAreKeptForTheNextRun)
{
    const std::string state = (dir / "unit.json").string();
    start({"--state", state});
    control("set 1158 1");
    EXPECT_EQ(read1(sensor_4_process), 1);

    start({"--state", state});
    EXPECT_EQ(read1(sensor_4_process), 1) << "pin loaded from the state file";
    start({"--state", state, "--unset", "all"});
    EXPECT_EQ(read1(sensor_4_process), 0);
    start({"--state", state});
    EXPECT_EQ(read1(sensor_4_process), 0) << "the release was saved";
}

TEST_F(QtrSimControl, ControlPathThatIsNotAFifoStopsTheStart)
{
    // A regular file stands where the FIFO would go. The temporary stream is closed at the end of
    // this statement, so the text is on disk before the unit starts.
    std::ofstream(fifo) << "keep me";
    const test::CommandResult r = test::run_command({test::bin_path("qtr-sim"), "--control", fifo}, {}, 10000);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("not a FIFO"), std::string::npos) << r.err;
    EXPECT_EQ(read_file(fifo), "keep me");
}

}  // namespace
}  // namespace gnx
