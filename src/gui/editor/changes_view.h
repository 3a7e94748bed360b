#pragma once
// "Änderungen": the values the form holds against the configuration last
// read, loaded, saved or written, and "Mit Gerät vergleichen": the unit's
// configuration, read into a copy, against the form. Both list page,
// caption, the one value and the other in the editor's formats; neither
// changes the image, the form or the kept configuration.
#include <QString>
#include <vector>

#include "form/config_changes.h"

class QDialog;
class QWidget;

namespace gnx::gui {

struct Editor;

struct ChangeRow {
    QString page;
    QString field;
    QString before;
    QString after;
};
std::vector<ChangeRow> change_rows(Editor& ed, const std::vector<ValueChange>& changes, const DeviceImage& before,
                                   const DeviceImage& after);

// The dialogs are shown without blocking and deleted when closed.
QDialog* show_changes(Editor& ed, QWidget* parent);
// Null when the unit could not be read (the read has told why).
QDialog* compare_with_unit(Editor& ed, QWidget* parent);

// The buttons cmd_changes and cmd_compare_unit.
void connect_change_views(Editor& ed, QWidget* window);

}  // namespace gnx::gui
