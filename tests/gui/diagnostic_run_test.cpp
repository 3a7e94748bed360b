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
#include "device/default_config.h"
#include "device/device_image.h"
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

}  // namespace
}  // namespace gnx::test
