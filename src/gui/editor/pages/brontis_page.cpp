/*
 * Builds the calibration tab of the density/velocity sensor from text cells that give a control's
 * name and, after a colon, its caption. The fixed rows come from constant tables; the numbered
 * point rows are generated in loops, where the number passed to Rows::add takes the place of each
 * #. The helper functions each return a finished page, and build_brontis_page stacks settings,
 * command buttons and the method tabs before adding the result to the editor.
 */
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"

namespace gnx::gui {
namespace {

// Calibration of the density/velocity sensor. The conveying type is a box
// for free fall and chute, a fixed text for pneumatic conveying.
constexpr FormRow settings[] = {
    {{"lbl_brontis_conv:2.1 Förderart", "cmb_brontis_conv|txt_dens_conv:Pneumatisch"}},
    {{"lbl_brontis_pts:2.2. Anzahl der Kalibrierungspunkte", "cmb_brontis_pts"}},
    {{"lbl_brontis_lumio_cal_fact:2.3. Kalibrierfaktor Kk (Ke, Kd)", "txt_lumio_factor", "lbl_ke:Ke", "txt_brontis_kc",
      "lbl_kd:Kd", "txt_brontis_kd"}},
    {{"lbl_exp_d100:2.6. Schüttdichte", "txt_exp_d100", "lbl_exp_d100_unit:[kg/m3]"}},
    {{"lbl_unit_factor:2.7. Einheitsfaktor", "txt_unit_factor", "lbl_unit_fact_unit:[t/kg]"}},
    {{"lbl_brontis_fall:2.7. Fallhöhe", "txt_brontis_fall", "lbl_brontis_fall_u:[mm]", "txt_fix_speed",
      "lbl_fix_speed_u:[m/s]"}},
    {{"lbl_q_limit:2.6. Q-Schwelle", "txt_q_limit", "lbl_q_lim_u:[%]"}},
    {{"chk_ref_sens:2.9. Ref. Sensor", "lbl_ref_mode:Referenz", "cmb_ref_mode"}},
};

// Reference commands; the last three are shown only with a reference sensor.
constexpr FormRow commands[] = {
    {{"cmd_brontis_empty:Empty", "cmd_brontis_full:Full", "cmd_brontis_min:No Flow", "cmd_brontis_flow:Flow",
      "cmd_cal_d100:100%", "cmd_ref_empty:Ref. Empty", "cmd_ref_full:Ref. Full", "cmd_man_comp:Manual Corr."}},
};

// Returns the page without a parent, so the caller has to hand it on, here to add_page. The grid
// sits in a host widget of its own, and the stretch below it takes the spare height so that the
// rows stay together at the top.
QWidget* rows_page(Rows& rows)
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* host = new QWidget;
    make_grid(rows.rows(), host);
    v->addWidget(host);
    v->addStretch(1);
    return page;
}

// Two heading rows and five point rows share the same columns, so a cell added or removed in one
// row must be matched in the others.
QWidget* lumio_tab()
{
    Rows rows;
    rows.add({"", "lbl_lumio_messw:Messwert", "lbl_lumio_qd:QD", "lbl_lumio_qq:QQ", "lbl_lumio_qv:QV", "lbl_lumio_nd:nD",
              "lbl_lumio_nq:nQ", "lbl_lumio_nv:nV", "lbl_lumio_ntot:nTotal", "lbl_lumio_vel:V", "lbl_lumio_raw_d:Rohwert D",
              "lbl_lumio_raw_q:Rohwert Q"});
    // Empty cells keep the columns aligned: four of them stand under nD, nQ, nV and nTotal, so
    // that [m/s] lands in the tenth column, under V. The raw value columns have no unit, and the
    // row simply ends before them.
    rows.add({"", "lbl_lumio_unit:[m3/h]", "lbl_lumio_perc_1:[%]", "lbl_lumio_perc_2:[%]", "lbl_lumio_perc_3:[%]", "",
              "", "", "", ":[m/s]"});
    // For k = 2 the first cell becomes lbl_lumio_pt_2 with the caption "2.". The button is a
    // thirteenth cell, to the right of the last heading.
    for (int k = 1; k <= 5; ++k) {
        rows.add({"lbl_lumio_pt_#:#.", "txt_lumio_val_#", "pnl_lumio_qd_#", "pnl_lumio_qq_#", "pnl_lumio_qv_#",
                  "pnl_lumio_nd_#", "pnl_lumio_nq_#", "pnl_lumio_nv_#", "pnl_lumio_ntot_#", "pnl_lumio_vel_#",
                  "txt_lumio_raw_d_#", "txt_lumio_raw_q_#", "cmd_lumio_#:<-"},
                 k);
    }
    return rows_page(rows);
}

QWidget* tessel_tab()
{
    Rows rows;
    rows.add({"lbl_d100_raw:2.9. Schüttdichte (Rohwert)", "txt_d100_raw", "cmd_tessel_full:Full"});
    return rows_page(rows);
}

// The letter q goes into the control names, which keeps the density and speed tables apart: with q
// = "d" and k = 3 the input is txt_cal_exp_d_3, with "v" it is txt_cal_exp_v_3.
QWidget* expert_points(std::string_view q, std::string_view unit)
{
    Rows rows;
    const std::string p(q);
    for (int k = 1; k <= 5; ++k) {
        rows.add({"lbl_cal_exp_" + p + "_#:#. Kalibrierpunkt", "txt_cal_exp_" + p + "_#",
                  "lbl_unit_exp_" + p + "_#:" + std::string(unit), "lbl_raw_exp_" + p + "_#:Rohwert",
                  "txt_raw_exp_" + p + "_#", "cmd_cal_exp_" + p + "_#:<-"},
                 k);
    }
    return rows_page(rows);
}

QWidget* expert_tab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    QTabWidget* kinds = make_tabs("pgctrl_expert_points");
    add_page(kinds, "tab_exp_dens:Kalibrierung Dichte", expert_points("d", "[%]"), false);
    add_page(kinds, "tab_exp_speed:Kalibrierung Geschwindigkeit", expert_points("v", "[m/s]"), false);
    v->addWidget(kinds);
    return page;
}

