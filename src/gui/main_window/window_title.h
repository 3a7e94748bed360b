#pragma once
// The main window's title: the configuration file's name and Qt's unsaved
// mark ("[*]", shown while the window is modified) before the program's
// caption. Modified means what the close question means: the form's
// configuration differs from the one last read, loaded, saved or written.
namespace gnx::gui {

struct Editor;

void show_window_title(Editor& ed);
// The mark as the form stands now; the field being edited counts as typed.
void show_unsaved_mark(Editor& ed);

}  // namespace gnx::gui
