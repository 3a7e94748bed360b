// Every value field and box the editor shows carries a tooltip naming the
// register it stands for, for every sensor type, firmware step and language;
// the tooltip follows a change of language.
#include <gtest/gtest.h>

#include <QWidget>

#include "model/register_map.h"
#include "model/register_names.h"
#include "editor/language.h"
#include "editor/layout.h"
#include "editor/presentation.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

constexpr int firmwares[] = {600, 610, 611, 612, 613, 619, 620, 629, 630, 632, 633, 634, 635};

// The addresses of the rows that show the field in this image (every row
// naming it with `any`).
std::vector<int> shown_addresses(const std::string& name, const DeviceImage& image, bool any = false)
{
    std::vector<int> out;
    for (Block block : {Block::param, Block::calib}) {
        const int base = block == Block::param ? param_base : calib_base;
        for (const RegisterRow& row : rows_of(block)) {
            for (const FieldSet& set : row.fields) {
                if (set.count == 0) continue;
                const int n = set.count < 0 ? value_count(row) : set.count;
                for (int k = 1; k <= n; ++k)
                    if (field_name(set, k) == name && (any || (row_shown(row, image) && field_shown(row, set, image))))
                        out.push_back(base + field_index(row, set, k));
            }
        }
    }
    return out;
}

TEST(FieldTooltips, EveryShownValueControlNamesItsRegisterInEveryLayout)
{
    EditorFixture f;
    const DeviceImage start = f.image();
    int walked = 0;
    for (int firmware : firmwares) {
        for (int type = 0; type <= 12; ++type) {
            for (int language = 0; language < 3; ++language) {
                DeviceImage& im = f.image();
                im.ParamBlock = start.ParamBlock;
                im.CalibBlock = start.CalibBlock;
                im.set_firmware_version(firmware);
                im.set_sensor_type(type);
                f.ed().LanguageIndex = language;
                gui::apply_layout(f.ed());
                gui::present_image(f.ed());
                if (im.sensor_type() != type || f.ui().combo("cmb_sens_mode")->count() <= type) continue;
                ++walked;
                const std::string layout =
                    "type " + std::to_string(type) + " firmware " + std::to_string(firmware) + " language " +
                    std::to_string(language);
                int checked = 0;
                for (auto it = f.ui().all().begin(); it != f.ui().all().end(); ++it) {
                    const std::string name = it.key().toStdString();
                    if (!find_field(name)) continue;
                    QWidget* w = it.value();
                    if (w->isHidden()) continue;
                    // A control the layout shows though no row's conditions
                    // name it still names one of its registers.
                    std::vector<int> addresses = shown_addresses(name, im);
                    if (addresses.empty()) addresses = shown_addresses(name, im, true);
                    ++checked;
                    const std::string tip = w->toolTip().toStdString();
                    bool names_one = false;
                    for (int a : addresses) names_one = names_one || tip.find(std::to_string(a)) != std::string::npos;
                    EXPECT_TRUE(names_one) << layout << " " << name << " tooltip: " << tip;
                }
                EXPECT_GT(checked, 20) << layout;
            }
        }
    }
    EXPECT_GT(walked, 100);
}

TEST(FieldTooltips, FollowTheLanguage)
{
    EditorFixture f;
    f.image().set_firmware_version(635);
    const char* expected[] = {"Bereich:", "Range:", "Plage:"};
    for (int language = 0; language < 3; ++language) {
        f.ed().LanguageIndex = language;
        gui::present_image(f.ed());
        const QString tip = f.ui().widget("txt_mes_end")->toolTip();
        EXPECT_TRUE(tip.contains(QString::fromUtf8(expected[language]))) << tip.toStdString();
        // The caption shown beside the field, with its menu number.
        EXPECT_TRUE(tip.startsWith(f.ui().text("lbl_1_6"))) << tip.toStdString();
    }
}

}  // namespace
}  // namespace gnx::test
