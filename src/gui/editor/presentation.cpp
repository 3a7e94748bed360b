#include "editor/presentation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <algorithm>
#include <functional>

#include "common/window_polled.h"
#include "model/field_value_text.h"
#include "model/register_map.h"
#include "model/selection_lists.h"
#include "model/value_text.h"
#include "editor/editor.h"
#include "editor/form_builder.h"
#include "editor/language.h"
#include "service/service_status.h"
#include "texts/captions.h"

namespace gnx::gui {
namespace {

const RegisterBlock& block_of(const DeviceImage& image, Block block)
{
    return block == Block::param ? image.ParamBlock : image.CalibBlock;
}

// The shown text of a field in its encoding.
QString value_text(const Editor& ed, const RegisterRow& row, const EntryFormat& format, int index)
{
    return qs(field_value_text(ed.session.image, row, format, index, ed.sep()));
}

// Fields whose register depends on the calibration mode (the common tab's
// points address sensor 1 or the volume-flow points), and the two check
// boxes with click actions, are presented by their own steps.
bool presented_apart(const RegisterRow& row, const FieldSet& set)
{
    if (set.when == When::common_tab || row.show.when == When::zelvo_mode2) return true;
    return set.name == "chk_init_scr" || set.name == "chk_ref_sens" || set.name == "cmb_parity";
}

void present_field(Editor& ed, const RegisterRow& row, const FieldSet& set, int k)
{
    QWidget* w = ed.ui.widget(field_name(set, k));
    if (!w) return;
    const int index = field_index(row, set, k);
    const std::int32_t cell = block_of(ed.image(), row.block)[index];
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        show_register_item(box, item_of_cell(row, set, k, cell));
    } else if (auto* bar = qobject_cast<QProgressBar*>(w)) {
        bar->setValue(std::clamp(cell, bar->minimum(), bar->maximum()));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(value_text(ed, row, field_format(row, set), index));
    } else if (auto* panel = qobject_cast<QLabel*>(w)) {
        panel->setText(value_text(ed, row, field_format(row, set), index));
    }
}

// Every field of the rows that pass the filter.
void present_rows(Editor& ed, const std::function<bool(const RegisterRow&, const FieldSet&)>& wanted)
{
    for (Block block : {Block::param, Block::calib}) {
        for (const RegisterRow& row : rows_of(block)) {
            for (const FieldSet& set : row.fields) {
                if (set.count == 0 || presented_apart(row, set) || !wanted(row, set)) continue;
                for (int k = 1; k <= set.count; ++k) present_field(ed, row, set, k);
            }
        }
    }
}

// Output quantities beyond their box's list are lowered to its last item.
void limit_output_functions(Editor& ed)
{
    for (int k = 1; k <= 3; ++k) {
        QComboBox* box = ed.ui.combo("cmb_aout_fun" + std::to_string(k));
        std::int32_t& reg = ed.image().ParamBlock[param::output1_function + k - 1];
        if (reg >= box->count()) reg = box->count() - 1;
    }
}

void present_flags_and_parity(Editor& ed)
{
    const DeviceImage& image = ed.image();
    // The box's toggled action stores 1 or 0 into 2034 when the state changes.
    ed.ui.check("chk_init_scr")->setChecked(image.ParamBlock[param::init_screen] != 0);
    // Set without its click action, which would reset Ke and Kd.
    ed.ui.check("chk_ref_sens")->setChecked((image.CalibBlock[calib::reference_sensor] & 1) != 0);
    const auto serial = static_cast<std::uint32_t>(image.ParamBlock[param::serial_settings]);
    show_register_item(ed.ui.combo("cmb_parity"), serial / 256);
    ed.ui.set_text("txt_fix_speed", qs(fall_velocity_text(image, ed.sep())));
}

// Shows rows of numbered controls: the controls named by the patterns with
// '#' replaced by the point number.
void show_point_row(const Controls& ui, std::initializer_list<std::string_view> patterns, int k, bool visible)
{
    for (std::string_view p : patterns) {
        const std::string name = numbered(p, k);
        if (ui.has(name)) ui.show(name, visible);
    }
}

// The common calibration tab shows the volume-flow points in the
// volume-flow mode and sensor 1's points otherwise.
void present_common_points(Editor& ed)
{
    const DeviceImage& image = ed.image();
    const bool volume = image.zelvo_from_635_mode2();
    for (int k = 1; k <= 5; ++k) {
        const int value = (volume ? calib::calib_value_volume : calib::calib_value_s1) + k - 1;
        const int raw = (volume ? calib::calib_raw_volume : calib::calib_raw_s1) + 2 * (k - 1);
        ed.ui.set_text("txt_cal_" + std::to_string(k), qs(velocity_text(image, value, ed.sep())));
        ed.ui.set_text("txt_raw_" + std::to_string(k), qs(float_text_ft(image, raw, ed.sep())));
    }
}

}  // namespace

