#pragma once
// The texts of a language on the form state: captions (with the menu
// numbers of the current layout), the word-carrying item lists and the
// status bar's language panel. The local parity box keeps its selection.
#include <vector>

#include "form/form_state.h"
#include "model/device_image.h"
#include "texts/captions.h"

namespace gnx {

// The layout facts the menu numbers depend on, as the form shows them.
LayoutFacts layout_facts(const FormState& form);

// A language outside 0..2 changes no text. Returns the captions that name
// no control of the form (the window's menu items).
std::vector<Caption> apply_language_texts(FormState& form, int language, const DeviceImage& image);

// The roping group's captions, whose numbers follow the common tab.
void apply_roping_texts(FormState& form, int language);

}  // namespace gnx
