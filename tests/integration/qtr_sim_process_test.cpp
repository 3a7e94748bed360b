// The qtr-sim program itself: device path and link, clean exit on signals,
// state kept across runs, bad start-up input, and the line as a client sees it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "serial/crc16.h"
#include "support/sim_process.h"

namespace gnx::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The checksum is taken over the frame as passed in, so it must be computed before the first
// push_back changes the bytes and their number.
Bytes with_crc(Bytes b)
{
    const Crc16 crc = crc16_modbus(b.data(), b.size());
    b.push_back(crc.first);
    b.push_back(crc.second);
    return b;
}

// Start and count go high byte first, and the casts keep the low 8 bits of each part. For
// read_request(1000, 2) the frame is 01 03 03 E8 00 02 and the CRC.
Bytes read_request(int start, int count)
{
    return with_crc({0x01, 0x03, static_cast<std::uint8_t>(start >> 8), static_cast<std::uint8_t>(start),
                     static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count)});
}

// The client end of the unit's port, as a serial program opens it.
class ClientPort {
public:
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal. A failed open
    // leaves a negative descriptor, which ok() reports and the destructor skips.
    explicit ClientPort(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        termios tio{};
        // Without raw mode the terminal would hold input back until a line end, echo it and
        // translate some byte values, which breaks binary frames.
        if (fd_ >= 0 && ::tcgetattr(fd_, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(fd_, TCSANOW, &tio);
        }
    }
    ~ClientPort()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    // Each frame after the silence a unit on the line needs before it (4 ms
    // at 9600 baud): the unit runs strict.
    bool send(const Bytes& b)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A partial write counts as a failure, since half a frame is no request.
        return ::write(fd_, b.data(), b.size()) == static_cast<ssize_t>(b.size());
    }
    // Everything that arrives until count bytes are in or timeout_ms passed.
    Bytes receive(std::size_t count, int timeout_ms)
    {
        Bytes got;
        // One deadline for the whole reply: pieces that trickle in do not extend the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (got.size() < count) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            pollfd p{fd_, POLLIN, 0};
            // The remaining time is tested before poll, because a negative timeout would make poll
            // wait without limit.
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
            std::uint8_t buf[512];
            // Takes whatever is there, up to 512 bytes, so the result can be longer than count.
            // Comparing the whole result therefore also catches bytes after the expected reply.
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) break;
            got.insert(got.end(), buf, buf + n);
        }
        return got;
    }

private:
    int fd_;
};

std::string read_file(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class QtrSimProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named by process id alone, so the tests of one process use the same path in turn and
        // TearDown must leave it empty for the next.
        dir = fs::temp_directory_path() / ("qtr_sim_process_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(QtrSimProcess, LinkReplacesAStaleOneAndGoesAtExit)
{
    const fs::path link = dir / "ttyQTR";
    fs::create_symlink("/nonexistent/tty", link);
    // The first round replaces the stale link. As that unit removes its link on exit, the second
    // round starts with none there.
    for (int signal : {SIGTERM, SIGINT}) {
        SimProcess sim({"--link", link.string()});
        ASSERT_TRUE(sim.ok());
        EXPECT_EQ(sim.device_path().rfind("/dev/pts/", 0), 0u) << sim.device_path();
        ASSERT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link).string(), sim.device_path());
        EXPECT_EQ(sim.stop_with(signal), 0) << "signal " << signal;
        // symlink_status looks at the link itself. A plain exists(link) would follow it and report
        // a dangling link as gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << "signal " << signal;
    }
}

TEST_F(QtrSimProcess, LinkOverARegularFileIsRefused)
{
    const fs::path file = dir / "precious";
    std::ofstream(file) << "keep me";
    const CommandResult r = run_command({bin_path("qtr-sim"), "--link", file.string()}, {}, 10000);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("not a symbolic link"), std::string::npos) << r.err;
    EXPECT_EQ(read_file(file), "keep me");
}

TEST_F(QtrSimProcess, ClientsMayOpenAndCloseThePortAgainAndAgain)
{
    SimProcess sim({});
    ASSERT_TRUE(sim.ok());
    for (int round = 0; round < 3; ++round) {
        // Lives for one round, so the port is closed and opened again while the unit keeps
        // running.
        ClientPort port(sim.device_path());
        ASSERT_TRUE(port.ok());
        // Noise before the request does not keep the unit from answering.
        ASSERT_TRUE(port.send({0x00, 0xFF, 0x01, 0x10}));
        // The strict unit takes a request only after 3.5 characters of
        // silence: a request read together with the noise is ignored.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(port.send(read_request(1000, 2)));
        // The reply carries 4 data bytes: 02 2B is 555 and 02 7B is 635. With address, function,
        // byte count and the two CRC bytes that makes 9.
        EXPECT_EQ(port.receive(9, 3000), (Bytes{0x01, 0x03, 0x04, 0x02, 0x2B, 0x02, 0x7B, 0xCA, 0xC0}))
            << "round " << round;
    }
    EXPECT_EQ(sim.stop(), 0);
}