QString field_value_text(Editor& ed, const RegisterRow& row, const EntryFormat& format, int index)
{
    return value_text(ed, row, format, index);
}

int presented_item(Editor& ed, std::string_view box)
{
    const QComboBox* combo = ed.ui.combo(box);
    if (!combo || combo->count() == 0) return -1;
    const DeviceImage& image = ed.image();
    std::int64_t item = 0;
    if (box == "cmb_parity") {
        item = static_cast<std::uint32_t>(image.ParamBlock[param::serial_settings]) / 256;
    } else {
        const std::optional<FieldRef> ref = find_field(box);
        if (!ref || !ref->row || ref->set < 0) return -1;
        const RegisterRow& row = *ref->row;
        const FieldSet& set = row.fields[ref->set];
        item = item_of_cell(row, set, ref->k, block_of(image, row.block)[field_index(row, set, ref->k)]);
    }
    // As show_register_item: a value that is none of the items shows none.
    return item >= 0 && item < combo->count() ? static_cast<int>(item) : -1;
}

void set_combo_index(QComboBox* box, int i)
{
    if (box->count() == 0) return;
    box->setCurrentIndex(std::clamp(i, 0, box->count() - 1));
}

void show_register_item(QComboBox* box, std::int64_t item)
{
    box->setCurrentIndex(item >= 0 && item < box->count() ? static_cast<int>(item) : -1);
}

QString hw_type_text(int v)
{
    if (v == 0) return "T80";
    if (v == 15) return "T120";
    return {};
}

void fill_sensor_type_list(Editor& ed)
{
    QComboBox* box = ed.ui.combo("cmb_sens_mode");
    box->clear();
    for (const std::string& name : sensor_type_items(ed.image().firmware_version())) box->addItem(qs(name));
}

void mark_lumio_quality(Editor& ed)
{
    const DeviceImage& image = ed.image();
    const std::int32_t threshold = image.CalibBlock[calib::q_threshold];
    auto paint = [&](const std::string& name, bool red) {
        if (QWidget* w = ed.ui.widget(name)) w->setStyleSheet(red ? "color: red;" : "");
    };
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        const bool qq = image.CalibBlock[calib::lumio_qq + k - 1] < threshold;
        const bool qv = image.CalibBlock[calib::lumio_qv + k - 1] < threshold;
        paint("pnl_lumio_qq_" + n, qq);
        paint("pnl_lumio_qv_" + n, qv);
        paint("txt_lumio_raw_q_" + n, qq || qv);
    }
}

void show_calib_point_rows(Editor& ed)
{
    const int i = ed.ui.combo("cmb_cal_pts3")->currentIndex();
    for (int k = 3; k <= 5; ++k) {
        const bool visible = i > k - 3;
        show_point_row(ed.ui, {"lbl_cal_#", "txt_cal_#", "txt_raw_#", "lbl_roh_#", "lbl_calun_#", "cmd_cal_#"}, k, visible);
        for (int s = 1; s <= 3; ++s) {
            const std::string p = "_" + std::to_string(s) + "_#";
            show_point_row(ed.ui,
                           {"lbl_cal" + p, "txt_cal" + p, "txt_raw" + p, "lbl_roh" + p, "lbl_calun" + p, "cmd_cal" + p}, k,
                           visible);
        }
    }
}

