// The list of configurations last saved or loaded, and the name the save
// dialog proposes.
#include "files/recent_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "temp_folder.h"
#include "files/settings_file.h"
#include "support/recording_user_port.h"

namespace gnx::test {
namespace {

TEST(RecentFiles, NewestFirstWithoutRepeatsAndAtMostEight)
{
    std::vector<std::string> list;
    for (int i = 1; i <= 10; ++i) add_recent_file(list, "/cfg/" + std::to_string(i) + ".vae");
    ASSERT_EQ(list.size(), recent_files_max);
    EXPECT_EQ(list.front(), "/cfg/10.vae");
    EXPECT_EQ(list.back(), "/cfg/3.vae");
    // A file used again moves to the front instead of being listed twice.
    add_recent_file(list, "/cfg/5.vae");
    ASSERT_EQ(list.size(), recent_files_max);
    EXPECT_EQ(list.front(), "/cfg/5.vae");
    EXPECT_EQ(std::count(list.begin(), list.end(), "/cfg/5.vae"), 1);
    EXPECT_EQ(list.back(), "/cfg/3.vae");
    // A name that could not be read back is not taken.
    add_recent_file(list, "/cfg/two\nlines.vae");
    EXPECT_EQ(list.front(), "/cfg/5.vae");
}

TEST(RecentFiles, KeptBesideTheSettingsFileWhichStaysAsItWas)
{
    TempFolder folder;
    RecordingUserPort user;
    const std::string settings = folder.file("GNX_CONFIG.CFG");
    ProgramSettings s;
    s.PortName = "/dev/ttyUSB0";
    ASSERT_TRUE(write_settings_file(settings, s, user));
    const std::string recent = folder.file(std::string(recent_files_name));
    const std::vector<std::string> list = {"/home/service/Silo 7_2027-01-02.vae", "/tmp/a.vae"};
    ASSERT_TRUE(write_recent_files(recent, list, user));
    EXPECT_EQ(read_recent_files(recent, user), list);
    // The settings file still reads whole, nine fields as before.
    const SettingsFileRead read = read_settings_file_checked(settings, user, 9);
    EXPECT_FALSE(read.unreadable);
    EXPECT_EQ(read.settings.PortName, "/dev/ttyUSB0");
    EXPECT_EQ(settings_to_text(read.settings), "/dev/ttyUSB0|1|1|0||0|0||0|");
}

TEST(RecentFiles, AMissingOrDamagedFileIsAnEmptyList)
{
    TempFolder folder;
    RecordingUserPort user;
    const std::string recent = folder.file(std::string(recent_files_name));
    EXPECT_TRUE(read_recent_files(recent, user).empty());
    put_bytes(recent, "/tmp/a.vae\n\x1A" "12345");
    EXPECT_TRUE(read_recent_files(recent, user).empty());
    // Text from elsewhere: empty lines and repeats left out, eight at most.
    EXPECT_EQ(recent_files_from_text("a\n\nb\na\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(recent_files_from_text("1\n2\n3\n4\n5\n6\n7\n8\n9\n").size(), recent_files_max);
}

TEST(RecentFiles, ProposedNameIsTheTagMadeSafeAndTheDate)
{
    struct Case {
        const char* tag;
        const char* name;
    };
    const Case cases[] = {
        {"SILO 7", "SILO 7_2027-01-02.vae"},
        {"", "2027-01-02.vae"},
        {"   ", "2027-01-02.vae"},
        {"Lager/Halle\\2", "Lager_Halle_2_2027-01-02.vae"},
        {"../../etc/passwd", "_.._etc_passwd_2027-01-02.vae"},
        {"..", "2027-01-02.vae"},
        {"A:B*C?\"<>|", "A_B_C______2027-01-02.vae"},
        {"Tab\there\n", "Tab_here__2027-01-02.vae"},
        {"Förderband Süd ", "Förderband Süd_2027-01-02.vae"},
    };
    for (const Case& c : cases) EXPECT_EQ(proposed_configuration_name(c.tag, 2027, 1, 2), c.name) << c.tag;
}

}  // namespace
}  // namespace gnx::test
