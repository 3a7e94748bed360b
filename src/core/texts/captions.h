#pragma once
// Captions and word-carrying item lists of the windows in German, English and
// French, with the menu numbers the unit shows on its own display. The menu
// numbers shift with what the editor shows for the unit at hand, so the main
// window's texts are computed from a few visibility facts of the current
// layout (LayoutFacts) and from the image.
//
// Everything here is data and pure functions: no Qt, no state. The windows
// apply what they get to their controls by object name. For a language value
// outside German, English and French every function returns an empty result,
// so the windows keep the texts they have.
#include <string>
#include <string_view>
#include <vector>

#include "model/device_image.h"
#include "texts/language.h"

namespace gnx {

// Visibility of the controls whose state moves the menu numbers, as the
// layout left them (a tab counts as shown when its tab is visible).
struct LayoutFacts {
    bool tab_din = true;      // digital-input tab: system section "8." and speed section "9." when shown
    bool lbl_1_3 = true;      // time or temperature unit row of the measuring page
    bool lbl_3_5 = true;      // 20 mA range row of the analog output page
    bool lbl_7_2_2 = true;    // sensor 2 row of the system page
    bool lbl_7_2_3 = true;    // sensor 3 row of the system page
    bool lbl_7_2_4 = true;    // calibration-mode row of the system page
    bool lbl_7_3_2 = true;    // totaliser row of the system page's display group
    bool TabSheet6 = false;   // common calibration tab (roping group numbered 2.5. when shown, else 2.7.)
};

// One caption: the control's object name and its text.
struct Caption {
    std::string control;
    std::string text;
};

// An item list: "rebuild" clears the box and adds the items; "overwrite"
// replaces the texts of items first .. first + items.size() - 1 by index and
// keeps the item count, the other items' texts and the selection. "first" is
// 0 for every list except cmb_brontis_calib, whose item 2 alone carries a
// word; it is always 0 for a rebuild.
enum class ListMode { rebuild, overwrite };
struct ItemList {
    std::string control;
    ListMode mode = ListMode::rebuild;
    std::vector<std::string> items;
    int first = 0;  // index of the first item replaced (overwrite only)
};

// Menu-number values computed from the layout.
struct MenuNumbers {
    std::string SystemSectionNo;  // "8." or "7."
    std::string SpeedSectionNo;   // "9." or "8."
    int DisplayItemNo = 4;        // 4 or 3
    int SensorCalibNo = 4;        // 4; from firmware 6.33: 5 for type 3, 6 for type 12
};
MenuNumbers menu_numbers(const DeviceImage& image, const LayoutFacts& facts);

// Captions of the main window (labels, group boxes, tabs, buttons, check
// boxes, the access-code menu item, the read-only text of txt_dens_conv), in
// the order they are applied; the roping group's captions are included after
// the calibration captions. Captions a rule leaves unassigned in a case are
// simply absent.
std::vector<Caption> main_window_captions(Language language, const DeviceImage& image, const LayoutFacts& facts);
// Captions of the roping-compensation group alone.
std::vector<Caption> roping_captions(Language language, const LayoutFacts& facts);
// Item lists of the main window's boxes that carry words.
std::vector<ItemList> main_window_item_lists(Language language, const DeviceImage& image);

// " - Sensor Granex" ... "- Sensor ZelvoP" (codes 7..12 without the leading
// blank); empty for type 11 below 6.33; codes outside 0..12 read as code 0.
std::string sensor_suffix(int sensor_type, int firmware_version);

struct WindowTitles {
    std::string application;     // task-bar title, with the sensor suffix
    std::string main_caption;    // main window caption, with the sensor suffix
    std::string ProtocolTitle;   // with the sensor suffix
    std::string ProtocolHeader;  // with the sensor suffix and its run of blanks
};
WindowTitles window_titles(Language language, int sensor_type, int firmware_version);

// Status bar panel 2: "Sprache: Deutsch", "Language: English", "Langue : Français".
std::string language_panel_text(Language language);
// "/s", "/min", "/h" for time unit 0, 1, 2 (empty outside).
std::string time_unit_suffix(Language language, int time_unit);

// The other windows' captions (window caption under the name "", then the
// controls), for the active language and the unit in the image.
std::vector<Caption> online3_captions(Language language, const DeviceImage& image);
std::vector<Caption> brontis_online_captions(Language language);
std::vector<Caption> calib_full_captions(Language language);
std::vector<Caption> calib_out_captions(Language language);

}  // namespace gnx
