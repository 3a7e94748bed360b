/*
 * Fills the service tab's sensor pages from the unit's image: read_form supplies the form, a form
 * function writes into it, and apply_form must follow to bring the result to the widgets.
 */
#include "service/service_status.h"

#include "unit/service_operations.h"
#include "editor/editor.h"
#include "editor/form_widgets.h"
#include "editor/presentation.h"
#include "form/form_presentation.h"

namespace gnx::gui {

void show_sensor_status(Editor& ed)
{
    // The overload with three arguments, not a recursion.
    show_sensor_status(read_form(ed), ed.image(), ed.sep());
    apply_form(ed);
}

void restore_granex_4(Editor& ed)
{
    const SpeedSensorStatus s = speed_sensor_status(ed.image());
    show_speed_sensor_status(read_form(ed), SpeedSensorFacts{s.ok, s.fw_type, s.fw_version, s.system_word, s.serial, s.revision},
                             ed.sep());
    apply_form(ed);
}

void show_brontis_status(Editor& ed)
{
    show_brontis_status(read_form(ed), ed.image(), ed.sep());
    apply_form(ed);
}

}  // namespace gnx::gui
