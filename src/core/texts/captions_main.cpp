// The main window's captions: menu numbers from the layout, and the caption
// groups of the pages in the order the language step applies them.
#include "texts/captions.h"
#include "texts/captions_words.h"

namespace gnx {

using namespace captions_detail;

MenuNumbers menu_numbers(const DeviceImage& image, const LayoutFacts& facts)
{
    MenuNumbers numbers;
    numbers.SystemSectionNo = facts.tab_din ? "8." : "7.";
    numbers.SpeedSectionNo = facts.tab_din ? "9." : "8.";
    numbers.DisplayItemNo = facts.lbl_7_3_2 ? 4 : 3;
    numbers.SensorCalibNo = 4;
    if (image.firmware_version() >= 633) {
        if (image.sensor_type() == 3) numbers.SensorCalibNo = 5;
        if (image.sensor_type() == 12) numbers.SensorCalibNo = 6;
    }
    return numbers;
}

std::vector<Caption> main_window_captions(Language language, const DeviceImage& image, const LayoutFacts& facts)
{
    if (!valid_language_index(static_cast<int>(language))) return {};
    const MenuNumbers numbers = menu_numbers(image, facts);
    CaptionList out(language);
    add_shell_captions(out, image);
    add_measuring_captions(out, image, facts);
    add_flow_calibration_captions(out, numbers);
    add_brontis_calibration_captions(out, image);
    add_roping_captions(out, facts);
    add_alarm_and_output_captions(out, image, facts);
    add_pulse_and_input_captions(out);
    add_system_captions(out, image, facts, numbers);
    add_status_captions(out);
    return out.take();
}

std::vector<Caption> roping_captions(Language language, const LayoutFacts& facts)
{
    if (!valid_language_index(static_cast<int>(language))) return {};
    CaptionList out(language);
    add_roping_captions(out, facts);
    return out.take();
}

namespace captions_detail {

// The roping group sits under the common calibration table when that tab is
// shown and after the three per-sensor tables otherwise.
void add_roping_captions(CaptionList& out, const LayoutFacts& facts)
{
    const std::string_view p = facts.TabSheet6 ? "2.5." : "2.7.";
    out.add("grp_rop_comp", p, {" Roping Compenstion", " Strähnenkompensation", " Compensation des turbulences"});
    out.add("lbl_4_7_1", p, {"1. Conveyor", "1. Förderart", "1. Type de transport"});
    out.add("lbl_4_7_2", p, {"2. Intensity", "2. Intensität", "2. Intensité"});
    out.add("lbl_rop_ka", p, {"3. Ka", "3. Ka", "3. Ka"});
}

}  // namespace captions_detail
}  // namespace gnx
