/*
 * Builds the alarm tab from one constant table, which build_alarm_page passes whole to
 * add_rows_page. Bars inside a cell separate alternatives for the same place: the value row holds
 * three fields and two units that way.
 */
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"

namespace gnx::gui {
namespace {

// One alarm register behind three fields, chosen by the alarm type.
constexpr FormRow rows[] = {
    {{"lbl_2_1_1:3.1 Alarmtyp", "cmb_al1typ"}},
    {{"lbl_2_1_2:3.2 Alarmwert", "txt_al1val|txt_alflow_val|txt_altemp_val", "lbl_unit_al1:[t/h]|lbl_unit_altemp:[°C]"}},
    {{"lbl_2_1_3:3.3 Verzögerung", "txt_al1del", "Label15:[s]"}},
    {{"lbl_2_1_4:3.4 Alarmhysterese", "txt_al1hyst", "Label16:[%]"}},
    {{"lbl_2_1_5:3.5 Arbeitsmodus", "cmb_al1mode"}},
    {{"lbl_2_1_6:3.6 Sensoralarm", "cmb_al1sens_1"}},
    {{"lbl_2_1_7:3.7 Messwert", "cmb_al_messw"}},
};

}  // namespace

void build_alarm_page(QTabWidget* editor)
{
    add_rows_page(editor, "TabSheet2:Alarm", rows);
}

}  // namespace gnx::gui
