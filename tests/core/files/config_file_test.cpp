/*
 * Checks the round trip of a configuration file from image to sealed text and back, the parsing of
 * its fields, and the refusals. A save turns the image into fields ended by | and adds the marker
 * and checksum; a load must accept the seal, and then the range of the values, before it changes
 * the image. For this reason the tests of a failing load take a copy of the image first and
 * compare blocks, shadow and ConfigPresent afterwards. Messages are collected by a recording port,
 * so their text and order are checked too.
 */
#include "files/config_file.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "files/sealed_file.h"
#include "support/recording_user_port.h"
#include "temp_folder.h"

namespace gnx {
namespace {

using test::bytes_of;
using test::put_bytes;
using test::RecordingUserPort;
using test::TempFolder;

// A body of `count` fields, field n (1-based) holding n * 10 + 1.
std::string numbered_body(int count)
{
    std::string body;
    for (int n = 1; n <= count; ++n) body += std::to_string(n * 10 + 1) + "|";
    return body;
}

class ConfigFile : public ::testing::Test {
protected:
    ConfigFile()
    {
        // Every cell different, with negative values and both ends of what a
        // 16-bit register holds read either way (the text of a field carries
        // any 32-bit value: ConfigValuesParse).
        for (int i = 0; i < param::count; ++i) image.ParamBlock[i] = i % 2 ? -(i * 373 + 7) : i * 757 + 7;
        // Multiples of three are positive and the others negative, all within 16 bits: cell 1 gets
        // -99, cell 3 gets 579, and the largest, cell 339, 65091.
        for (int i = 0; i < calib::count; ++i) image.CalibBlock[i] = i % 3 ? -(i * 96 + 3) : i * 192 + 3;
        image.ParamBlock[3] = -32768;
        image.CalibBlock[340] = 65535;
    }

