// Every file granexcfg-cli writes, against the outputs that must not be
// harmed or hang it (support/output_targets.h): each command ends with exit
// status 3 and the output named with its reason, and the output stays as
// it was. A character device that takes the bytes (/dev/null) is written in
// place.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "support/output_targets.h"
#include "support/sim_process.h"

namespace gnx {
namespace {

namespace fs = std::filesystem;

// One writer of the tool: the name of its output in a folder, and its
// arguments for that output.
struct Writer {
    const char* name;
    // Null marks a writer that forms its own file name: the refusal test then puts the target
    // under day_file()'s name, and the character-device test leaves that writer out.
    const char* output_name;
    // True puts --port and the simulated unit's path in front of the arguments; protocol works
    // from a saved file and needs no unit.
    bool needs_unit;
    // A writer ignores the parameters it has no use for: only log looks at the folder, and only
    // protocol at the saved configuration.
    std::function<std::vector<std::string>(const fs::path& folder, const std::string& output, const std::string& vae)> args;
};

// The day file the data logger writes today for log.csv (yymmdd).
std::string day_file()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // Six digits and the terminating null take seven of the eight bytes.
    char date[8];
    std::strftime(date, sizeof date, "%y%m%d", &local);
    return std::string("log_") + date + ".csv";
}

// The order matters only within a run: a writer's position here goes into the index of its target
// folders.
const Writer writers[] = {
    {"protocol", "unit.csv", false,
     [](const fs::path&, const std::string& out, const std::string& vae) {
         return std::vector<std::string>{"protocol", vae, out};
     }},
    {"read", "read.vae", true,
     [](const fs::path&, const std::string& out, const std::string&) { return std::vector<std::string>{"read", out}; }},
    {"dump", "sensor_dump.txt", true,
     [](const fs::path&, const std::string& out, const std::string&) { return std::vector<std::string>{"dump", out}; }},
    {"--trace", "trace.txt", true,
     [](const fs::path&, const std::string& out, const std::string&) {
         return std::vector<std::string>{"--trace", out, "info"};
     }},
    // Its output is the day file of FILE.
    {"log", nullptr, true,
     [](const fs::path& folder, const std::string&, const std::string&) {
         // The tool gets log.csv, not the day file, so the target has to lie in the same folder
         // under the dated name, such as log_250131.csv for 31 January 2025.
         return std::vector<std::string>{"log", (folder / "log.csv").string(), "--records", "1"};
     }},
};

// Each test gets its own simulated unit and input folder, and SetUp() reads the unit once into
// unit.vae, the input for protocol. A fatal failure in SetUp() keeps the test body from running,
// so the tests can rely on that file.
class CliOutputTargets : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        const auto made =
            test::run_command({test::bin_path("granexcfg-cli"), "--port", sim.device_path(), "read", vae()});
        ASSERT_EQ(made.status, 0) << made.err;
    }
    std::string vae() const { return (inputs.path() / "unit.vae").string(); }

    // Runs one writer against one output. The port option goes before the writer's own arguments,
    // because these begin with the command or, for --trace, with another option ahead of it:
    // --port P --trace OUT info.
    test::CommandResult cli(const Writer& w, const fs::path& folder, const std::string& out)
    {
        std::vector<std::string> argv{test::bin_path("granexcfg-cli")};
        if (w.needs_unit) argv.insert(argv.end(), {"--port", sim.device_path()});
        const auto args = w.args(folder, out, vae());
        argv.insert(argv.end(), args.begin(), args.end());
        return test::run_command(argv, {}, 60000);
    }

    test::SimProcess sim{{}};
    test::TempFolder inputs;
};

