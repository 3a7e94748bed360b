// Field tooltips from the register map: register or pair, range with unit
// and decimals, start-up value, the value each box item stores, and the
// write option that carries the field to the unit.
#include <gtest/gtest.h>

#include "model/default_config.h"
#include "model/register_map.h"
#include "model/register_names.h"
#include "texts/field_tooltip.h"

namespace gnx {
namespace {

// Locates one field of the map: its row, the field set inside that row, and k, the number of the
// value within the set. k counts from 1, as the loop over the whole map further down does. The
// pointers lead into the row found, so nothing here is owned.
struct Field {
    const RegisterRow* row;
    const FieldSet* set;
    int k;
};

Field field(std::string_view name)
{
    const auto ref = find_field(name);
    EXPECT_TRUE(ref.has_value()) << name;
    // ref->set is a position in the row's fields, so the set's address is taken from the row
    // itself and stays tied to it.
    return {ref->row, &ref->row->fields[static_cast<std::size_t>(ref->set)], ref->k};
}

DeviceImage start_image()
{
    DeviceImage image;
    fill_default_configuration(image);
    // Set after the defaults, so 635 stands whatever the fill has put there.
    image.set_firmware_version(635);
    return image;
}

TEST(FieldTooltip, PairFieldNamesBothRegistersRangeAndStartValue)
{
    const Field f = field("txt_vel_r100");
    FieldSurroundings around;
    around.caption = "3.7 Geschwindigkeit 20 mA";
    around.unit = "[m/s]";
    // The decimal separator is passed apart from the language: the comma here and the point in the
    // English call below come from the caller.
    const std::string de = field_tooltip(Language::german, *f.row, *f.set, f.k, start_image(), ',', around);
    EXPECT_EQ(de,
              "3.7 Geschwindigkeit 20 mA\n"
              "Register 2065/2066, niederwertiges Wort zuerst\n"
              "Bereich: 0,000 .. 99,999 [m/s]\n"
              "Startwert: 1,000 [m/s]\n"
              "Zum Gerät bei jedem Programmieren");
    const std::string en = field_tooltip(Language::english, *f.row, *f.set, f.k, start_image(), '.', around);
    EXPECT_NE(en.find("Register 2065/2066, low word first"), std::string::npos) << en;
    EXPECT_NE(en.find("Range: 0.000 .. 99.999 [m/s]"), std::string::npos) << en;
}

TEST(FieldTooltip, BoxListsTheValueEachItemStores)
{
    // The baud rate is the low byte of the serial settings; the parity its
    // bits 8..11: each item stores its index shifted to the box's bits.
    const Field parity = field("cmb_parity");
    FieldSurroundings around;
    around.caption = "Parität";
    around.items = {"keine", "gerade", "ungerade"};
    around.carrier_caption = "Baudr./Parity/Adr. überschreiben";
    const std::string text = field_tooltip(Language::german, *parity.row, *parity.set, parity.k, start_image(), ',', around);
    EXPECT_NE(text.find("Register 2048, Bit 8..11"), std::string::npos) << text;
    // The items take their index from their place in the list: 1 shifted by 8 bits gives 256, 2
    // gives 512. One search string over three lines also pins their order.
    EXPECT_NE(text.find("  0 = keine\n  256 = gerade\n  512 = ungerade"), std::string::npos) << text;
    EXPECT_NE(text.find("Zum Gerät mit \"Baudr./Parity/Adr. überschreiben\""), std::string::npos) << text;
    // A box lists its items in place of a range line.
    EXPECT_EQ(text.find("Bereich"), std::string::npos) << text;
}

TEST(FieldTooltip, WriteCarrierFollowsTheWriteGroups)
{
    struct Case {
        Block block;
        int index;
        WriteCarrier carrier;
    };
    // The calibration rows take the first index of a group's first range and the last index of its
    // second, so a shifted boundary shows up.
    const Case cases[] = {
        {Block::param, param::range_end, WriteCarrier::always},
        {Block::param, param::serial_settings, WriteCarrier::baud_address},
        {Block::param, param::device_address, WriteCarrier::baud_address},
        {Block::calib, calib::measurement_first, WriteCarrier::measurement},
        {Block::calib, calib::measurement2_last, WriteCarrier::measurement},
        {Block::calib, calib::io_first, WriteCarrier::io},
        {Block::calib, calib::io2_last, WriteCarrier::io},
    };
    for (const Case& c : cases) EXPECT_EQ(write_carrier(c.block, c.index), c.carrier) << c.index;
}

TEST(FieldTooltip, EveryMapFieldNamesItsRegisterInEveryLanguage)
{
    const DeviceImage image = start_image();
    for (Block block : {Block::param, Block::calib}) {
        // field_index counts from the start of the block; the base turns it into the register
        // address that the text shows.
        const int base = block == Block::param ? param_base : calib_base;
        for (const RegisterRow& row : rows_of(block)) {
            for (const FieldSet& set : row.fields) {
                if (set.count == 0) continue;
                // A negative count stands for all values of the row, while zero marks a set
                // without fields, skipped above.
                const int n = set.count < 0 ? value_count(row) : set.count;
                for (int k = 1; k <= n; ++k) {
                    for (int l = 0; l < language_count; ++l) {
                        const std::string text =
                            field_tooltip(static_cast<Language>(l), row, set, k, image, ',', FieldSurroundings{});
                        // The surroundings are empty, so the number cannot come from a caption or
                        // an item.
                        EXPECT_NE(text.find(std::to_string(base + field_index(row, set, k))), std::string::npos)
                            << field_name(set, k) << "\n" << text;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace gnx