    TempFolder folder;
    RecordingUserPort user;
    Catalogue catalogue{Language::english};
    DeviceImage image;
};

TEST_F(ConfigFile, SavedFileLoadsBackEveryValueIncludingNegativeOnes)
{
    const std::string path = folder.file("unit.vae");
    ASSERT_TRUE(save_configuration_file(image, path, user, catalogue));

    auto loaded = std::make_unique<DeviceImage>();
    ASSERT_TRUE(load_configuration_file(*loaded, path, user, catalogue));
    for (int i = 0; i < param::count; ++i) EXPECT_EQ(loaded->ParamBlock[i], image.ParamBlock[i]) << "param " << i;
    for (int i = 0; i < calib::count; ++i) EXPECT_EQ(loaded->CalibBlock[i], image.CalibBlock[i]) << "calib " << i;
    EXPECT_TRUE(loaded->ConfigPresent);
    // A successful load renews the calibration shadow as well, so it equals the loaded block and
    // not what the image held before.
    for (int i = 0; i < calib::count; ++i) EXPECT_EQ(loaded->CalibShadow[i], image.CalibBlock[i]) << "shadow " << i;
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(ConfigFile, FileIsTheBodyInFileOrderThenMarkerAndChecksum)
{
    auto small = std::make_unique<DeviceImage>();
    // Only cells at the ends of the stored runs are set, each to a value of its own, so a run
    // shifted by one or put in the wrong order changes the text.
    small->ParamBlock[0] = -5;
    small->ParamBlock[84] = 84;
    small->CalibBlock[0] = 3000;
    small->CalibBlock[340] = -340;
    small->ParamBlock[85] = 85;
    small->ParamBlock[86] = 86;
    // Cells outside the stored ranges are not in the file.
    small->ParamBlock[87] = 999;
    small->CalibBlock[341] = 999;
    small->IdentBlock[1] = 999;

    // Order in the file: parameters 0 to 84, calibration 0 to 340, then parameters 85 and 86.
    std::string expected = "-5|";
    for (int i = 1; i < 84; ++i) expected += "0|";
    expected += "84|3000|";
    for (int i = 1; i < 340; ++i) expected += "0|";
    expected += "-340|85|86|";
    EXPECT_EQ(config_to_text(*small), expected);

    const std::string path = folder.file("small.vae");
    ASSERT_TRUE(save_configuration_file(*small, path, user, catalogue));
    EXPECT_EQ(bytes_of(path), expected + '\x1a' + std::to_string(sealed_checksum(expected)));
}

TEST(ConfigValuesParse, LastTwoValuesGoToParameters85And86)
{
    // The value names the field: 851 is field 85, the last of the first parameter run; 861 opens
    // the calibration; 4271 and 4281 are fields 427 and 428.
    const ConfigValues v = parse_config_values(numbered_body(config_value_count));
    EXPECT_EQ(v.param[0], 11);
    EXPECT_EQ(v.param[84], 851);
    EXPECT_EQ(v.calib[0], 861);
    EXPECT_EQ(v.calib[340], 4261);
    EXPECT_EQ(v.param[85], 4271);
    EXPECT_EQ(v.param[86], 4281);
}

TEST(ConfigValuesParse, MissingFieldsAreZeroAndExtraFieldsIgnored)
{
    // 90 fields fill parameters 0 to 84 and five calibration cells, so field 90 with its 901 lands
    // in cell 4 and the rest stays zero.
    const ConfigValues shorter = parse_config_values(numbered_body(90));
    EXPECT_EQ(shorter.calib[4], 901);
    for (int i = 5; i < calib::count; ++i) EXPECT_EQ(shorter.calib[i], 0) << i;
    EXPECT_EQ(shorter.param[85], 0);
    EXPECT_EQ(shorter.param[86], 0);

    // A last field without its separator still counts.
    EXPECT_EQ(parse_config_values("1|2|3").param[2], 3);

    const ConfigValues longer = parse_config_values(numbered_body(config_value_count) + "77|88|");
    EXPECT_EQ(longer.param[86], 4281);
}

TEST(ConfigValuesParse, FieldThatIsNotAWholeNumberIsZero)
{
    struct Case {
        const char* field;
        std::int32_t value;
    };
    // Accepted is one optional sign followed by decimal digits up to the end of the field. A
    // number outside 32 bits becomes 0 and is not clamped to the nearest limit.
    const Case cases[] = {
        {"42", 42},         {"-42", -42},      {"+7", 7},          {"007", 7},
        {"-0", 0},          {"", 0},           {"abc", 0},         {"12a", 0},
        {" 5", 0},          {"5 ", 0},         {"1.5", 0},         {"-", 0},
        {"+", 0},           {"+-3", 0},        {"--3", 0},         {"0x10", 0},
        {"2147483647", 2147483647},            {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", 0},  {"-2147483649", 0}, {"99999999999999999999", 0},
    };
    for (const Case& c : cases) {
        // The field under test stands at position 2, between two good values.
        const ConfigValues v = parse_config_values(std::string("5|") + c.field + "|9|");
        EXPECT_EQ(v.param[1], c.value) << '"' << c.field << '"';
        // The neighbour proves that a rejected field, even an empty one, still takes up its
        // position.
        EXPECT_EQ(v.param[2], 9) << '"' << c.field << '"';
    }
}

TEST_F(ConfigFile, FailedLoadLeavesImageShadowAndConfigPresentUntouched)
{
    // The shadow is taken before the edit so that the two differ in cell 7: a failed load that
    // renewed the shadow, or touched the block, would show.
    image.take_calib_shadow();
    image.CalibBlock[7] = 4242;  // an edit not yet in the shadow
    image.ConfigPresent = false;
    const auto before = std::make_unique<DeviceImage>(image);

    const std::string damaged = folder.file("damaged.vae");
    // The literal is split because a hex escape takes in the digits that follow, and 12345 would
    // become part of it.
    put_bytes(damaged, "1|2|3|\x1a" "12345");
    const std::string sealed_empty = folder.file("empty.vae");
    put_bytes(sealed_empty, "\x1a" "0");
    std::filesystem::create_directory(folder.path() / "folder.vae");
    // A folder exists but cannot be read as a file, so the system's text comes before the general
    // one; for a missing file only the general one is expected.
    const std::string unreadable = folder.file("folder.vae");

    const std::string damaged_text(catalogue(MsgId::MsgFileDamaged));
    struct Case {
        std::string path;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {folder.file("missing.vae"), {damaged_text}},
        {damaged, {damaged_text}},
        {sealed_empty, {damaged_text}},
        {unreadable, {unreadable + ": Is a directory", damaged_text}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        RecordingUserPort port;
        EXPECT_FALSE(load_configuration_file(image, c.path, port, catalogue));
        EXPECT_EQ(port.errors(), c.errors);
        EXPECT_EQ(image.ParamBlock, before->ParamBlock);
        EXPECT_EQ(image.CalibBlock, before->CalibBlock);
        EXPECT_EQ(image.CalibShadow, before->CalibShadow);
        EXPECT_FALSE(image.ConfigPresent);
    }
}

// A file whose seal is right but whose values do not fit their 16-bit
// registers (what the unit would get is cut to 16 bits) is refused, naming
// each register; the image stays as it was. Both ends of -32768..65535 load.
TEST_F(ConfigFile, ValuesThatDoNotFitTheirRegistersRefuseTheFile)
{
    struct Cell {
        int address;
        std::int32_t value;
    };
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        std::vector<std::string> named;  // lines naming the registers; empty: the file loads
    };
    std::vector<Cell> many;
    for (int k = 0; k < 12; ++k) many.push_back({3096 + k, 65536 + k});  // not shown: no names
    std::vector<std::string> many_named;
    // Ten registers are named and the remainder is counted: 12 cells give 3096 to 3105 and then
    // (+2).
    for (int k = 0; k < 10; ++k) many_named.push_back(std::to_string(3096 + k) + ": " + std::to_string(65536 + k));
    many_named.push_back("... (+2)");
    // The expected lines go by register address, not by the order of cells or of the file, where
    // 2086 comes after the calibration.
    const Case cases[] = {
        {"three 16-bit registers",
         {{2011, 70000}, {3000, -40000}, {2086, 2147483647}},
         {"2011 backlight_time: 70000", "2086: 2147483647", "3000 brontis_ke: -40000"}},
        {"one above 65535", {{3340, 65536}}, {"3340 output_cal_20ma+2: 65536"}},
        {"one below -32768", {{2015, -32769}}, {"2015 range_start: -32769"}},
        {"a pair's high word", {{2064, -2147483647 - 1}}, {"2064 output_velocity_4ma+1: -2147483648"}},
        {"more than ten", many, many_named},
        {"both ends fit", {{2056, 65535}, {3000, -32768}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file_image = std::make_unique<DeviceImage>();
        // The address picks block and index: 2011 is cell 11 of ParamBlock, 3000 cell 0 of
        // CalibBlock.
        for (const Cell& cell : c.cells) {
            (cell.address < calib_base ? file_image->ParamBlock[cell.address - param_base]
                                       : file_image->CalibBlock[cell.address - calib_base]) = cell.value;
        }
        const std::string path = folder.file("file.vae");
        // Saving does not refuse these values, so the seal is right and the refusal can come only
        // from the load's check of the values.
        ASSERT_TRUE(save_configuration_file(*file_image, path, user, catalogue));

        // Starts from the fixture's filled image, so that an overwritten cell differs from before.
        auto loaded = std::make_unique<DeviceImage>(image);
        loaded->take_calib_shadow();
        const auto before = std::make_unique<DeviceImage>(*loaded);
        RecordingUserPort port;
        const bool refused = !c.named.empty();
        EXPECT_EQ(load_configuration_file(*loaded, path, port, catalogue), !refused);
        if (!refused) {
            EXPECT_TRUE(port.shown.empty());
            EXPECT_EQ(loaded->ParamBlock[56], 65535);
            EXPECT_EQ(loaded->CalibBlock[0], -32768);
            continue;
        }
        std::string expected(catalogue(MsgId::MsgFileValuesDoNotFit));
        for (const std::string& line : c.named) expected += "\n" + line;
        EXPECT_EQ(port.errors(), std::vector<std::string>{expected});
        EXPECT_EQ(loaded->ParamBlock, before->ParamBlock);
        EXPECT_EQ(loaded->CalibBlock, before->CalibBlock);
        EXPECT_EQ(loaded->CalibShadow, before->CalibShadow);
        EXPECT_FALSE(loaded->ConfigPresent);
    }
}

TEST_F(ConfigFile, FailedSaveShowsSystemTextThenSaveFailedAndKeepsTheOldFile)
{
    const std::string path = folder.file("unit.vae");
    ASSERT_TRUE(save_configuration_file(image, path, user, catalogue));
    const std::string old_bytes = bytes_of(path);

    const std::string bad = folder.file("no_folder/unit.vae");
    EXPECT_FALSE(save_configuration_file(image, bad, user, catalogue));
    // The order counts: the system's reason first, then the general message.
    EXPECT_EQ(user.errors(),
              (std::vector<std::string>{bad + ": No such file or directory", std::string(catalogue(MsgId::MsgSaveFailed))}));
    EXPECT_EQ(bytes_of(path), old_bytes);
}

TEST(ProtocolPath, ExtensionReplacedOrAppended)
{
    struct Case {
        const char* config;
        const char* protocol;
    };
    // Only what follows the last dot of the file name is replaced. The dot in /data.d belongs to a
    // folder, so .csv is appended there.
    const Case cases[] = {
        {"/data/unit.vae", "/data/unit.csv"},
        {"/data/unit", "/data/unit.csv"},
        {"/data/unit.csv", "/data/unit.csv"},
        {"/data/unit.old.vae", "/data/unit.old.csv"},
        {"/data.d/unit", "/data.d/unit.csv"},
        {"unit.vae", "unit.csv"},
    };
    for (const Case& c : cases) EXPECT_EQ(protocol_path_for(c.config), c.protocol) << c.config;
}

}  // namespace
}  // namespace gnx
