// Diagnostic runs of the program (rendering the pages or the printout of a
// configuration) leave the settings file of the folder they run in as it
// was: a saved port, language and sensor type belong to the engineer's work,
// not to a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/temp_folder.h"
#include "model/default_config.h"
#include "model/device_image.h"
#include "files/config_file.h"
#include "files/sealed_file.h"
#include "texts/messages.h"
#include "support/recording_user_port.h"
#include "support/sim_process.h"

namespace gnx::test {
namespace {

TEST(DiagnosticRun, RenderingPagesOrPrintoutKeepsTheSettingsFile)
{
    struct Run {
        std::vector<std::string> options;
        const char* writes;  // what the run leaves in the folder
    };
    const Run runs[] = {{{"--screenshot-pages", "shots"}, "shots"}, {{"--print-pdf", "unit.pdf"}, "unit.pdf"}};
    for (const Run& run : runs) {
        TempFolder folder;
        DeviceImage image;
        fill_default_configuration(image);
        image.set_sensor_type(12);
        RecordingUserPort user;
        ASSERT_TRUE(save_configuration_file(image, folder.file("type12.vae"), user, Catalogue{}));
        const std::string settings = seal_text("/dev/ttyUSB0|2|5|1||0|6||1|");
        put_bytes(folder.file("GNX_CONFIG.CFG"), settings);

        const auto before = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::vector<std::string> argv{bin_path("granexcfg")};
        argv.insert(argv.end(), run.options.begin(), run.options.end());
        argv.insert(argv.end(), {"--open", "type12.vae"});
        const CommandResult r = run_command(argv, {}, 60000);
        std::filesystem::current_path(before);

        ASSERT_EQ(r.status, 0) << run.writes << ": " << r.err;
        EXPECT_TRUE(std::filesystem::exists(folder.file(run.writes))) << run.writes;
        EXPECT_EQ(bytes_of(folder.file("GNX_CONFIG.CFG")), settings) << run.writes;
    }
}

// Without a display --help still prints and ends well, and any other start
// says in one line, in the saved language, that there is no display.
TEST(DiagnosticRun, WithoutADisplayHelpPrintsAndAStartSaysWhyInOneLine)
{
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? v : "", v != nullptr});
        ::unsetenv(name);
    }
    TempFolder folder;
    put_bytes(folder.file("GNX_CONFIG.CFG"), seal_text("|1|1|2||0|0||0|"));  // French
    TempFolder no_settings;
    const auto before = std::filesystem::current_path();

    const CommandResult help = run_command({bin_path("granexcfg"), "--help"}, {}, 30000);
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_NE(help.out.find("--dump-form"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--screenshot-pages"), std::string::npos) << help.out;

    for (const Language language : {Language::german, Language::french}) {
        std::filesystem::current_path(language == Language::french ? folder.path() : no_settings.path());
        const CommandResult start = run_command({bin_path("granexcfg"), "--open", "unit.vae"}, {}, 30000);
        std::filesystem::current_path(before);
        EXPECT_EQ(start.status, 2) << start.err;
        EXPECT_EQ(start.err, "granexcfg: " + std::string(message_text(MsgId::MsgNoDisplay, language)) + "\n");
        EXPECT_EQ(start.out, "");
    }

    for (const Saved& s : saved)
        if (s.set) ::setenv(s.name, s.value.c_str(), 1);
}

}  // namespace
}  // namespace gnx::test
