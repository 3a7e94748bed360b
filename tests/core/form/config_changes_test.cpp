// One definition of a change: registers that differ, shown as the fields
// that stand for them (a box of bits only for its own bits, a pair once), and
// registers no field shows by their number; the write counts what it sends.
#include <gtest/gtest.h>

#include "form/config_changes.h"
#include "model/default_config.h"
#include "form/kept_configuration.h"
#include "model/register_names.h"

namespace gnx {
namespace {

// Common starting point: the default configuration at firmware 635, so every difference found
// later comes from a test's own edit.
DeviceImage start_image()
{
    DeviceImage image;
    fill_default_configuration(image);
    image.set_firmware_version(635);
    return image;
}

// Turns changes into comparable strings, in the order they were reported; a change whose field has
// no row is written as "register " and its index.
std::vector<std::string> names(const std::vector<ValueChange>& changes)
{
    std::vector<std::string> out;
    for (const ValueChange& c : changes)
        out.push_back(c.field.row ? c.field.name : "register " + std::to_string(c.field.index));
    return out;
}

TEST(ConfigChanges, FieldsStandForTheirRegistersAndBits)
{
    const DeviceImage before = start_image();
    struct Case {
        const char* what;
        std::function<void(DeviceImage&)> edit;
        std::vector<std::string> expected;
    };
    // An edit to the second register of a pair must give the pair's one field name. Two cases flip
    // different bits of the same register: 0x0100 belongs to the parity box, while 0x1000 belongs
    // to none and so falls back to the register number.
    const Case cases[] = {
        {"nothing", [](DeviceImage&) {}, {}},
        {"a value", [](DeviceImage& i) { i.ParamBlock[param::range_end] += 1; }, {"txt_mes_end"}},
        {"the high word of a pair",
         [](DeviceImage& i) { i.ParamBlock[param::output_velocity_20ma + 1] += 1; }, {"txt_vel_r100"}},
        {"the parity bits", [](DeviceImage& i) { i.ParamBlock[param::serial_settings] ^= 0x0100; }, {"cmb_parity"}},
        {"bits no box shows", [](DeviceImage& i) { i.ParamBlock[param::serial_settings] ^= 0x1000; },
         {"register " + std::to_string(param::serial_settings)}},
    };
    for (const Case& c : cases) {
        DeviceImage after = before;
        c.edit(after);
        EXPECT_EQ(names(changed_values(before, after)), c.expected) << c.what;
        // Only the "nothing" case expects an empty list, so it alone must report no difference.
        EXPECT_EQ(configurations_differ(before, after), !c.expected.empty()) << c.what;
        // The kept configuration must agree with the change list on whether anything differs,
        // including for bits that no field shows.
        KeptConfiguration kept;
        kept.keep(before);
        EXPECT_EQ(kept.differs(after), !c.expected.empty()) << c.what;
    }
}

// Makes four separate edits, then switches the three options on one after another.
TEST(ConfigChanges, WriteCountsWhatItsOptionsSend)
{
    const DeviceImage before = start_image();
    DeviceImage after = before;
    after.ParamBlock[param::range_end] += 1;
    after.ParamBlock[param::device_address] += 1;
    after.CalibBlock[calib::measurement_first] += 1;
    after.CalibBlock[calib::io2_first] += 1;
    const std::vector<ValueChange> changes = changed_values(before, after);
    // The counts below rely on one entry per edited register; edits merged into one field would
    // make them meaningless.
    ASSERT_EQ(changes.size(), 4u);
    // With every option off just one of the four changes is counted; each option added brings in
    // one more, giving 2, 3 and 4.
    EXPECT_EQ(changes_written(changes, false, false, false), 1);
    EXPECT_EQ(changes_written(changes, true, false, false), 2);
    EXPECT_EQ(changes_written(changes, true, true, false), 3);
    EXPECT_EQ(changes_written(changes, true, true, true), 4);
}

}  // namespace
}  // namespace gnx
