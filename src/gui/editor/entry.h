#pragma once
// Form to image: the exit handlers of the numeric fields (range-checked
// entry through the register map), commit_form for the boxes and texts, and
// the handlers of boxes and check boxes that store one register or re-shape
// the editor.
#include <string_view>

namespace gnx::gui {

struct Editor;

void commit_form(Editor& ed);

// The exit handler of a numeric field: stores the field's text through its
// entry operation and shows the stored value again. False for a field that
// is not an entry field.
bool field_exit(Editor& ed, std::string_view field);

// Connects every handler of the editor's controls.
void connect_entry_handlers(Editor& ed);

// Shows the overwrite options the entries have ticked in the image.
void sync_overwrite_boxes(Editor& ed);

}  // namespace gnx::gui
