// granexcfg-cli against the simulated unit over a pseudo-terminal: the whole
// road of a configuration from the unit to a file, edited, back to the unit,
// and read again.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "model/device_image.h"
#include "files/config_file.h"
#include "serial/posix_serial_port.h"
#include "support/recording_user_port.h"
#include "support/sim_process.h"
#include "support/sim_trace.h"

namespace gnx {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own, a simulated unit started on demand and helpers that run
// the command-line tool with or without that unit's port. The unit keeps its state and its request
// trace as files in the directory, so a test can restart the unit without losing its configuration
// and can check what really went over the line.
class CliAgainstSimulatedUnit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process number and test name together keep tests that run at the same time out of each
        // other's files. A directory left from an earlier run under the same name is cleared
        // first.
        dir = fs::temp_directory_path() /
              ("gnx-cli-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // The unit must end before its directory goes, since its state and trace files lie there.
        sim.reset();
        fs::remove_all(dir);
    }

    void start_sim(std::vector<std::string> options = {})
    {
        options.insert(options.end(), {"--state", path("unit.json"), "--trace", path("trace.txt")});
        // The new unit is started before the assignment drops the old one. A test that restarts
        // the unit therefore calls sim.reset() first, so that two units never share the state and
        // trace files.
        sim = std::make_unique<test::SimProcess>(options);
        ASSERT_TRUE(sim->ok());
    }

    test::CommandResult cli(std::vector<std::string> args, const std::string& stdin_text = {})
    {
        // The port comes before the caller's words, so a test can pass further options such as
        // --yes ahead of the command.
        std::vector<std::string> argv{test::bin_path("granexcfg-cli"), "--port", sim->device_path()};
        argv.insert(argv.end(), args.begin(), args.end());
        return test::run_command(argv, stdin_text);
    }

