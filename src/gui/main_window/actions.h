#pragma once
// What the main window's buttons do with the unit and with files: read and
// write the configuration, save and load files, and the technical page's
// compare and default tables.
#include <QString>

namespace gnx::gui {

struct Editor;

void cmd_readClick(Editor& ed);
void cmd_writeClick(Editor& ed);
void save_configuration(Editor& ed);
void load_configuration(Editor& ed);
// Loads a file the way Load does, without the dialog.
bool load_configuration_from(Editor& ed, const QString& path);
void compare_configuration(Editor& ed);
void cmd_default_calClick(Editor& ed);
void cmd_def_paramClick(Editor& ed);

}  // namespace gnx::gui