void show_brontis_point_rows(Editor& ed)
{
    const int i = ed.ui.combo("cmb_brontis_pts")->currentIndex();
    for (int k = 2; k <= 5; ++k) {
        const bool visible = i >= k - 1;
        show_point_row(ed.ui,
                       {"txt_lumio_val_#", "lbl_lumio_pt_#", "pnl_lumio_qd_#", "pnl_lumio_qq_#", "pnl_lumio_qv_#",
                        "pnl_lumio_nd_#", "pnl_lumio_nq_#", "pnl_lumio_nv_#", "pnl_lumio_ntot_#", "pnl_lumio_vel_#",
                        "txt_lumio_raw_d_#", "txt_lumio_raw_q_#", "cmd_lumio_#"},
                       k, visible);
        for (const char* q : {"d", "v"}) {
            const std::string p = std::string("_") + q + "_#";
            show_point_row(ed.ui,
                           {"lbl_cal_exp" + p, "txt_cal_exp" + p, "lbl_unit_exp" + p, "lbl_raw_exp" + p, "txt_raw_exp" + p,
                            "cmd_cal_exp" + p},
                           k, visible);
        }
    }
    const int j = ed.ui.combo("cmb_corr_pts")->currentIndex();
    for (int k = 3; k <= 5; ++k) {
        show_point_row(ed.ui, {"lbl_cal_exp_t_#", "txt_cal_exp_t_#", "lbl_unit_exp_t_#", "lbl_raw_exp_t_#", "txt_raw_exp_t_#"},
                       k, j > k - 3);
    }
}

void update_unit_labels(Editor& ed)
{
    const Controls& ui = ed.ui;
    const DeviceImage& image = ed.image();
    const int type = image.sensor_type();
    const Language lang = valid_language_index(ed.LanguageIndex) ? static_cast<Language>(ed.LanguageIndex) : Language::german;
    QString u;
    QString k;
    if (type == 2 || type == 4 || (type >= 8 && type <= 11)) {
        u = "[" + ui.edit("txt_unit_l")->text() + "]";
        k = u;
    } else if (type == 3) {
        u = "[" + ui.text("cmb_unit_sp") + "]";
        k = image.CalibBlock[calib::length_unit] != 0 ? "[ft/s]" : "[m/s]";
    } else if (type == 12) {
        const bool feet = image.CalibBlock[calib::length_unit] != 0;
        k = feet ? "[ft/s]" : "[m/s]";
        ui.set_text("lbl_gauge_unit", feet ? "[ft2]" : "[m2]");
        u = "[" + ui.text("cmb_unit_aflow") +
            qs(time_unit_suffix(lang, ui.combo("cmb_imp_p")->currentIndex())) + "]";
        QComboBox* mult = ui.combo("cmb_dsp_mult");
        if (mult->currentIndex() > 0) u += " " + mult->currentText();
        if (image.CalibBlock[calib::calib_mode] == 2) k = u;
    } else {
        QComboBox* time = ui.combo("cmb_imp_p");
        const int t = time->currentIndex();
        if (time->count() <= 2 || t < 0 || t > 2) return;
        u = "[" + ui.edit("txt_unit_p")->text() + qs(time_unit_suffix(lang, t)) + "]";
        k = u;
    }
    ui.set_text("lbl_unit_fact_unit", "[" + ui.edit("txt_unit_p")->text() + "/kg]");
    for (const char* name : {"lbl_unit_ma", "lbl_unit_me", "lbl_unit_ac", "lbl_unit_al1", "lbl_lumio_unit"}) ui.set_text(name, u);
    for (int p = 1; p <= 5; ++p) {
        ui.set_text("lbl_calun_" + std::to_string(p), k);
        for (int s = 1; s <= 3; ++s) ui.set_text("lbl_calun_" + std::to_string(s) + "_" + std::to_string(p), k);
    }
    ui.set_text("lbl_unit_altemp", "[" + ui.text("cmb_unit_temp") + "]");
}

void present_image(Editor& ed)
{
    DeviceImage& image = ed.image();
    if (image.firmware_version() < 633 && image.sensor_type() > 10) image.set_sensor_type(0);
    apply_language_main(ed, ed.LanguageIndex);
    fill_sensor_type_list(ed);
    limit_output_functions(ed);
    present_rows(ed, [](const RegisterRow&, const FieldSet&) { return true; });
    present_flags_and_parity(ed);
    present_common_points(ed);
    update_unit_labels(ed);
    show_calib_point_rows(ed);
    show_sensor_status(ed);
    show_brontis_status(ed);
    show_brontis_point_rows(ed);
    mark_lumio_quality(ed);
    announce_rebuilt(ed.ui.widget("TMain_Form"));
}

}  // namespace gnx::gui