    // Runs the tool without a port, for commands that work on files alone and for those that must
    // complain that the port is absent.
    test::CommandResult offline(std::vector<std::string> args)
    {
        args.insert(args.begin(), test::bin_path("granexcfg-cli"));
        return test::run_command(args);
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    // The file is read anew on each call, so the text grows while the unit runs. A trace that does
    // not exist yet gives an empty string.
    std::string trace() const
    {
        std::ifstream in(dir / "trace.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Loads a configuration file into an image, for checks and edits.
    DeviceImage load(const std::string& file)
    {
        DeviceImage image;
        test::RecordingUserPort user;
        // An ASSERT cannot be used in a function that returns a value. A file that fails to load
        // is therefore recorded as a failure, with its name, and the test goes on.
        EXPECT_TRUE(load_configuration_file(image, file, user, texts)) << file;
        return image;
    }

    fs::path dir;
    std::unique_ptr<test::SimProcess> sim;
    Catalogue texts{Language::english};
};

// One value of each block is changed, so both groups have to be written. The calibration group
// goes out only because its option is given; the parameters need none.
TEST_F(CliAgainstSimulatedUnit, ReadEditWriteReadBack)
{
    start_sim();
    const auto read = cli({"read", path("a.vae")});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.err.find("Configuration loaded."), std::string::npos);

    DeviceImage image = load(path("a.vae"));
    const std::int32_t old_end = image.ParamBlock[param::range_end];
    image.ParamBlock[param::range_end] = old_end + 1234;
    image.CalibBlock[calib::calib_filter] = 4321;
    test::RecordingUserPort user;
    ASSERT_TRUE(save_configuration_file(image, path("b.vae"), user, texts));

    const auto write = cli({"--yes", "write", path("b.vae"), "--overwrite-measurement-calibration"});
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_NE(write.err.find("Configuration saved."), std::string::npos);
    const std::string t = test::trace_heads(trace());
    // The text is searched as one piece, so the order counts as well: both parameter ranges, their
    // confirmation at 1003, and only then the calibration. The first range ends at 2047 and the
    // next begins at 2050, so registers 2048 and 2049 are not written.
    EXPECT_NE(t.find("write 2000 48\nwrite 2050 37\nwrite 1003 1\nwrite 3000 123"), std::string::npos) << t;
    EXPECT_NE(t.find("write 3314 21\nwrite 1004 1\n"), std::string::npos) << t;
    EXPECT_NE(trace().find("write 1003 1 = 1\n"), std::string::npos) << trace();
    EXPECT_NE(trace().find("write 1004 1 = 1\n"), std::string::npos) << trace();

    // A new run of the unit from its saved state holds the written configuration.
    sim.reset();
    start_sim();
    ASSERT_EQ(cli({"read", path("c.vae")}).status, 0);
    const DeviceImage back = load(path("c.vae"));
    EXPECT_EQ(back.ParamBlock[param::range_end], old_end + 1234);
    EXPECT_EQ(back.CalibBlock[calib::calib_filter], 4321);
    EXPECT_EQ(offline({"compare", path("b.vae"), path("c.vae")}).status, 0);

    const auto differs = offline({"compare", path("a.vae"), path("c.vae")});
    // Status 4 means that the files were read and differ, while 0 above means they are equal.
    EXPECT_EQ(differs.status, 4);
    // Each difference is a line with block letter, index and both values in the order of the
    // arguments. An old range end of 1000 would give 1000 / 2234 at P:16.
    EXPECT_EQ(differs.out, "P:16   " + std::to_string(old_end) + " / " + std::to_string(old_end + 1234) + "\nC:3   " +
                               std::to_string(load(path("a.vae")).CalibBlock[calib::calib_filter]) + " / 4321\n");
}

// With a single file the unit takes the left side of the comparison and the file the right one,
// hence 0 / 7 after the file was edited. Index 86 is register 2086, the last one of the second
// parameter range.
TEST_F(CliAgainstSimulatedUnit, CompareWithOneFileReadsTheUnit)
{
    start_sim();
    ASSERT_EQ(cli({"read", path("a.vae")}).status, 0);
    EXPECT_EQ(cli({"compare", path("a.vae")}).status, 0);
    DeviceImage image = load(path("a.vae"));
    image.ParamBlock[86] = 7;
    test::RecordingUserPort user;
    ASSERT_TRUE(save_configuration_file(image, path("b.vae"), user, texts));
    const auto r = cli({"compare", path("b.vae")});
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.out, "P:86   0 / 7\n");
}

TEST_F(CliAgainstSimulatedUnit, WriteIsRefusedWithoutAnAnswerAndWritesNothing)
{
    start_sim();
    ASSERT_EQ(cli({"read", path("a.vae")}).status, 0);
    const auto r = cli({"write", path("a.vae")}, "y\n");  // stdin is a pipe, not a terminal
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Overwrite existing parameters. Are You sure ?"), std::string::npos) << r.err;
    // The trace contains the reads of both runs, so the absence of any write covers the refused
    // command too.
    EXPECT_EQ(trace().find("write"), std::string::npos);
}

TEST_F(CliAgainstSimulatedUnit, SensorTypeMismatchIsAskedAndRefusedWithoutYes)
{
    start_sim({"--sensor-type", "5"});  // the unit reports a Brontis sensor
    ASSERT_EQ(cli({"read", path("a.vae")}).status, 0);
    DeviceImage image = load(path("a.vae"));
    // The file now names sensor type 0 while the unit still reports 5, which is what brings up the
    // second question.
    image.set_sensor_type(0);
    test::RecordingUserPort user;
    ASSERT_TRUE(save_configuration_file(image, path("granex.vae"), user, texts));
    // --yes answers the overwrite question and the sensor question alike.
    const auto yes = cli({"--yes", "write", path("granex.vae")});
    EXPECT_EQ(yes.status, 0);
    EXPECT_NE(yes.err.find("Connected Sensor type not corresponds to settings. Process anyway ?"), std::string::npos)
        << yes.err;
    // The unit with a matching configuration is not asked about its sensor.
    const auto match = cli({"--yes", "write", path("a.vae")});
    EXPECT_EQ(match.status, 0);
    EXPECT_EQ(match.err.find("Connected Sensor type"), std::string::npos) << match.err;
}

TEST_F(CliAgainstSimulatedUnit, InfoNamesTheUnit)
{
    start_sim({"--firmware", "632", "--sensor-type", "9"});
    const auto r = cli({"info"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The firmware number is shown with two decimals, so 632 becomes 6.32, and the sensor type
    // appears with its number and its name.
    EXPECT_EQ(r.out, "family code: 555\nDevice software version: 6.32\nsensor type: 9 QuentaHX\n");
}

// The statuses are kept apart by cause: 1 for a unit or port that fails, 2 for a command line that
// cannot be used and 3 for a file that cannot be used.
TEST_F(CliAgainstSimulatedUnit, FailuresHaveTheirExitStatusAndMessage)
{
    start_sim({"--fault", "silent"});
    const auto silent = cli({"--lang", "de", "info"});
    EXPECT_EQ(silent.status, 1);
    EXPECT_EQ(silent.err, std::string(message_text(MsgId::MsgLinkTimeout, Language::german)) + "\n");

    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the tool opens it.
    std::ofstream(path("junk.vae")) << "1|2|3|";
    EXPECT_EQ(offline({"compare", path("junk.vae"), path("junk.vae")}).status, 3);
    EXPECT_EQ(offline({"defaults-text", path("missing.vae"), "calib"}).status, 3);
    EXPECT_EQ(offline({"frobnicate"}).status, 2);
    EXPECT_EQ(offline({"--baud", "1200", "info"}).status, 2);
    EXPECT_EQ(offline({"info"}).status, 2) << "a unit command needs --port";
    const auto no_port = offline({"--port", path("no-such-port"), "info"});
    EXPECT_EQ(no_port.status, 1);
    EXPECT_NE(no_port.err.find("not found"), std::string::npos) << no_port.err;
}

// A path that cannot be looked at (here two symbolic links naming each
// other) is a file error of every command that takes a file: the path with
// the system's reason, exit status 3, no abort, and the links left as they are.
TEST_F(CliAgainstSimulatedUnit, SymbolicLinkLoopIsAFileErrorOfEveryCommand)
{
    start_sim();
    ASSERT_EQ(cli({"read", path("good.vae")}).status, 0);
    // A symbolic link may name a path that does not exist yet, so the first link can be made
    // before the second closes the loop.
    fs::create_symlink(path("loop-b.vae"), path("loop.vae"));
    fs::create_symlink(path("loop.vae"), path("loop-b.vae"));
    const std::string loop = path("loop.vae");
    // The loop stands in for files that are read as well as for files to be written: the target of
    // read and dump and the second file of protocol. Commands with two files are tried with the
    // loop in either place where both are inputs.
    const std::vector<std::vector<std::string>> commands = {
        {"compare", loop, path("good.vae")},
        {"compare", path("good.vae"), loop},
        {"compare", loop},
        {"defaults-text", loop, "calib"},
        {"--yes", "write", loop},
        {"protocol", loop},
        {"protocol", path("good.vae"), loop},
        {"read", loop},
        {"dump", loop},
    };
    for (const auto& command : commands) {
        std::string shown;
        for (const auto& word : command) shown += " " + word;
        SCOPED_TRACE(shown);
        const auto r = cli(command);
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_NE(r.err.find(loop + ": Too many levels of symbolic links"), std::string::npos) << r.err;
        // A command that creates its output must not replace the link by a regular file.
        EXPECT_TRUE(fs::is_symlink(path("loop.vae")) && fs::is_symlink(path("loop-b.vae")));
    }
}

TEST_F(CliAgainstSimulatedUnit, WriteCutOffSaysWhatTheUnitHolds)
{
    start_sim();
    // The file is read from a unit without a fault, because the faulty ones started below are
    // there for the write alone.
    ASSERT_EQ(cli({"read", path("a.vae")}).status, 0);
    const Catalogue fr(Language::french);
    const std::string possibly(fr(MsgId::WriteGroupPossibly));
    // A group whose request got no usable reply is reported as possibly sent, since the unit may
    // have taken the values although the answer was lost. Groups before it count as sent and
    // groups after it as not sent.
    struct Case {
        const char* fault;
        MsgId link;
        std::string groups;
    } cases[] = {
        // The second range of the measurement calibration goes unanswered.
        {"silent at 3191", MsgId::MsgLinkTimeout, "Paramètres: transmis\nCalibrage des mesures: " + possibly},
        // The first group already: every reply to the first parameter request damaged.
        {"crc at 2000", MsgId::MsgLinkCrc, "Paramètres: " + possibly + "\nCalibrage des mesures: non transmis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        sim.reset();
        start_sim({"--fault", c.fault});
        const auto r = cli({"--lang", "fr", "--yes", "write", path("a.vae"), "--overwrite-measurement-calibration"});
        // The cut after the first line break removes the question. If there were no line break,
        // find would give npos, adding 1 would wrap to 0 and the whole text would be compared.
        EXPECT_EQ(r.status, 1);
        // After the question answered by --yes: the link's message, then the report.
        EXPECT_EQ(r.err.substr(r.err.find('\n') + 1), std::string(fr(c.link)) + "\n" +
                                                          std::string(fr(MsgId::MsgWriteCutOff)) + "\n" + c.groups +
                                                          "\n" + std::string(fr(MsgId::MsgWriteAgain)) + "\n");
    }
}

// A sealed file whose values do not fit their 16-bit registers: every
// command that loads it refuses it, naming the registers, and the write
// sends nothing at all (it would have sent 4464, 25536 and 65535).
TEST_F(CliAgainstSimulatedUnit, FileWithValuesThatDoNotFitTheirRegistersIsRefused)
{
    start_sim();
    ASSERT_EQ(cli({"read", path("a.vae")}).status, 0);
    DeviceImage image = load(path("a.vae"));
    // None of the three values fits 16 bits. Cut to their low 16 bits they would become 70000 -
    // 65536 = 4464, then 65535 for 2147483647, and -40000 + 65536 = 25536.
    image.ParamBlock[param::backlight_time] = 70000;
    image.ParamBlock[param::roping_ka] = 2147483647;
    image.CalibBlock[calib::brontis_ke] = -40000;
    test::RecordingUserPort user;
    ASSERT_TRUE(save_configuration_file(image, path("bad.vae"), user, texts));
    // The registers are named by block start plus index, so parameter 11 is 2011 and calibration
    // entry 0 is 3000. Parameters come before calibration.
    const std::string named = std::string(texts(MsgId::MsgFileValuesDoNotFit)) +
                              "\n2011 backlight_time: 70000\n2056 roping_ka: 2147483647\n3000 brontis_ke: -40000\n";
    const std::vector<std::vector<std::string>> commands = {
        {"--yes", "write", path("bad.vae"), "--overwrite-measurement-calibration"},
        {"protocol", path("bad.vae"), path("bad.csv")},
        {"defaults-text", path("bad.vae"), "param"},
        {"compare", path("bad.vae"), path("a.vae")},
    };
    // Reading a.vae has already left requests in the trace, so the check at the end compares
    // against this copy and not against an empty text.
    const std::string requests_before = trace();
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0] + " " + command[1]);
        const auto r = cli(command);
        EXPECT_EQ(r.status, 3) << r.err;
        // The protocol's offscreen window may say a word of its own first.
        EXPECT_EQ(r.err.substr(r.err.size() - std::min(r.err.size(), named.size())), named);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(trace(), requests_before) << "nothing sent";
    EXPECT_FALSE(fs::exists(path("bad.csv")));
}

// A stop signal while a write is under way is taken between two requests:
// the tool sends nothing more, says what the unit holds of each group and
// ends with 130. The unit is paced at 4800 baud, so the write takes seconds;
// the signal comes once the unit has seen the first parameter request.
TEST_F(CliAgainstSimulatedUnit, StopSignalDuringWriteEndsBetweenRequestsWithTheSummary)
{
    // How far a write gets before the signal is taken varies from run to run. The expected report
    // is therefore worked out from the trace and not written down as a fixed text.
    start_sim();
    ASSERT_EQ(cli({"read", path("a.vae")}).status, 0);
    struct Group {
        MsgId name;
        std::vector<std::string> requests;
    };
    // The groups stand in the order in which they are sent, each closed by its confirmation. A
    // group counts as written only when that last request was seen too.
    const Group groups[] = {
        {MsgId::WriteGroupParameters, {"write 2000 48", "write 2050 37", "write 1003 1"}},
        {MsgId::WriteGroupMeasurement,
         {"write 3000 123", "write 3123 66", "write 3191 123", "write 3314 21", "write 1004 1"}},
    };
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        sim.reset();
        // The trace of the previous signal would satisfy the wait below at once, and the signal
        // would then come before this write had begun.
        fs::remove(path("trace.txt"));
        // The ranges add up to 418 registers or 836 bytes. At ten bits a byte or more, 4800 baud
        // needs at least 1.7 seconds for them, which leaves time for the signal to arrive midway.
        start_sim({"--pace", "--baud", "4800"});
        test::BackgroundProcess writer({test::bin_path("granexcfg-cli"), "--port", sim->device_path(), "--baud", "4800",
                                        "--yes", "write", path("a.vae"), "--overwrite-measurement-calibration"},
                                       path("err.txt"));
        ASSERT_TRUE(writer.started());
        // The deadline keeps a writer that never gets going from hanging the test; the assertion
        // after the loop then reports it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (trace().find("write 2000 48") == std::string::npos && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_NE(trace().find("write 2000 48"), std::string::npos);
        EXPECT_EQ(writer.stop_with(signal), 130);

        // Every request the unit saw was answered; what it holds follows from them.
        const std::string seen = test::trace_heads(trace());
        std::string expected = std::string(texts(MsgId::MsgWriteStopped));
        for (const Group& g : groups) {
            std::size_t taken = 0;
            // The line break is part of the search, so that a request cannot match a longer one
            // that merely starts the same. If only the first parameter range was seen, one of
            // three is taken and the group is reported as partly written, while the calibration
            // with none is reported as not written.
            for (const std::string& r : g.requests) taken += seen.find(r + "\n") != std::string::npos ? 1 : 0;
            const MsgId state = taken == g.requests.size() ? MsgId::WriteGroupWritten
                                : taken > 0                ? MsgId::WriteGroupPartly
                                                           : MsgId::WriteGroupNotWritten;
            expected += "\n" + std::string(texts(g.name)) + ": " + std::string(texts(state));
        }
        expected += "\n" + std::string(texts(MsgId::MsgWriteAgain)) + "\n";
        // If the last confirmation were in the trace, the write would have finished before the
        // signal and the run would prove nothing about stopping.
        EXPECT_EQ(seen.find("write 1004 1"), std::string::npos) << "stopped before the end:\n" << seen;
        std::ifstream in(path("err.txt"));
        std::stringstream err;
        err << in.rdbuf();
        const std::string text = err.str();
        EXPECT_EQ(text.substr(text.find('\n') + 1), expected) << "after the question answered by --yes";
    }
}

TEST_F(CliAgainstSimulatedUnit, DumpOfAUnitAnsweringBelow400)
{
    start_sim({"--fault", "answer-below=400"});
    const auto r = cli({"dump", path("dump.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(path("dump.txt"), std::ios::binary);
    std::string line;
    int values = 0, dashes = 0;
    while (std::getline(in, line)) {
        // back() must not be called on an empty string, so an empty line ends the test here.
        // getline removes only the line feed, which leaves the carriage return as the last
        // character.
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        // The dashes are looked for first, so a line that begins with a digit but holds no value
        // counts as unanswered and not as a value. Lines that match neither test are not counted.
        if (line.find(";----") != std::string::npos) ++dashes;
        else if (std::isdigit(static_cast<unsigned char>(line[0]))) ++values;
    }
    EXPECT_EQ(values, 40);
    EXPECT_EQ(dashes, 40);
}

TEST_F(CliAgainstSimulatedUnit, PortsListTheSimulatedUnitsLink)
{
    // The link lies outside the test's directory, so the process number in its name keeps test
    // runs at the same time apart.
    const std::string link = "/tmp/qtr-sim-cli-test-" + std::to_string(getpid());
    start_sim({"--link", link});
    const auto r = offline({"ports"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(link + " -> " + sim->device_path() + "\n"), std::string::npos) << r.out;

    PosixSerialPort holder;  // another program holds the port
    // While this object has the port open, the tool must fail with status 1 and say why, and the
    // list must mark the port as in use.
    ASSERT_TRUE(holder.open({link, 9600, std::nullopt}));
    const auto held = offline({"--port", link, "info"});
    EXPECT_EQ(held.status, 1);
    EXPECT_EQ(held.err, link + ": Serial port is held by another program.\n");
    EXPECT_NE(offline({"ports"}).out.find(link + " -> " + sim->device_path() + " (in use)\n"), std::string::npos);
    // Once the port is released the same command succeeds, so the failure above came from the
    // holder and not from the link.
    holder.close();
    EXPECT_EQ(offline({"--port", link, "info"}).status, 0);
}

TEST_F(CliAgainstSimulatedUnit, RegistersReadAndWrite)
{
    start_sim();
    // Both signed and unsigned spellings of a 16-bit value are accepted on writing.
    ASSERT_EQ(cli({"registers", "write", "2015", "-2", "65535", "300"}).status, 0);
    const auto r = cli({"registers", "read", "2014", "4"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Reading shows the values as signed, so 65535 comes back as 65535 - 65536 = -1. The read
    // starts one register early at 2014, and that first line is cut off because the test did not
    // set its value.
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1), "2015 -2\n2016 -1\n2017 300\n");
    // 70000 fits neither spelling of 16 bits and is refused as a wrong command line.
    EXPECT_EQ(cli({"registers", "write", "2015", "70000"}).status, 2);
}

}  // namespace
}  // namespace gnx
