/*
 * Checks that compare_configuration_lines lists the differences between a DeviceImage and a
 * configuration text, one line per differing cell, with the image's value before the one from the
 * text.
 */
#include "files/config_compare.h"

#include <gtest/gtest.h>

#include <memory>

#include "files/config_file.h"

namespace gnx {
namespace {

class ConfigCompare : public ::testing::Test {
protected:
    ConfigCompare()
    {
        // Values derived from the index make a mixed-up cell visible: ParamBlock[86] holds 87 and
        // CalibBlock[340] holds -341.
        for (int i = 0; i < param::count; ++i) image->ParamBlock[i] = i + 1;
        for (int i = 0; i < calib::count; ++i) image->CalibBlock[i] = -(i + 1);
    }
    std::unique_ptr<DeviceImage> image = std::make_unique<DeviceImage>();
};

TEST_F(ConfigCompare, IdenticalConfigurationGivesNoLines)
{
    EXPECT_TRUE(compare_configuration_lines(*image, config_to_text(*image)).empty());
}

TEST_F(ConfigCompare, OnlyParameter86DiffersGivesOneParameterLine)
{
    auto other = std::make_unique<DeviceImage>(*image);
    other->ParamBlock[86] = -5;
    EXPECT_EQ(compare_configuration_lines(*image, config_to_text(*other)),
              std::vector<std::string>{"P:86   87 / -5"});
}

TEST_F(ConfigCompare, ParameterLinesComeFirstThenCalibrationInIndexOrder)
{
    auto other = std::make_unique<DeviceImage>(*image);
    other->CalibBlock[0] = 100;
    other->ParamBlock[85] = 0;
    other->ParamBlock[2] = 2;
    other->CalibBlock[340] = 2147483647;
    // In the text, parameter 85 stands behind the calibration values, yet its line comes before
    // C:0, so the result follows the blocks and not the text.
    EXPECT_EQ(compare_configuration_lines(*image, config_to_text(*other)),
              (std::vector<std::string>{"P:2   3 / 2", "P:85   86 / 0", "C:0   -1 / 100", "C:340   -341 / 2147483647"}));
}

TEST_F(ConfigCompare, MissingFileValuesCompareAsZero)
{
    // The file holds only the first two parameters.
    image->ParamBlock.fill(0);
    image->CalibBlock.fill(0);
    image->ParamBlock[0] = 7;
    image->ParamBlock[1] = 8;
    image->CalibBlock[3] = 9;
    // Parameters 0 and 1 match and the other cells are zero on both sides, which leaves only C:3.
    EXPECT_EQ(compare_configuration_lines(*image, "7|8|"), std::vector<std::string>{"C:3   9 / 0"});
}

}  // namespace
}  // namespace gnx
