#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"

namespace gnx::gui {
namespace {

constexpr FormRow language[] = {
    {{"lbl_7_1:8.1. Sprache - Auswerteeinheit", "cmb_lang"}},
};

// The sensors group: sensor 3's box and the calibration method of the
// density/velocity types share one cell under the caption lbl_7_2_3. The
// flow directions of the Ravlo and ZelvoP are the items after the three
// sensors (the calibration mode and sensor count follow them); each names
// its sensor beside the box.
constexpr FormRow sensors[] = {
    {{"lbl_7_2_1:8.2.1. Sensor 1", "cmb_sens_avg_1"}},
    {{"lbl_7_2_2:8.2.2. Sensor 2", "cmb_sens_avg_2"}},
    {{"lbl_7_2_3:8.2.3. Sensor 3", "cmb_sens_avg_3|cmb_brontis_calib"}},
    {{"lbl_sens1_dir:7.2.4 Strömungsrichtung", "cmb_sens1_dir", "lbl_sens1_dir_of:Sensor 1"}},
    {{"lbl_sens2_dir:7.2.5 Strömungsrichtung", "cmb_sens2_dir", "lbl_sens2_dir_of:Sensor 2"}},
    {{"lbl_sens3_dir:7.2.6 Strömungsrichtung", "cmb_sens3_dir", "lbl_sens3_dir_of:Sensor 3"}},
    {{"lbl_7_2_4:8.2.4. Kalibrierung", "cmb_cal_mode"}},
    {{"lbl_7_2_5:8.2.5. Sensor", "cmb_sens_mode"}},
};

constexpr FormRow display[] = {
    {{"lbl_7_3_1:8.3.1. Sensor Info", "cmb_dsp_info"}},
    {{"lbl_dsp_warning:8.3.2. Prozessindikator", "cmb_dsp_warn"}},
    {{"lbl_7_3_2:8.3.3. Totalisator", "cmb_dsp_total"}},
    {{"lbl_7_3_3:8.3.4. Backlight", "txt_backlight", "Label32:[min]"}},
    {{"lbl_contrast_1:8.3.5.Kontrast", "txt_contrast_1", ":[%]"}},
};

constexpr FormRow communication[] = {
    {{"lbl_7_4:8.4. Adresse", "cmb_dev_adr"}},
    {{"lbl_7_5:8.5. Baudrate", "cmb_baudrate"}},
    {{"lbl_parity:8.6. Parity", "cmb_parity"}},
    {{"lbl_pass:8.7. Passwort", "txt_pass"}},
    {{"chk_init_scr:Init Screen"}},
};

}  // namespace

void build_system_page(QTabWidget* editor)
{
    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(10, 10, 10, 10);
    columns->setSpacing(16);

    auto* left = new QVBoxLayout;
    auto* lang = new QWidget;
    make_grid(language, lang);
    left->addWidget(lang);
    left->addWidget(make_group("grp_syst_calib:8.2. Sensoren", sensors));
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addWidget(make_group("grp_syst_dsp:8.3. Anzeige", display));
    auto* comm = new QWidget;
    make_grid(communication, comm);
    right->addWidget(comm);
    right->addStretch(1);

    columns->addLayout(left);
    columns->addLayout(right);
    columns->addStretch(1);
    add_page(editor, "TabSheet12:System", content, true);
}

}  // namespace gnx::gui
