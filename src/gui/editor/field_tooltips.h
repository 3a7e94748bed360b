#pragma once
// Every value field and box of the editor carries a tooltip built by the
// core from its register map row and what the window shows around it (its
// row's caption, its unit, a box's items), in the active language. Set again
// whenever the language or the layout changes.

#include "texts/field_tooltip.h"

class QWidget;

namespace gnx::gui {

struct Editor;

// The caption of the field's row (its first column, as shown) and the unit
// right of the field.
void read_grid(QWidget* field, FieldSurroundings& around);

void apply_field_tooltips(Editor& ed, int language);

}  // namespace gnx::gui