TEST_F(QtrSimProcess, PacedReplyComesNoSoonerThanItsWireTime)
{
    SimProcess sim({"--pace", "--baud", "1200"});
    ASSERT_TRUE(sim.ok());
    ClientPort port(sim.device_path());
    ASSERT_TRUE(port.ok());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(port.send(read_request(2000, 60)));
    // 60 registers give 120 data bytes, plus 3 bytes in front and 2 of CRC.
    const Bytes reply = port.receive(125, 10000);
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(reply.size(), 125u);
    // The request's 8 bytes and the reply's 125 take 11 bits each on the line: 133 * 11 * 1000 /
    // 1200 is 1219 ms. The clock starts before the send, so its 10 ms pause is in the measured
    // time as well.
    EXPECT_GE(elapsed, (8 + 125) * 11 * 1000 / 1200);  // a lower bound only: pacing never answers early
}

TEST_F(QtrSimProcess, StateWrittenInOneRunIsReadInTheNext)
{
    const fs::path state = dir / "unit.json";
    {
        SimProcess sim({"--state", state.string()});
        ASSERT_TRUE(sim.ok());
        ClientPort port(sim.device_path());
        // Writes two registers from 07 DA (2010): 12 34 and 00 07. The reply to a write repeats
        // address, function, start and count and adds a CRC, 8 bytes in all.
        ASSERT_TRUE(port.send(with_crc({0x01, 0x10, 0x07, 0xDA, 0x00, 0x02, 0x04, 0x12, 0x34, 0x00, 0x07})));
        ASSERT_EQ(port.receive(8, 3000).size(), 8u);
        ASSERT_TRUE(port.send(with_crc({0x01, 0x10, 0x03, 0xEB, 0x00, 0x01, 0x02, 0x00, 0x01})));  // 1003 := 1
        ASSERT_EQ(port.receive(8, 3000).size(), 8u);
        // The first unit must have ended before its state file is read and handed to the second.
        EXPECT_EQ(sim.stop(), 0);
    }
    const std::string saved = read_file(state);
    EXPECT_NE(saved.find("\"param_command_writes\": 1"), std::string::npos) << saved.substr(0, 200);
    // No temporary file may remain beside the state file after the exit.
    EXPECT_FALSE(fs::exists(state.string() + ".tmp"));

    SimProcess sim({"--state", state.string()});
    ASSERT_TRUE(sim.ok());
    // A new unit has its own pseudo-terminal, so the client opens the path this one reports.
    ClientPort port(sim.device_path());
    ASSERT_TRUE(port.send(read_request(2010, 2)));
    EXPECT_EQ(port.receive(9, 3000), with_crc({0x01, 0x03, 0x04, 0x12, 0x34, 0x00, 0x07}));
}

TEST_F(QtrSimProcess, DamagedStateFileStopsTheStartAndIsKept)
{
    const fs::path state = dir / "unit.json";
    // The text breaks off inside the register list. The stream is a temporary, closed before the
    // unit is started, so the unit sees exactly these bytes.
    std::ofstream(state) << "{\"format\": \"qtr-sim state\", \"registers\": [1, 2";
    const CommandResult r = run_command({bin_path("qtr-sim"), "--state", state.string()}, {}, 10000);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("damaged"), std::string::npos) << r.err;
    // The unit must not replace a file it could not read with a fresh state.
    EXPECT_EQ(read_file(state), "{\"format\": \"qtr-sim state\", \"registers\": [1, 2");
}

// Help goes to stdout with status 0. A bad value goes to stderr with status 2, and the message
// must repeat the value given.
TEST_F(QtrSimProcess, HelpAndBadOptions)
{
    const CommandResult help = run_command({bin_path("qtr-sim"), "--help"}, {}, 10000);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--fault"), std::string::npos);
    const CommandResult bad = run_command({bin_path("qtr-sim"), "--fault", "loud"}, {}, 10000);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("loud"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace gnx::test
