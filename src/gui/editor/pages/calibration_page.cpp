/*
 * Builds the calibration tab with general settings on top, four sub-tabs of calibration points in
 * the middle and the roping group below. common_tab makes the table without a sensor number,
 * sensor_tab the one for sensor 1, 2 or 3, and both finish through point_page. Control names and
 * menu numbers are put together from the sensor and point numbers, so the loops and the tail
 * tables must stay in step.
 */
#include <QBoxLayout>
#include <QGroupBox>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"

namespace gnx::gui {
namespace {

constexpr FormRow settings[] = {
    {{"m3_lbl_4_1:2.1 Kalibrierungsfaktor", "txt_cal_faktor_3n"}},
    {{"m3_lbl_4_2:2.2 Kalibrierungsfilter [s]", "txt_cal_filt3"}},
    {{"m3_lbl_4_3:2.3 Anzahl der Kalibrierungspunkte", "cmb_cal_pts3"}},
    {{"lbl_cal_unit:2.4 Kalibrierungseinheit", "cmb_cal_unit"}},
    {{"lbl_gauge:2.5 Querschnittsfläche", "txt_gauge", "lbl_gauge_unit:[m2]"}},
};

constexpr FormRow roping[] = {
    {{"lbl_4_7_1:2.7.1. Förderart", "cmb_rop_comp"}},
    {{"lbl_4_7_2:2.7.2. Intensität", "txt_rop_intens", "Label27:[%]"}},
    {{"lbl_rop_ka:2.7.3. Ka", "txt_rop_ka"}},
};

// Point tails: four blanks after a one-digit item number, three after 10.
constexpr const char* sensor_tail[] = {".2    1. Kalibrierpunkt", ".4    2. Kalibrierpunkt", ".6    3. Kalibrierpunkt",
                                       ".8    4. Kalibrierpunkt", ".10   5. Kalibrierpunkt"};
// Odd item numbers belong to the common table and even ones to the sensor tables; both arrays are
// indexed by k - 1 and need one entry for each of the five points.
constexpr const char* common_tail[] = {".1    1. Kalibrierpunkt", ".3    2. Kalibrierpunkt", ".5    3. Kalibrierpunkt",
                                       ".7    4. Kalibrierpunkt", ".9    5. Kalibrierpunkt"};

QWidget* point_page(Rows& rows)
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* grid_host = new QWidget;
    make_grid(rows.rows(), grid_host);
    v->addWidget(grid_host);
    v->addStretch(1);
    return page;
}

// For k = 3 the label cell becomes lbl_cal_3 with the caption "2.4.5    3. Kalibrierpunkt": the #
// supplies the name's number, the tail the rest of the caption.
QWidget* common_tab()
{
    Rows rows;
    for (int k = 1; k <= 5; ++k) {
        const std::string label = std::string("lbl_cal_#:2.4") + common_tail[k - 1];
        rows.add({label, "txt_cal_#", "lbl_calun_#:[t/h]", "lbl_roh_#:Rohwert", "txt_raw_#", "cmd_cal_#:<-"}, k);
    }
    return point_page(rows);
}

// s must be 1 to 3, as it indexes factor without a check. The menu section is s + 3, so sensor 1
// is numbered 2.4 and sensor 3 is 2.6.
QWidget* sensor_tab(int s)
{
    static constexpr const char* factor[] = {"lbl_4_4_2:2.#.1 Kalibrierungsfaktor|txt_faktor_s1n",
                                             "lbl_4_5_2:2.#.1 Kalibrierungsfaktor|txt_Faktor_s2n",
                                             "lbl_4_6_2:2.#.1 Kalibrierungsfaktor|txt_faktor_s3n"};
    Rows rows;
    const std::string_view f = factor[s - 1];
    // Cuts the entry into label and field, dropping the bar between them. For s = 1 this gives
    // "lbl_4_4_2:2.#.1 Kalibrierungsfaktor" and "txt_faktor_s1n", and the # becomes 4.
    const auto split = f.find("|txt_");
    rows.add({f.substr(0, split), f.substr(split + 1)}, s + 3);
    for (int k = 1; k <= 5; ++k) {
        const std::string p = "_" + std::to_string(s) + "_#";
        // Here # stands for the point, so the section number has to be written in directly. With s
        // = 2 and k = 3 the name is lbl_cal_2_3 and the caption starts with 2.5.6.
        const std::string label = "lbl_cal" + p + ":2." + std::to_string(s + 3) + sensor_tail[k - 1];
        rows.add({label, "txt_cal" + p, "lbl_calun" + p + ":[t/h]", "lbl_roh" + p + ":Rohwert", "txt_raw" + p,
                  "cmd_cal" + p + ":<-"},
                 k);
    }
    return point_page(rows);
}

}  // namespace

void build_calibration_page(QTabWidget* editor)
{
    QBoxLayout* box = nullptr;
    QWidget* content = make_content(&box);
    auto* top = new QWidget;
    make_grid(settings, top);
    box->addWidget(top);

    QTabWidget* points = make_tabs("PageControl2");
    add_page(points, "TabSheet6:2.4 Kalibrierung", common_tab(), false);
    add_page(points, "TabSheet8:2.4. Kalibrierung - Sensor 1", sensor_tab(1), false);
    add_page(points, "TabSheet9:2.5. Kalibrierung - Sensor 2", sensor_tab(2), false);
    add_page(points, "TabSheet10:2.6. Kalibrierung - Sensor 3", sensor_tab(3), false);
    box->addWidget(points);

    box->addWidget(make_group("grp_rop_comp:2.7. Strähnenkompensation", roping));
    box->addStretch(1);
    add_page(editor, "tab_calib_sep:Kalibrierung", content, true);
}

}  // namespace gnx::gui
