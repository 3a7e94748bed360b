// The window's outputs of a diagnostic run (--dump-form, --screenshot-pages,
// --print-pdf) against the outputs that must not be harmed or hang it
// (support/output_targets.h): each run ends with exit status 1 and the
// output named with its reason, and the output stays as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/files/temp_folder.h"
#include "model/default_config.h"
#include "model/device_image.h"
#include "files/config_file.h"
#include "support/output_targets.h"
#include "support/recording_user_port.h"
#include "support/sim_process.h"
#include "texts/messages.h"

namespace gnx::test {
namespace {

namespace fs = std::filesystem;

class WindowOutputTargets : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        DeviceImage image;
        fill_default_configuration(image);
        RecordingUserPort user;
        ASSERT_TRUE(save_configuration_file(image, vae(), user, Catalogue{}));
    }
    std::string vae() const { return inputs.file("unit.vae"); }

    // The program in the inputs' folder, which a settings file may not leave.
    CommandResult run(std::vector<std::string> options)
    {
        std::vector<std::string> argv{bin_path("granexcfg")};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back(vae());
        const auto before = fs::current_path();
        fs::current_path(inputs.path());
        CommandResult r = run_command(argv, {}, 60000);
        fs::current_path(before);
        return r;
    }

    TempFolder inputs;
    TempFolder shots;
};

// One output of a diagnostic run: the name of its file in a folder, and
// the options for that file.
struct Writer {
    const char* name;
    const char* output_name;
    std::function<std::vector<std::string>(const std::string& folder, const std::string& output, const std::string& shots)>
        options;
};

TEST_F(WindowOutputTargets, EveryOutputRefusesOrFailsWithItsReason)
{
    const Writer writers[] = {
        {"--dump-form", "form.json",
         [](const std::string&, const std::string& out, const std::string& shots) {
             return std::vector<std::string>{"--dump-form", out, "--screenshot-pages", shots};
         }},
        // The first page it renders.
        {"--screenshot-pages", "TabSheet1.png",
         [](const std::string& folder, const std::string&, const std::string&) {
             return std::vector<std::string>{"--screenshot-pages", folder};
         }},
        {"--print-pdf", "unit.pdf",
         [](const std::string&, const std::string& out, const std::string&) {
             return std::vector<std::string>{"--print-pdf", out};
         }},
    };
    OutputTargets targets;
    const auto& cases = output_target_cases();
    for (const Writer& w : writers) {
        for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
            const OutputTargetCase& c = cases[i];
            SCOPED_TRACE(std::string(w.name) + " to " + c.what);
            if (!targets.skip_reason(c).empty()) {
                std::printf("skipped %s to %s: %s\n", w.name, c.what, targets.skip_reason(c).c_str());
                continue;
            }
            // The pictures' names are the pages'; /dev/full itself is no folder of them.
            if (std::string(w.name) == "--screenshot-pages" && std::string(c.what) == "/dev/full") continue;
            const int index = static_cast<int>(&w - writers) * 100 + i;
            const std::string folder = targets.folder_of(c, index).string();
            const std::string out = targets.make(c, index, w.output_name);

            const auto r = run(w.options(folder, out, shots.path().string()));

            EXPECT_EQ(r.status, 1) << r.err;  // -1: it hung and was killed
            EXPECT_NE(r.err.find(out + ": " + c.reason), std::string::npos) << r.err;
            EXPECT_EQ(targets.changed(c, index, out), "");
        }
    }
}

TEST_F(WindowOutputTargets, EmptyOrWrongPathIsNamedAndNothingIsWrittenBesideTheFile)
{
    put_bytes(inputs.file("notes.txt"), "notes");
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    const Case cases[] = {
        {{"--screenshot-pages", ""}, "--screenshot-pages: \"\": No such file or directory"},
        {{"--screenshot-pages", inputs.file("notes.txt")}, inputs.file("notes.txt") + ": Not a directory"},
        {{"--print-pdf", ""}, "\"\": No such file or directory"},
        {{"--dump-form", "", "--screenshot-pages", shots.path().string()}, "\"\": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options[0] + " " + c.options[1]);
        const auto before = inputs.entries();
        const auto r = run(c.options);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(inputs.entries(), before);
        EXPECT_EQ(bytes_of(inputs.file("notes.txt")), "notes");
    }
}

TEST_F(WindowOutputTargets, CharacterDeviceTakesTheDumpAndThePrintout)
{
    const OutputTargets targets;
    const std::string null = targets.nodes().null;
    if (null.empty()) GTEST_SKIP() << targets.nodes().skip_reason;
    const auto dump = run({"--dump-form", null, "--screenshot-pages", shots.path().string()});
    EXPECT_EQ(dump.status, 0) << dump.err;
    const auto pdf = run({"--print-pdf", null});
    EXPECT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_TRUE(fs::is_character_file(null));
}

}  // namespace
}  // namespace gnx::test
