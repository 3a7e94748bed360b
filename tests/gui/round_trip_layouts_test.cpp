// Presenting the image and taking the form back in (commit_form, then the
// exit handler of every entry field, as tabbing through the whole form does)
// changes no register and ticks no overwrite option: for every sensor type a
// firmware lists, every firmware step, every language and both decimal
// separators, from the start-up configuration and from images at the ends of
// the ranges and with decimals the fields show only in part.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <cmath>
#include <sstream>

#include "model/register_map.h"
#include "model/value_text.h"
#include "editor/entry.h"
#include "editor/layout.h"
#include "editor/presentation.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

constexpr int firmwares[] = {600, 610, 611, 612, 613, 619, 620, 629, 630, 632, 633, 634, 635};

void set_float(RegisterBlock& block, int index, float v)
{
    DeviceImage::set_pair32(block, index, std::bit_cast<std::int32_t>(v));
}

// Every numeric value at the top of its entry range, floats with more digits
// than a field shows, boxes' registers with bits the boxes do not show.
DeviceImage at_the_limits(const DeviceImage& start)
{
    DeviceImage image = start;
    for (Block b : {Block::param, Block::calib}) {
        RegisterBlock& block = b == Block::param ? image.ParamBlock : image.CalibBlock;
        for (const RegisterRow& row : rows_of(b)) {
            const int width = value_width(row.format.encoding);
            for (int i = row.index; i + width <= row.index + row.count; i += width) {
                switch (row.format.encoding) {
                case Encoding::fix:
                case Encoding::fix_dp:
                case Encoding::integer:
                    if (row.format.max > row.format.min) block[i] = row.format.max;
                    break;
                case Encoding::pair_fix: DeviceImage::set_pair32(block, i, row.format.max); break;
                case Encoding::float_plain:
                case Encoding::float_signed:
                case Encoding::float_ft: set_float(block, i, 1234.56789f + static_cast<float>(i) / 7.0f); break;
                default: break;
                }
            }
        }
    }
    auto& c = image.CalibBlock;
    c[calib::sensors_in_use] = 0x0F;          // bit 3 has no box
    c[calib::flow_direction] = sign_extend16(0x8005);  // bit 15 read from the unit: a negative cell
    image.ParamBlock[param::serial_settings] = 0x1203;  // bits 4..7 and 12..15 have no box
    return image;
}

// Values in the middle of their ranges with odd last digits; velocities that
// do not survive the feet conversion twice.
DeviceImage with_decimals(const DeviceImage& start)
{
    DeviceImage image = start;
    for (Block b : {Block::param, Block::calib}) {
        RegisterBlock& block = b == Block::param ? image.ParamBlock : image.CalibBlock;
        for (const RegisterRow& row : rows_of(b)) {
            const int width = value_width(row.format.encoding);
            int j = 0;
            for (int i = row.index; i + width <= row.index + row.count; i += width, ++j) {
                switch (row.format.encoding) {
                case Encoding::fix:
                case Encoding::fix_dp:
                case Encoding::integer:
                case Encoding::vel:
                    if (row.format.max > row.format.min)
                        block[i] = row.format.min + (row.format.max - row.format.min) / 3 + 7 + j;
                    break;
                case Encoding::float_plain:
                case Encoding::float_signed:
                case Encoding::float_ft: set_float(block, i, 0.123456789f * static_cast<float>(j + 3)); break;
                default: break;
                }
            }
        }
    }
    for (int k = 0; k < 5; ++k) {
        image.CalibBlock[calib::calib_value_s1 + k] = 100 + 37 * k;
        image.CalibBlock[calib::calib_value_volume + k] = 101 + 37 * k;
    }
    image.CalibBlock[calib::length_unit] = 0;  // feet scaling for types 3 and 12
    store_as_regs(image, param::tag_text, 5, "ab");  // lower case, unpadded as the unit may hold it
    image.ParamBlock[param::tag_text + 1] = 0;
    return image;
}

