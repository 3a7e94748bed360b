// The simulated unit against an independent Modbus master (mbpoll) over its
// pseudo-terminal: reads of the identification, a write read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/sim_process.h"

namespace gnx::test {
namespace {

namespace fs = std::filesystem;

// mbpoll numbers registers from 1 unless told -0; the unit's addresses are the plain ones.
std::vector<std::string> mbpoll(const std::string& device, int address, int start, std::vector<std::string> tail)
{
    // The options ask for one poll (-1) with a one-second wait for the answer (-o 1). What follows
    // the device decides the direction: bare numbers in tail are written from start on, while -c
    // reads that many registers.
    std::vector<std::string> argv{"mbpoll", "-m", "rtu", "-b", "9600", "-P", "even", "-a", std::to_string(address),
                                  "-0",     "-1", "-o", "1",   "-r", std::to_string(start), device};
    argv.insert(argv.end(), tail.begin(), tail.end());
    return argv;
}

bool shows(const std::string& out, int reg, const std::string& value)
{
    // The brackets and the line end are part of the search, so the whole number has to match:
    // looking for 60 in register 1006 does not accept 600, and register 100 is not found in
    // [1000].
    return out.find("[" + std::to_string(reg) + "]: \t" + value + "\n") != std::string::npos;
}

std::string read_file(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class QtrSimMbpoll : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name holds only the process id, so tests run within one process share it one
        // after the other, each removing it at its end.
        dir = fs::temp_directory_path() / ("qtr_sim_mbpoll_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(QtrSimMbpoll, ReadsIdentificationOfTheConfiguredUnit)
{
    SimProcess sim({"--firmware", "634", "--sensor-type", "5"});
    ASSERT_TRUE(sim.ok());
    // Nine registers from 1000 reach to 1008, the last one checked below.
    const CommandResult r = run_command(mbpoll(sim.device_path(), 1, 1000, {"-c", "9"}), {}, 30000);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(shows(r.out, 1000, "555")) << r.out;
    EXPECT_TRUE(shows(r.out, 1001, "634")) << r.out;
    for (int reg = 1006; reg <= 1008; ++reg) EXPECT_TRUE(shows(r.out, reg, "60")) << r.out;
    // Zero means that the unit left by itself after SIGTERM; a unit killed by a signal would give
    // -1.
    EXPECT_EQ(sim.stop(), 0);
}

TEST_F(QtrSimMbpoll, WriteReadsBackAndBothAreTraced)
{
    const fs::path trace = dir / "trace.txt";
    // An address other than 1 shows that the unit answers to the one it was given, and the same 17
    // has to go into both mbpoll calls.
    SimProcess sim({"--address", "17", "--trace", trace.string()});
    ASSERT_TRUE(sim.ok());
    // Two values make mbpoll use function 16.
    const CommandResult w = run_command(mbpoll(sim.device_path(), 17, 2010, {"1234", "4321"}), {}, 30000);
    ASSERT_EQ(w.status, 0) << w.out << w.err;
    const CommandResult r = run_command(mbpoll(sim.device_path(), 17, 2010, {"-c", "2"}), {}, 30000);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(shows(r.out, 2010, "1234")) << r.out;
    EXPECT_TRUE(shows(r.out, 2011, "4321")) << r.out;
    // The unit is still running when its trace is read, so each line has to reach the file while
    // it serves, not only at exit. The comparison is exact and would also show a repeated request.
    EXPECT_EQ(read_file(trace), "write 2010 2 = 1234 4321\nread 2010 2\n");
}

TEST_F(QtrSimMbpoll, RequestsToAnotherAddressGetNoAnswer)
{
    const fs::path trace = dir / "trace.txt";
    SimProcess sim({"--address", "17", "--trace", trace.string()});
    ASSERT_TRUE(sim.ok());
    // The answer is known not to come, so the wait is cut to 0.3 seconds.
    const CommandResult r = run_command(mbpoll(sim.device_path(), 1, 1000, {"-c", "2", "-o", "0.3"}), {}, 30000);
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.err.find("timed out"), std::string::npos) << r.err;
    // A request for another address leaves no trace at all, unlike one to the unit's own address
    // that it was told not to answer.
    EXPECT_EQ(read_file(trace), "");
}

}  // namespace
}  // namespace gnx::test
