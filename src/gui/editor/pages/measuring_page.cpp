#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"

namespace gnx::gui {
namespace {

// Alternatives in one cell: the unit field by sensor type, the time or
// temperature unit, and the item 1.8 of low flow, display factor or Quenta
// filter buffer.
constexpr FormRow rows[] = {
    {{"lbl_1_1:1.1 Name", "txt_tag"}},
    {{"lbl_1_2:1.2 Einheit", "txt_unit_p|txt_unit_l|cmb_unit_sp|cmb_unit_aflow"}},
    {{"lbl_1_3:1.3 Zeiteinheit", "cmb_imp_p|cmb_unit_temp"}},
    {{"lbl_1_4:1.4 Kommastelle", "cmb_decp"}},
    {{"lbl_1_5:1.5 Messbereichsanfang", "txt_mes_anf", "lbl_unit_ma:[t/h]"}},
    {{"lbl_1_6:1.6 Messbereichsende", "txt_mes_end", "lbl_unit_me:[t/h]"}},
    {{"lbl_1_7:1.7 Filterwert", "txt_filter", ":[s]"}},
    {{"lbl_1_8:1.8 Schleichmenge (Low flow)|lbl_dsp_mult:1.8 Anzeigefaktor|lbl_quenta_buf:1.8 Filter Buffer",
      "txt_lo_flow|cmb_dsp_mult|txt_quenta_buff", "lbl_unit_lofl:[%]|lbl_quenta_smp:[Samples]"}},
    {{"lbl_quenta_flim:1.9 Hochpassfilter", "txt_quenta_flim", "lbl_quenta_lim_unit:[%]"}},
};

}  // namespace

void build_measuring_page(QTabWidget* editor)
{
    add_rows_page(editor, "TabSheet1:Messbereich", rows);
}

}  // namespace gnx::gui
