/*
 * Builds the pulse output tab from one constant table of function, period, length and pulses per
 * unit, where the two function boxes are alternatives in one cell.
 */
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"

namespace gnx::gui {
namespace {

constexpr FormRow rows[] = {
    {{"lbl_5_1:5.1 Funktion", "cmb_imp_fun_1|cmb_imp_fun_2"}},
    {{"lbl_5_2:5.2 Pulseperiode", "txt_imp_cycle", "Label24:[s]"}},
    {{"lbl_5_3:5.3 Pulsedauer", "txt_imp_len", "Label25:[s]"}},
    {{"lbl_5_4:5.4 Impulse/Einheit", "txt_imp"}},
};

}  // namespace

void build_pulse_page(QTabWidget* editor)
{
    add_rows_page(editor, "tab_imp_out:Impulsausgang", rows);
}

}  // namespace gnx::gui
