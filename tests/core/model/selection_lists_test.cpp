/*
 * Checks which entries a selection box offers for a given device. selection_items takes the field
 * name, the image and the decimal separator, and the lists change with sensor type, firmware and
 * calibration mode. Entries are compared in order, so a moved entry fails as well as a changed
 * one. The last test joins this to the register map and asks for a list for each cmb_ field found
 * there.
 */
#include "model/selection_lists.h"

#include <gtest/gtest.h>

#include "model/register_map.h"

namespace gnx {
namespace {

using Items = std::vector<std::string>;

// calib_mode defaults to 0, so cases that leave it out describe the mode with single sensor tabs.
DeviceImage image_for(int type, int firmware, int calib_mode = 0)
{
    DeviceImage image;
    image.set_sensor_type(type);
    image.set_firmware_version(firmware);
    image.CalibBlock[calib::calib_mode] = calib_mode;
    return image;
}

TEST(SelectionLists, AlarmTypesBySensorTypeAndFirmware)
{
    const Items three = {"keine", "MIN", "MAX"};
    const Items four = {"keine", "MIN", "MAX", "No Flow"};
    // Each longer list extends the shorter ones, so an entry keeps its position: MAX is at 2 in
    // all three. Positions 3 and 4 are the flow alarms, 5 and 6 the temperature alarms.
    const Items seven = {"keine", "MIN", "MAX", "No Flow", "Flow", "Temp.MIN", "Temp.MAX"};
    struct Case {
        int type, firmware;
        const Items& items;
    };
    const Case cases[] = {
        {8, 629, four},    // Quenta3 below 6.30: no flow and temperature alarms
        {8, 630, seven},
        {8, 632, seven},
        {8, 633, three},   // from 6.33 code 8 is QuentaHX
        {11, 633, seven},  // and Quenta3 is code 11
        {11, 632, three},
        {5, 635, four},
        {6, 600, four},
        {0, 635, three},
        {12, 635, three},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(selection_items("cmb_al1typ", image_for(c.type, c.firmware), ','), c.items)
            << "type " << c.type << " firmware " << c.firmware;
    }
}

TEST(SelectionLists, ListsThatFollowTheImage)
{
    struct Case {
        const char* field;
        DeviceImage image;
        Items items;
    };
    // Position counts here. At firmware 612 the sensor list gains positions 7 to 9 and at 632
    // position 10, but at 633 the entry at 8 moves to 11, so a sensor code has meaning only
    // together with the firmware. Calibration mode 9, which has no entry of its own, leaves the
    // output list of type 12 with just its first item.
    const Case cases[] = {
        {"cmb_aout_fun2", image_for(5, 635), {"Durchsatz", "Dichte", "Geschwindigkeit"}},
        {"cmb_aout_fun1", image_for(12, 634), {"Durchsatz", "Dichte", "Geschwindigkeit"}},
        {"cmb_aout_fun1", image_for(12, 635, 0), {"Volumenstrom", "Geschwindigkeit-kalibriert"}},
        {"cmb_aout_fun3", image_for(12, 635, 1), {"Volumenstrom", "Geschwindigkeit-kalibriert", "Geschwindigkeit-roh"}},
        {"cmb_aout_fun1", image_for(12, 635, 2), {"Volumenstrom", "Geschwindigkeit-berechnet", "Geschwindigkeit-roh"}},
        {"cmb_aout_fun1", image_for(12, 635, 9), {"Volumenstrom"}},
        {"cmb_cal_mode", image_for(12, 635), {"einzeln", "Mittelwert", "Volumenstrom"}},
        {"cmb_cal_mode", image_for(12, 634), {"einzeln", "Mittelwert"}},
        {"cmb_cin_corr", image_for(2, 633), {"AUS", "Stromeingang", "Geschwindigkeit"}},
        {"cmb_cin_corr", image_for(2, 632), {"AUS", "Stromeingang"}},
        {"cmb_cin_corr", image_for(3, 635), {"AUS", "Stromeingang"}},
        {"cmb_sens_mode", image_for(0, 611), {"Granex", "Pelvar", "Corvin", "Ravlo", "Huxel", "Brontis", "Delmar"}},
        {"cmb_sens_mode", image_for(0, 612),
         {"Granex", "Pelvar", "Corvin", "Ravlo", "Huxel", "Brontis", "Delmar", "Skarvik", "Quenta3", "QuentaHX"}},
        {"cmb_sens_mode", image_for(0, 632),
         {"Granex", "Pelvar", "Corvin", "Ravlo", "Huxel", "Brontis", "Delmar", "Skarvik", "Quenta3", "QuentaHX",
          "Quenta2"}},
        {"cmb_sens_mode", image_for(0, 633),
         {"Granex", "Pelvar", "Corvin", "Ravlo", "Huxel", "Brontis", "Delmar", "Skarvik", "QuentaHX", "QuentaHX2",
          "Quenta2", "Quenta3", "ZelvoP"}},
        {"cmb_al1mode", image_for(0, 635), {"N.O.", "N.C"}},
        {"cmb_sens2_dir", image_for(3, 635), {"vorwärts", "rückwärts"}},
        {"cmb_unit_temp", image_for(11, 635), {"°C", "°F"}},
        {"cmb_imp_fun_2", image_for(8, 635), {"Keine", "Reinigung"}},
        {"cmb_corr_pts", image_for(6, 635), {"2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(selection_items(c.field, c.image, ','), c.items)
            << c.field << " type " << c.image.sensor_type() << " firmware " << c.image.firmware_version();
    }
}

TEST(SelectionLists, DecimalPointItemsUseTheSeparatorAndAddressesRunTo255)
{
    const DeviceImage image;
    // The position equals the number of decimals: 0 gives 0000 and 3 gives 0,000.
    EXPECT_EQ(selection_items("cmb_decp", image, ','), (Items{"0000", "000,0", "00,00", "0,000"}));
    EXPECT_EQ(selection_items("cmb_decp", image, '.'), (Items{"0000", "000.0", "00.00", "0.000"}));
    const Items addresses = selection_items("cmb_dev_adr", image, ',');
    // Fatal, since front and back are undefined on an empty vector. The list starts at 1, so
    // position p holds address p + 1 and 0 can't be chosen.
    ASSERT_EQ(addresses.size(), 255u);
    EXPECT_EQ(addresses.front(), "1");
    EXPECT_EQ(addresses.back(), "255");
}

TEST(SelectionLists, EverySelectionBoxOfTheRegisterMapHasAList)
{
    int boxes = 0;
    for (Block block : {Block::param, Block::calib}) {
        for (const RegisterRow& row : rows_of(block)) {
            for (const FieldSet& set : row.fields) {
                for (int k = 1; k <= set.count; ++k) {
                    const std::string name = field_name(set, k);
                    if (!name.starts_with("cmb_")) continue;
                    ++boxes;
                    // One image of type 0 serves for each box, so a list must be there even if the
                    // box is not shown for that type.
                    EXPECT_FALSE(selection_items(name, image_for(0, 635), ',').empty()) << name;
                }
            }
        }
    }
    EXPECT_GT(boxes, 0);
    EXPECT_TRUE(selection_items("txt_mes_anf", image_for(0, 635), ',').empty());
    EXPECT_TRUE(selection_items("cmb_unknown", image_for(0, 635), ',').empty());
}

}  // namespace
}  // namespace gnx
