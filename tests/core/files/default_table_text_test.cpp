/*
 * Pins the lines of text that calib_default_text and param_default_text make from a DeviceImage.
 * The fixture writes its own index into each cell, so a plain number in a line names the cell it
 * came from, and then lays floats, 32-bit pairs and characters over some of them. The tests
 * compare chosen lines by position after checking the line count, so a field left out or shifted
 * shows up as wrong numbers in the lines behind it.
 */
#include "files/default_table_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/value_text.h"

namespace gnx {
namespace {

struct ExpectedLine {
    std::size_t index;
    const char* text;
};

// Every cell holds its own index, so each line shows where its values come from.
class DefaultTableTextTest : public ::testing::Test {
protected:
    DefaultTableTextTest()
    {
        for (int i = 0; i < block_cells; ++i) {
            image.CalibBlock[i] = i;
            image.ParamBlock[i] = i;
        }
        // Has to follow the loop, which would overwrite it. A float takes two cells, so the 20
        // cover 40. Values ending in .5 are exact in a float; 9.500000 and 10.50000 both print
        // with seven digits.
        for (int k = 0; k < 20; ++k) image.set_calib_float(calib::calib_raw_s1 + 2 * k, static_cast<float>(k) + 0.5f);
        image.set_calib_float(calib::unit_factor, 1.25f);
        // 70000 does not fit into 16 bits, so it comes out right just when both cells are joined;
        // the negative values check the sign.
        for (int k = 0; k < 5; ++k) image.set_calib_pair32(calib::expert_velocity + 2 * k, 70000 + k);
        image.set_calib_pair32(calib::bulk_density, -2);

        // A register holds two characters: 2, 5 and 3 registers give lists of 4, 10 and 6 entries,
        // with blanks after the text. The degree sign is two bytes in UTF-8 but one entry in the
        // list.
        store_as_regs(image, param::unit_text, 2, "kg/h");
        store_as_regs(image, param::tag_text, 5, "A'B°");
        store_as_regs(image, param::unit_text_long, 3, "t/h");
        image.set_param_pair32(param::output_velocity_4ma, 70000);
        image.set_param_pair32(param::output_velocity_20ma, -5);
    }

    // A failed ASSERT leaves this helper, not the test that called it; it keeps lines[e.index]
    // inside the vector.
    static void expect_lines(const std::vector<std::string>& lines, std::initializer_list<ExpectedLine> expected)
    {
        for (const ExpectedLine& e : expected) {
            ASSERT_LT(e.index, lines.size());
            EXPECT_EQ(lines[e.index], e.text) << "line " << e.index;
        }
    }

    DeviceImage image;
};

TEST_F(DefaultTableTextTest, CalibrationRecordInFirmwareOrder)
{
    const std::vector<std::string> lines = calib_default_text(image, "Granex", '.');
    ASSERT_EQ(lines.size(), 58u);
    expect_lines(lines,
                 {
                     {0, "// Mode: Granex"},
                     {1, "        0,"},
                     {6, "        5,"},
                     {7, "        {      // cal Phys"},
                     {8, "        {6 ,7 ,8 ,9 ,10 ,11 ,12 ,13 ,14 ,15 ,16 ,17 ,18 ,19 ,20 ,21 ,22 ,23 ,24 ,25 },"},
                     {10, "        {46 ,47 ,48 ,49 ,50 ,51 ,52 ,53 ,54 ,55 ,56 ,57 ,58 ,59 ,60 ,61 ,62 ,63 ,64 ,65 },"},
                     {11, "        },"},
                     {12, "        {      // cal Abs"},
                     {13, "        {0.500000 ,1.500000 ,2.500000 ,3.500000 ,4.500000 ,5.500000 ,6.500000 ,7.500000 "
                          ",8.500000 ,9.500000 ,10.50000 ,11.50000 ,12.50000 ,13.50000 ,14.50000 ,15.50000 ,16.50000 "
                          ",17.50000 ,18.50000 ,19.50000 },"},
                     {16, "        },"},
                     {17, "        {186,187,188},"},
                     {18, "        189,"},
                     {31, "        202,"},
                     {32, "        {203 ,204 ,205 ,206 ,207 },"},
                     {36, "        {223 ,224 ,225 ,226 ,227 },"},
                     {40, "        {258 ,259 ,260 ,261 ,262 },"},
                     {42, "        {268 ,269 ,270 ,271 ,272 },"},
                     {43, "        273,"},
                     {44, "        1.250000,"},
                     {46, "        {70000 ,70001 ,70002 ,70003 ,70004 },"},
                     {47, "        {288 ,289 ,290 ,291 ,292 },"},
                     {50, "        -2,"},
                     {51, "        315,"},
                     {52, "        {316 ,317 ,318 ,319 ,320 },"},
                     {53, "        {321 ,322 ,323 ,324 ,325 },"},
                     {55, "        {335,336,337},"},
                     {56, "        {338,339,340},"},
                     {57, "        {0,0,0,0,0,0,0,0,0,0  ,0,0,0,0,0,0,0,0,0,0  ,0,0,0,0,0,0,0,0,0,0}\t\t//\tint           "
                          "reserve_4[30];"},
                 });
    // The float pairs of the run advance by two registers: the last value of the 20 is F(104).
    EXPECT_EQ(float_text(image, calib::calib_raw_s1 + 38, Block::calib, '.'), "19.50000");
}

TEST_F(DefaultTableTextTest, ReserveLineIsZeroWhateverTheImageHolds)
{
    for (int i = 326; i <= 334; ++i) ASSERT_NE(image.CalibBlock[i], 0);
    const std::vector<std::string> lines = calib_default_text(image, "Pelvar", '.');
    ASSERT_EQ(lines.size(), 58u);
    EXPECT_EQ(lines[54], "        {0, 0, 0, 0, 0, 0, 0, 0, 0},\t\t//\tint           reserve_3[9];");
}

TEST_F(DefaultTableTextTest, QuentaFloatsAreWholeNumbers)
{
    image.set_sensor_type(9);
    image.set_calib_float(calib::calib_raw_s1, 1234.56f);
    image.set_calib_float(calib::unit_factor, 2.5f);
    const std::vector<std::string> lines = calib_default_text(image, "Granex", '.');
    EXPECT_EQ(lines[13].rfind("        {1235 ,2 ,2 ,4 ,4 ,6 ,", 0), 0u) << lines[13];  // halves to even
    EXPECT_EQ(lines[44], "        2,");
    EXPECT_EQ(lines[21], "        9,");  // the sensor type itself among the singles
}

TEST_F(DefaultTableTextTest, ParameterRecordWithCharacterLists)
{
    const std::vector<std::string> lines = param_default_text(image, "Pelvar", '.');
    ASSERT_EQ(lines.size(), 56u);
    expect_lines(lines, {
                            {0, "// Mode: Pelvar"},
                            {1, "        {'k','g','/','h'},"},
                            {2, "        {'A',''','B','°',' ',' ',' ',' ',' ',' '},"},  // a quote stays unescaped
                            {3, "        7,"},
                            {13, "        17,"},
                            {14, "        {'t','/','h',' ',' ',' '},"},
                            {15, "        21,"},
                            {35, "        41,"},
                            {36, "        {42,43},"},
                            {37, "        {44,45},"},
                            {38, "        {46,47},"},
                            {39, "        48,"},
                            {50, "        59,"},
                            {51, "        {60,61,62},"},
                            {52, "        70000,"},
                            {53, "        -5,"},
                            {54, "        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},"},
                            {55, "        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}"},
                        });
}

}  // namespace
}  // namespace gnx