std::string differences(const DeviceImage& before, const DeviceImage& after)
{
    std::ostringstream out;
    for (int i = 0; i < param::count; ++i)
        if (before.ParamBlock[i] != after.ParamBlock[i]) out << " P" << i << ":" << before.ParamBlock[i] << "->" << after.ParamBlock[i];
    for (int i = 0; i < calib::count; ++i)
        if (before.CalibBlock[i] != after.CalibBlock[i]) out << " C" << i << ":" << before.CalibBlock[i] << "->" << after.CalibBlock[i];
    return out.str();
}

struct Separator {
    QLocale::Language language;
    QLocale::Territory territory;
    char sep;
};

class RoundTrip : public ::testing::TestWithParam<Separator> {};

TEST_P(RoundTrip, ChangesNoRegisterInAnyLayout)
{
    const Separator s = GetParam();
    use_locale(s.language, s.territory);
    EditorFixture f;
    ASSERT_EQ(f.session().DecimalSeparator, s.sep);
    const DeviceImage start = f.image();
    const std::vector<std::pair<const char*, DeviceImage>> images = {
        {"start-up", start}, {"limits", at_the_limits(start)}, {"decimals", with_decimals(start)}};
    std::vector<std::string> fields;
    for (auto it = f.ui().all().begin(); it != f.ui().all().end(); ++it)
        if (it.key().startsWith("txt_")) fields.push_back(it.key().toStdString());

    int walked = 0;
    for (const auto& [what, image] : images) {
        for (int firmware : firmwares) {
            for (int type = 0; type <= 12; ++type) {
                for (int language = 0; language < 3; ++language) {
                    DeviceImage& im = f.image();
                    im.ParamBlock = image.ParamBlock;
                    im.CalibBlock = image.CalibBlock;
                    im.set_firmware_version(firmware);
                    im.set_sensor_type(type);
                    im.overwrite = {};
                    for (const char* box : {"chk_ovr_calib", "chk_ovr_iocal", "chk_ovr_baud"}) f.ui().check(box)->setChecked(false);
                    f.ed().LanguageIndex = language;
                    gui::apply_layout(f.ed());
                    gui::present_image(f.ed());
                    // A type the firmware does not list is no unit's layout.
                    if (im.sensor_type() != type || f.ui().combo("cmb_sens_mode")->count() <= type) continue;
                    im.take_calib_shadow();
                    const DeviceImage shown = im;
                    f.user.shown.clear();

                    gui::commit_form(f.ed());
                    for (const std::string& field : fields) gui::field_exit(f.ed(), field);
                    gui::commit_form(f.ed());
                    ++walked;

                    const std::string layout = std::string(what) + " type " + std::to_string(type) + " firmware " +
                                               std::to_string(firmware) + " language " + std::to_string(language);
                    EXPECT_EQ(differences(shown, im), "") << layout;
                    EXPECT_FALSE(im.overwrite.measurement_calib) << layout;
                    EXPECT_FALSE(im.overwrite.io_calib) << layout;
                    EXPECT_FALSE(f.ui().check("chk_ovr_calib")->isChecked()) << layout;
                    EXPECT_TRUE(f.user.errors().empty()) << layout << ": " << (f.user.errors().empty() ? "" : f.user.errors()[0]);
                    if (::testing::Test::HasFailure()) {
                        use_locale(QLocale::English, QLocale::UnitedStates);
                        return;  // the first layout that fails says enough
                    }
                }
            }
        }
    }
    EXPECT_GT(walked, 3 * 13 * 3 * 8);
    use_locale(QLocale::English, QLocale::UnitedStates);
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, RoundTrip,
                         ::testing::Values(Separator{QLocale::German, QLocale::Germany, ','},
                                           Separator{QLocale::English, QLocale::UnitedStates, '.'}),
                         [](const auto& info) { return info.param.sep == ',' ? "comma" : "full_stop"; });

}  // namespace
}  // namespace gnx::test
