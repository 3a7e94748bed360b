#pragma once
// Applies a caption list of the core's language tables to a window: the
// entry with an empty name is the window's title, every other entry names a
// control of the window (labels, buttons, check boxes, group boxes, tab
// pages) or one of its menu items. Controls the window does not have are
// skipped.
#include <string>
#include <vector>

#include "texts/captions.h"

class QWidget;

namespace gnx::gui {

void apply_captions_to(QWidget* window, const std::vector<Caption>& captions);

}  // namespace gnx::gui
