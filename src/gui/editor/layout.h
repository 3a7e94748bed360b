#pragma once
// Which pages, groups and fields the editor shows and enables for the unit's
// sensor type and firmware, and the button states that follow the port and
// the configuration.
namespace gnx::gui {

struct Editor;

void apply_layout(Editor& ed);

}  // namespace gnx::gui
