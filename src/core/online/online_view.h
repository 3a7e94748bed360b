#pragma once
// What the two online windows show, computed from the register image: for
// each control (by its object name) its text, visibility, enabled and
// checked state and colour. A window applies a view generically: it looks up
// each entry's control by name and sets the properties the entry carries;
// a property an entry leaves empty, and a control without an entry, keep
// what they have. That is how a failed poll keeps the last values on the
// panels, and how the R and X status labels of the density/velocity window
// keep their last texts.
//
// Two views per window:
// - the opening view, applied once when the window opens: the captions of
//   the language, the unit texts copied from the main window, the rows and
//   groups shown for the sensor type and firmware, the controls that share
//   one spot, the window width, the indications hidden and the logger box
//   unticked;
// - the poll view, applied after every timer tick: the values and
//   indications after a successful poll, each marked current; after a
//   failed one the red interface state, and every value and indication a
//   successful poll would have set marked stale (its text kept).
//
// Pure functions of their parameters; texts are UTF-8. The opening views
// are made in online_open_view.cpp, the poll views in online_view.cpp, both
// with the builder of online_view_builder.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/device_image.h"
#include "online/online_poll.h"
#include "texts/language.h"

namespace gnx {

enum class Colour { normal, red };

// One control's state; an empty property is left as the control has it.
struct ControlView {
    std::string control;               // object name; "" names the window itself (its title)
    std::optional<std::string> text;   // caption, panel text, status-bar text
    std::optional<bool> visible;
    std::optional<bool> enabled;       // a disabled column head is greyed
    std::optional<bool> checked;       // check boxes
    std::optional<Colour> foreground;  // text colour: the red indications
    std::optional<Colour> background;  // the status bar: red while the unit does not answer
    // The value or indication is the last poll's that answered, not the
    // unit's of now (greyed until the next poll that answers).
    std::optional<bool> stale;
};

// A control placed on the spot of another: the indications under a sensor
// column share one place and are shown one at a time.
struct SharedSpot {
    std::string control;
    std::string anchor;
    bool same_left = true;  // else only the same height
};

// The window's width: the right edge of a control plus a margin, in pixels.
struct WidthRule {
    std::string right_edge_of;
    int margin = 25;
};

struct OnlineView {
    std::vector<ControlView> controls;  // one entry per control, in the order given
    std::vector<SharedSpot> shared_spots;
    std::optional<WidthRule> width;

    const ControlView* find(std::string_view control) const;
    // The entry's text, empty when it has none.
    std::string text(std::string_view control) const;
    // Whether the entry makes the control visible.
    bool shown(std::string_view control) const;
};

// Texts of the main window that the online windows copy when they open.
struct MainWindowFacts {
    std::string flow_unit;         // caption of lbl_unit_ma, e.g. "[t/h]"
    std::string total_unit;        // text of txt_unit_p
    std::string volume_unit;       // text of cmb_unit_aflow (the ZelvoP's total unit)
    bool log_file_chosen = false;  // LogFileName is not empty: the logger box can be ticked
};

// Opening views of the windows.
OnlineView online3_open_view(const DeviceImage& image, Language language, const MainWindowFacts& main);
OnlineView brontis_open_view(const DeviceImage& image, Language language, const MainWindowFacts& main);
OnlineView online_open_view(OnlineWindow window, const DeviceImage& image, Language language,
                            const MainWindowFacts& main);

// Poll views: connected = the poll answered. The interface state in
// stb_status comes from the language's message catalogue.
OnlineView online3_poll_view(const DeviceImage& image, bool connected, Language language, char decimal_separator);
OnlineView brontis_poll_view(const DeviceImage& image, bool connected, Language language, char decimal_separator);
OnlineView online_poll_view(OnlineWindow window, const DeviceImage& image, bool connected, Language language,
                            char decimal_separator);

// Texts both windows use.
// Kind 1 "DISC", 2 "ID", 3 "E " + code, 4 "P " + code, 5 "UT", 6 "OT",
// 7 "UT K", 8 "OT K", 9 "S " + code, any other kind empty. The code in
// upper-case hexadecimal: wide, the low 16 bits in 4 digits, else the low 12
// bits in 3.
std::string sensor_status_text(std::int32_t kind, std::int32_t code, bool wide);
// "Inactive ", "In Porgress ", "Suspended - Sensor Err ", "Suspended - Low Flow ",
// "Suspended - Digital In " for 0..4, "Undefined" for any other code.
std::string ac_state_text(std::int32_t code);
// The total 1049/1050 with the measured value's decimals (one more from
// firmware 6.34 when the time unit is hours), followed by two blanks.
std::string total_text(const DeviceImage& image, char decimal_separator);
// The 16-bit value as exactly 4 upper-case hexadecimal digits.
std::string hex4(std::int32_t v);

}  // namespace gnx
