/*
 * Shows the unit's image in the editor through the core's presentation functions. The form steps
 * share one pattern: read the window into the form state, let the core change it, apply the
 * differences to the widgets. The two combo box helpers work on the widget directly instead.
 */
#include "editor/presentation.h"

#include <QComboBox>
#include <algorithm>

#include "common/window_polled.h"
#include "editor/editor.h"
#include "editor/form_widgets.h"
#include "editor/language.h"
#include "form/form_presentation.h"
#include "model/field_value_text.h"
#include "model/register_map.h"

namespace gnx::gui {

QString field_value_text(Editor& ed, const RegisterRow& row, const EntryFormat& format, int index)
{
    return qs(field_value_text(ed.session.image, row, format, index, ed.sep()));
}

int presented_item(Editor& ed, std::string_view box)
{
    return presented_item(read_form(ed), ed.image(), box);
}

void set_combo_index(QComboBox* box, int i)
{
    // An empty list would give std::clamp an upper bound of -1 below its lower bound of 0, which
    // is undefined.
    if (box->count() == 0) return;
    box->setCurrentIndex(std::clamp(i, 0, box->count() - 1));
}

void show_register_item(QComboBox* box, std::int64_t item)
{
    // Compared in 64 bits before the cast, so that a large register value cannot wrap round to a
    // valid index. With three items, 2 is selected and 3 gives -1.
    box->setCurrentIndex(item >= 0 && item < box->count() ? static_cast<int>(item) : -1);
}

QString hw_type_text(int v) { return qs(gnx::hw_type_text(v)); }

void fill_sensor_type_list(Editor& ed)
{
    fill_sensor_type_list(read_form(ed), ed.image());
    apply_form(ed);
}

void mark_lumio_quality(Editor& ed)
{
    mark_lumio_quality(read_form(ed), ed.image());
    apply_form(ed);
}

void show_calib_point_rows(Editor& ed)
{
    show_calib_point_rows(read_form(ed));
    apply_form(ed);
}

void show_brontis_point_rows(Editor& ed)
{
    show_brontis_point_rows(read_form(ed));
    apply_form(ed);
}

void update_unit_labels(Editor& ed)
{
    update_unit_labels(read_form(ed), ed.image(), ed.LanguageIndex);
    apply_form(ed);
}

void present_image(Editor& ed)
{
    prepare_presentation(ed.image());
    // The language goes first and is applied in full; the values are then put into a form read
    // afresh from the relabelled window.
    apply_language_main(ed, ed.LanguageIndex);
    present_values(read_form(ed), ed.image(), ed.LanguageIndex, ed.sep());
    apply_form(ed);
    announce_rebuilt(ed.ui.widget("TMain_Form"));
}

}  // namespace gnx::gui
