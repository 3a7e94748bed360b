#pragma once
// Every value field and box of the editor carries a tooltip built by the
// core from its register map row and what the window shows around it (its
// row's caption, its unit, a box's items), in the active language. Set again
// whenever the language or the layout changes.

namespace gnx::gui {

struct Editor;

void apply_field_tooltips(Editor& ed, int language);

}  // namespace gnx::gui
