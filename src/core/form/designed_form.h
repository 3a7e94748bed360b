#pragma once
// The form state of the main window's editor as its page tables design it:
// every control of the pages and the left panel with its kind, designed
// caption (German) and, for a box, the items it is built with; all shown and
// enabled, nothing selected in a box without items. The window starts from
// the same tables.
#include "form/form_state.h"

namespace gnx {

FormState designed_form();

}  // namespace gnx
