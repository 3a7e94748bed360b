#pragma once
// Image to form: every field named in the register map shows the value of
// its register in the register's encoding, then the texts that depend on the
// image (unit labels, visible point rows, the red marking of poor quality
// values) are rebuilt. Nothing here reads a field back into the image.
#include <QString>
#include <cstdint>
#include <string_view>

class QComboBox;

namespace gnx {
struct EntryFormat;
struct RegisterRow;
}  // namespace gnx

namespace gnx::gui {

struct Editor;

void present_image(Editor& ed);
void mark_lumio_quality(Editor& ed);
void show_calib_point_rows(Editor& ed);
void show_brontis_point_rows(Editor& ed);
void fill_sensor_type_list(Editor& ed);
void update_unit_labels(Editor& ed);
QString hw_type_text(int v);

// What presenting the image shows for a register: the text of a field in
// the given format, and the item a box bound to a register selects (-1 for
// an empty list or a box the register map does not name). The entry leaves
// a register alone while its control still shows just that.
QString field_value_text(Editor& ed, const RegisterRow& row, const EntryFormat& format, int index);
int presented_item(Editor& ed, std::string_view box);

// Selects item i of a box, clamped to its list (none for an empty list).
void set_combo_index(QComboBox* box, int i);

// Shows the item a register holds; a value that is none of the box's items
// shows no selection, so that it is neither mistaken for an item nor
// replaced by one when the form is taken back.
void show_register_item(QComboBox* box, std::int64_t item);

}  // namespace gnx::gui
