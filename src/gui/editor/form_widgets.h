#pragma once
// The one place where the editor's form state meets the widgets: reading
// what the window shows (the user's typing and choices included) into the
// form state, and applying a form state to the widgets by object name. Only
// what differs is set, with the widget's signals blocked, so that applying
// runs no handler.
#include "form/form_state.h"

namespace gnx::gui {

class Controls;
struct Editor;

// Every named control of the window, as it stands.
void read_form_state(const Controls& ui, FormState& form);
// True when a widget was changed.
bool apply_form_state(const FormState& form, const Controls& ui);

// The editor's form state read from its window.
FormState& read_form(Editor& ed);
// Applies the editor's form state; the change marks are drawn again when a
// widget changed.
void apply_form(Editor& ed);

}  // namespace gnx::gui
