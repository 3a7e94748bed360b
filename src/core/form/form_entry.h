#pragma once
// Form state to image: the exit of a numeric field (range-checked entry
// through the register map), commit_form for the boxes and texts, the
// handlers of boxes and check boxes that store one register or re-shape the
// editor (a table), and the keys a numeric field takes. Messages go through
// the user port in the catalogue's language.
#include <string_view>

#include "form/form_layout.h"
#include "form/form_state.h"
#include "model/device_image.h"
#include "texts/messages.h"
#include "user_port.h"

namespace gnx {

struct EntryContext {
    UserPort& user;
    const Catalogue& texts;
    char sep = '.';
    int language = 0;
    LayoutInputs layout{};
};

// What a handler runs after its stores, in this order.
enum EntryAction : unsigned {
    entry_commit = 1,
    entry_layout = 2,
    entry_present = 4,
    entry_roping = 8,
    entry_unit_labels = 16,
    entry_point_rows = 32,
    entry_brontis_rows = 64,
};

// The exit of a numeric field: its text stored through its entry operation
// and the stored value shown again. False for a control that is not an
// entry field.
bool field_exit(FormState& form, DeviceImage& image, const EntryContext& context, std::string_view field);

// Leaving a control: an entry field's exit, or commit_form for a control
// whose exit commits the form; false for a control whose exit does nothing.
bool leave_control(FormState& form, DeviceImage& image, const EntryContext& context, std::string_view control);
bool commits_on_exit(std::string_view control);
bool is_entry_field(std::string_view control);

// Stores every box and text the user changed (a control still showing what
// the presentation made of its register leaves it as it is).
void commit_form(FormState& form, DeviceImage& image, int language);

// The user chose the item the box holds in the form: the box's handler
// stores its register and names what runs then (0: the box has none).
unsigned box_chosen(FormState& form, DeviceImage& image, std::string_view box);
bool has_box_handler(std::string_view box);
// The user set a check box to the state the form holds (a click on
// chk_ref_sens, a toggle of the others): stores, and names what runs then.
unsigned check_set(FormState& form, DeviceImage& image, std::string_view check);

// Runs a handler's actions on the form without a window (the window runs
// its own, which add what only it shows). The outcome of the last layout.
LayoutOutcome run_entry_actions(FormState& form, DeviceImage& image, const EntryContext& context, unsigned actions);

// Ticks the overwrite options the entries have set in the image.
void sync_overwrite_boxes(FormState& form, const DeviceImage& image);

// Whether a numeric field takes the typed character: digits, a sign, the
// decimal separator where the field has decimals (its key rule). A field
// without a rule takes every key.
bool has_key_rule(std::string_view field);
bool key_allowed(std::string_view field, char32_t key, std::string_view current, const DeviceImage& image, char sep);

}  // namespace gnx
