#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"

namespace gnx::gui {
namespace {

// Automatic calibration of the speed-sensor types (menu numbers from the
// speed-sensor section).
constexpr FormRow rows[] = {
    {{"lbl_8_1_1:9.1.1. Messbereich", "txt_9_1_1", "lbl_unit_ac:[t/h]"}},
    {{"lbl_8_1_2:9.1.2. Korrektur-Filter", "txt_9_1_3", ":[%]"}},
    {{"lbl_8_1_3:9.1.3. Integrationszeit", "txt_9_1_2", ":[min]"}},
    {{"lbl_8_1_4:9.1.4. Mindest-Beladung", "txt_9_1_4", ":[%]"}},
    {{"lbl_8_1_5:9.1.5. Kalibrier-Faktor", "pnl_ac_factor", "cmd_reset_ac:Reset"}},
};

}  // namespace

void build_autocal_page(QTabWidget* editor)
{
    add_rows_page(editor, "tab_autocalib:Autokalibration", rows);
}

}  // namespace gnx::gui