// Follows the naming of expert_points with the letter t, but its rows pair a temperature with a
// density offset and have no button to the right.
QWidget* process_correction_tab()
{
    Rows rows;
    rows.add({"lbl_corr_pts:Anzahl der Korrekturpunkte", "cmb_corr_pts"});
    for (int k = 1; k <= 5; ++k) {
        rows.add({"lbl_cal_exp_t_#:#. Korrekturpunkt", "txt_cal_exp_t_#", "lbl_unit_exp_t_#:[°C]",
                  "lbl_raw_exp_t_#:Dichte-Offset", "txt_raw_exp_t_#"},
                 k);
    }
    return rows_page(rows);
}

}  // namespace

void build_brontis_page(QTabWidget* editor)
{
    // make_content sets box through the pointer, so it has to run before the first addWidget.
    QBoxLayout* box = nullptr;
    QWidget* content = make_content(&box);
    auto* top = new QWidget;
    make_grid(settings, top);
    box->addWidget(top);
    auto* buttons = new QWidget;
    make_grid(commands, buttons);
    box->addWidget(buttons);

    QTabWidget* methods = make_tabs("pgctrl_expert");
    add_page(methods, "tab_Lumio:Lumio", lumio_tab(), false);
    add_page(methods, "tab_cal_tessel:Tessel", tessel_tab(), false);
    add_page(methods, "tab_expert:einzeln", expert_tab(), false);
    add_page(methods, "tab_exp_temp:Prozesskorrektur", process_correction_tab(), false);
    box->addWidget(methods);
    box->addStretch(1);
    add_page(editor, "tab_calib_Brontis:Kalibrierung", content, true);
}

}  // namespace gnx::gui
