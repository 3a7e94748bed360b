#pragma once
// Widths of the editor's controls, so that fields of one kind line up.
#include <string_view>

namespace gnx::gui {

int edit_width(std::string_view name);
int combo_width(std::string_view name);
int panel_width(std::string_view name);

}  // namespace gnx::gui
