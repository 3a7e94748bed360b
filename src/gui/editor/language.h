#pragma once
// Applies the texts of a language to the main window: message catalogue,
// titles, captions and item lists (with the menu numbers of the current
// layout), and the status bar's language and firmware panels.
#include <QString>

namespace gnx::gui {

struct Editor;

// A language outside 0..2 changes no text; the firmware panel and the
// parity selection are refreshed all the same.
void apply_language_main(Editor& ed, int language);
void apply_language_roping(Editor& ed, int language);

}  // namespace gnx::gui
