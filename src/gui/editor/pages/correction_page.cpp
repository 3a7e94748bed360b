/*
 * Builds the editor tab for the external correction: a calibration grid on top, the five-point
 * correction table in its own group, and the factor used on error at the bottom. The controls come
 * from text cells that join a name and a caption with a colon. Nothing here fills or connects
 * them, so other code depends on these names.
 */
#include <QBoxLayout>
#include <QGroupBox>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"

namespace gnx::gui {
namespace {

constexpr FormRow calibration[] = {
    {{"lbl_cin_1:6.1. Kalibrierung 4mA", "pgb_cin_cal4", "cmd_cin_cal4:<--"}},
    {{"lbl_cin_2:6.2. Kalibrierung 20mA", "pgb_cin_cal20", "cmd_cin_cal20:<--"}},
    {{"lbl_cin_correct:6.3 Kennlinienkorrektur", "cmb_cin_corr"}},
};

constexpr FormRow on_error[] = {
    {{"lbl_6_14:6.14 Korrektur beim Fehler", "txt_cin_fact_err"}},
};

}  // namespace

void build_correction_page(QTabWidget* editor)
{
    QBoxLayout* box = nullptr;
    QWidget* content = make_content(&box);
    auto* top = new QWidget;
    make_grid(calibration, top);
    box->addWidget(top);

    Rows table;
    table.add({"", "lbl_cin_input:Eingang", "", "lbl_cin_factor:Faktor"});
    // The '#' gives way to k in each cell, so point 3 gets txt_cin_inp_3 and txt_cin_fact_3.
    for (int k = 1; k <= 5; ++k) table.add({":#.", "txt_cin_inp_#", "lbl_corr_unit_#:[mA]", "txt_cin_fact_#"}, k);
    box->addWidget(make_group("grp_cin_cortab:Korrekturtabelle", table.rows()));

    auto* bottom = new QWidget;
    make_grid(on_error, bottom);
    box->addWidget(bottom);
    box->addStretch(1);
    add_page(editor, "tab_current_in:Externe Korrektur", content, true);
}

}  // namespace gnx::gui
