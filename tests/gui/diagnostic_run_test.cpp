// Diagnostic runs of the program (rendering the pages of a configuration)
// leave the settings file of the folder they run in as it was: a saved port,
// language and sensor type belong to the engineer's work, not to a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

TEST(DiagnosticRun, RenderingThePagesOfAnotherTypeKeepsTheSettingsFile)
{
    TempFolder folder;
    DeviceImage image;
    fill_default_configuration(image);
    image.set_sensor_type(12);
    RecordingUserPort user;
    const std::string config = folder.file("type12.vae");
    ASSERT_TRUE(save_configuration_file(image, config, user, Catalogue{}));
    const std::string settings = seal_text("/dev/ttyUSB0|2|5|1||0|6||1|");
    put_bytes(folder.file("GNX_CONFIG.CFG"), settings);

    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const CommandResult r =
        run_command({bin_path("granexcfg"), "--screenshot-pages", "shots", "--open", "type12.vae"}, {}, 60000);
    std::filesystem::current_path(before);

    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::is_empty(folder.file("shots"))) << "the pages were rendered";
    EXPECT_EQ(bytes_of(folder.file("GNX_CONFIG.CFG")), settings);
}

}  // namespace
}  // namespace gnx::test