TEST_F(CliOutputTargets, EveryWriterRefusesOrFailsWithTheOutputAndItsReason)
{
    test::OutputTargets targets;
    const auto& cases = test::output_target_cases();
    for (const Writer& w : writers) {
        for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
            const test::OutputTargetCase& c = cases[i];
            SCOPED_TRACE(std::string(w.name) + " to " + c.what);
            // Only this cell is left out, with a printed line; GTEST_SKIP would return from the
            // test and drop the remaining cells.
            if (!targets.skip_reason(c).empty()) {
                std::printf("skipped %s to %s: %s\n", w.name, c.what, targets.skip_reason(c).c_str());
                continue;
            }
            // The day file's name is the logger's; /dev/full itself is no day file.
            if (!w.output_name && std::string(c.what) == "/dev/full") continue;
            // Gives each pair of writer and case its own number, as long as there are fewer than
            // 100 cases: dump is writer 2, so its case 3 gets 203.
            const int index = static_cast<int>(&w - writers) * 100 + i;
            const fs::path folder = targets.folder_of(c, index);
            const std::string name = w.output_name ? w.output_name : day_file();
            const std::string out = targets.make(c, index, name);

            const auto r = cli(w, folder, out);

            EXPECT_EQ(r.status, 3) << r.err;  // -1: it hung and was killed
            // The message must carry the output exactly as it was passed, or for log the dated
            // path the tool formed itself.
            EXPECT_NE(r.err.find(out + ": " + c.reason), std::string::npos) << r.err;
            // An empty string means the target is unchanged; otherwise the text shows up in the
            // failure.
            EXPECT_EQ(targets.changed(c, index, out), "");
        }
    }
}

TEST_F(CliOutputTargets, OutputThatIsTheInputIsRefusedUnderEachOfItsNames)
{
    // A hard link has a path of its own but shares the file, so comparing path strings would not
    // recognise it as the input.
    fs::create_hard_link(vae(), inputs.path() / "hard.vae");
    // The relative target is resolved from the link's own folder, so it leads to the unit.vae
    // beside it.
    fs::create_symlink("unit.vae", inputs.path() / "link.vae");
    const std::string before = test::bytes_of(vae());
    const std::string names[] = {vae(), (inputs.path() / "hard.vae").string(), (inputs.path() / "link.vae").string(),
                                 (inputs.path() / "." / "unit.vae").string()};
    for (const std::string& out : names) {
        SCOPED_TRACE(out);
        const auto r = test::run_command({test::bin_path("granexcfg-cli"), "protocol", vae(), out});
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find(out + ": Is the input file"), std::string::npos) << r.err;
        EXPECT_EQ(test::bytes_of(vae()), before);
        // Looked at after every name: writing a new file over the link would leave a regular file
        // here even though unit.vae kept its bytes.
        EXPECT_TRUE(fs::is_symlink(inputs.path() / "link.vae"));
    }
}

TEST_F(CliOutputTargets, EmptyOrFullStandardOutputIsNamed)
{
    // An empty output argument differs from none at all: without one, as in the first command
    // below, protocol prints to standard output.
    const auto empty = test::run_command({test::bin_path("granexcfg-cli"), "protocol", vae(), ""});
    EXPECT_EQ(empty.status, 3);
    EXPECT_NE(empty.err.find("\"\": No such file or directory"), std::string::npos) << empty.err;
    // The input exists and was not the cause, so the message must not name it.
    EXPECT_EQ(empty.err.find("unit.vae"), std::string::npos) << empty.err;

    // The shell's "> /dev/full" for the commands that print their result.
    const std::vector<std::string> commands[] = {
        {"protocol", vae()},
        {"defaults-text", vae(), "param"},
        {"--port", sim.device_path(), "info"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        // The word after the script becomes $0, so "$@" starts at the tool's path and passes each
        // argument on unsplit. With exec the tool replaces the shell, and the status checked is
        // its own.
        std::vector<std::string> argv{"/bin/sh", "-c", "exec \"$@\" > /dev/full", "sh", test::bin_path("granexcfg-cli")};
        argv.insert(argv.end(), command.begin(), command.end());
        const auto full = test::run_command(argv);
        EXPECT_EQ(full.status, 3);
        EXPECT_NE(full.err.find("standard output: No space left on device"), std::string::npos) << full.err;
    }
}

TEST_F(CliOutputTargets, CharacterDeviceIsWrittenInPlace)
{
    const test::OutputTargets targets;
    const std::string null = targets.nodes().null;
    if (null.empty()) GTEST_SKIP() << targets.nodes().skip_reason;
    for (const Writer& w : writers) {
        // log cannot be pointed at a device, since it derives the file name itself.
        if (!w.output_name) continue;
        SCOPED_TRACE(w.name);
        const auto r = cli(w, inputs.path(), null);
        EXPECT_EQ(r.status, 0) << r.err;
        // Replacing the output by a finished temporary file would leave a regular file under this
        // name.
        EXPECT_TRUE(fs::is_character_file(null));
    }
}

}  // namespace
}  // namespace gnx
