// granexcfg-cli --trace FILE against the simulated unit: the communication
// log's lines of a command, in the language of --lang, and a trace file that
// cannot be written stopping the command before it touches the unit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/sim_process.h"

namespace gnx {
namespace {

namespace fs = std::filesystem;

// Runs one command to its end and then reads the trace it left in the test's own folder. Each test
// starts its simulated unit as a local variable and hands it to cli(), which takes the port from
// it; the unit is therefore gone before TearDown removes the folder.
class CliTrace : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("gnx-cli-trace-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    test::CommandResult cli(const test::SimProcess& sim, std::vector<std::string> args)
    {
        std::vector<std::string> argv{test::bin_path("granexcfg-cli"), "--port", sim.device_path()};
        argv.insert(argv.end(), args.begin(), args.end());
        return test::run_command(argv);
    }

    // A trace that was never written gives an empty list, so the tests check the number of lines
    // before they index into it.
    std::vector<std::string> lines(const std::string& name) const
    {
        std::ifstream in(dir / name);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

// Time of day to the millisecond, direction, then the bytes and their meaning.
const std::regex line_form(R"(\d\d:\d\d:\d\d\.\d{3}  (->|<-|--)  ([0-9A-F]{2}( [0-9A-F]{2})*  )?\|  .+)");

TEST_F(CliTrace, InfoWritesEachRequestAndReplyWithItsMeaning)
{
    test::SimProcess sim({"--firmware", "634"});
    ASSERT_TRUE(sim.ok());
    const auto r = cli(sim, {"--trace", path("trace.txt"), "info"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto trace = lines("trace.txt");
    ASSERT_GE(trace.size(), 2u);
    // regex_match needs the form to fit the whole line, so stray text before or after it fails
    // too.
    for (const std::string& line : trace) EXPECT_TRUE(std::regex_match(line, line_form)) << line;
    // The request as bytes: address 01, function 03, first register 03 E8 = 1000, count 00 7D =
    // 125, then the two CRC bytes.
    EXPECT_NE(trace[0].find("  ->  01 03 03 E8 00 7D 05 9B  |  read 1000 family_code, count 125"), std::string::npos)
        << trace[0];
    // FA is the byte count, 125 registers of 2 bytes = 250. 02 2B is 555 and 02 7A is 634, the
    // firmware given to the unit; the same numbers must follow in the text part.
    EXPECT_NE(trace[1].find("  <-  01 03 FA 02 2B 02 7A "), std::string::npos) << trace[1];
    EXPECT_NE(trace[1].find("|  read 1000 family_code, count 125: 555 634 "), std::string::npos) << trace[1];
    EXPECT_EQ(trace.size() % 2, 0u) << "a reply to every request";
}

TEST_F(CliTrace, AnExceptionAndItsTimeOutInTheChosenLanguage)
{
    test::SimProcess sim({"--fault", "exception"});
    ASSERT_TRUE(sim.ok());
    const auto r = cli(sim, {"--lang", "fr", "--trace", path("trace.txt"), "registers", "read", "2016", "1"});
    EXPECT_EQ(r.status, 1);
    const auto trace = lines("trace.txt");
    ASSERT_EQ(trace.size(), 6u) << "three attempts, each request and its failure";
    EXPECT_NE(trace[0].find("|  lecture 2016 range_end, nombre 1"), std::string::npos) << trace[0];
    // An exception reply repeats the function code with its top bit set, 03 becoming 83, followed
    // by the exception code 04.
    EXPECT_NE(trace[1].find("  <-  01 83 04 "), std::string::npos) << trace[1];
    EXPECT_NE(trace[1].find("exception 4 (défaut de l´appareil); dépassement de temps après "), std::string::npos)
        << trace[1];
    // The master waits for a full reply: address, function, byte count, two data bytes and two CRC
    // bytes, 7 in all. An exception has only 5, so the attempt ends by time-out, and the line must
    // name both the exception and the time-out.
    EXPECT_NE(trace[1].find(" : 5 octets sur 7"), std::string::npos) << trace[1];
}

TEST_F(CliTrace, AnUnwritableTraceStopsBeforeTheUnit)
{
    test::SimProcess sim({});
    ASSERT_TRUE(sim.ok());
    // The folder is never created, so opening the trace fails.
    const std::string unwritable = path("no-such-folder/trace.txt");
    const auto r = cli(sim, {"--trace", unwritable, "registers", "write", "2016", "4321"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find(unwritable + ": No such file or directory"), std::string::npos) << r.err;
    // A second command without a trace asks the same unit for the register that the refused write
    // was aimed at.
    const auto read = cli(sim, {"registers", "read", "2016", "1"});
    EXPECT_EQ(read.out.find("4321"), std::string::npos) << "nothing written: " << read.out;
}

}  // namespace
}  // namespace gnx
