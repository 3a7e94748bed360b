#include "editor/entry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QObject>
#include <initializer_list>

#include "model/register_map.h"
#include "model/value_text.h"
#include "editor/editor.h"
#include "editor/language.h"
#include "editor/layout.h"
#include "editor/presentation.h"

namespace gnx::gui {
namespace {

// The common calibration tab addresses the volume-flow points in the
// volume-flow mode and sensor 1's points otherwise.
std::optional<FieldRef> entry_field(const DeviceImage& image, std::string_view name)
{
    const bool common = (name.starts_with("txt_cal_") || name.starts_with("txt_raw_")) && name.size() == 9;
    if (!common) return find_field(name);
    const int k = name.back() - '0';
    const bool raw = name.starts_with("txt_raw_");
    const int index = image.zelvo_from_635_mode2() ? (raw ? calib::calib_raw_volume : calib::calib_value_volume)
                                                   : (raw ? calib::calib_raw_s1 : calib::calib_value_s1);
    const RegisterRow* row = find_row(Block::calib, index);
    return FieldRef{row, -1, k};
}

std::string enter(Editor& ed, const RegisterRow& row, const EntryFormat& format, int index, const std::string& text)
{
    DeviceImage& image = ed.image();
    EntryChecks checks(image, ed.user(), ed.session.texts, ed.sep());
    const EntryRange r = entry_range(format, image);
    switch (format.encoding) {
    case Encoding::integer:
    case Encoding::fix:
    case Encoding::fix_dp:
    case Encoding::u16_fix: return checks.enter_fixed(text, row.block, index, r.decimals, r.min, r.max);
    case Encoding::pair_fix: return checks.enter_fixed_pair32(text, row.block, index, r.decimals, r.min, r.max);
    case Encoding::vel: return checks.enter_velocity(text, index);
    case Encoding::area: return checks.enter_area(text);
    case Encoding::float_plain: return checks.enter_float(text, index);
    case Encoding::float_signed: return checks.enter_float_signed(text, index);
    case Encoding::float_ft: return checks.enter_float_ft(text, index);
    default: return text;
    }
}

// Boxes copied by commit_form as whole registers: item index + the row's offset.
constexpr std::string_view committed_boxes[] = {
    "cmb_al1typ",    "cmb_al1mode",      "cmb_al1sens_1",   "cmb_al_messw",   "cmb_dsp_mult",  "cmb_imp_p",
    "cmb_inp1_fun",  "cmb_inp1_dir",     "cmb_inp2_fun",    "cmb_inp2_dir",   "cmb_cal_pts3",  "cmb_dev_adr",
    "cmb_cal_mode",  "cmb_sens_mode",    "cmb_rop_comp",    "cmb_dsp_info",   "cmb_dsp_warn",  "cmb_dsp_total",
    "cmb_lang",      "cmb_cin_corr",     "cmb_brontis_calib", "cmb_brontis_pts", "cmb_brontis_conv", "cmb_corr_pts",
    "cmb_aout_al_mode", "cmb_aout_fun1", "cmb_aout_fun2",   "cmb_aout_fun3",  "cmb_ref_mode",
};

struct TextField {
    std::string_view field;
    int index;
    int registers;
};
constexpr TextField text_fields[] = {
    {"txt_unit_p", param::unit_text, 2},
    {"txt_unit_l", param::unit_text_long, 3},
    {"txt_tag", param::tag_text, 5},
};

int index_of(const Controls& ui, std::string_view box) { return ui.combo(box)->currentIndex(); }

// What a box or check box handler does besides storing.
enum Action : unsigned { commit = 1, layout = 2, present = 4, roping = 8, unit_labels = 16, point_rows = 32, brontis_rows = 64 };

struct BoxHandler {
    std::initializer_list<std::string_view> boxes;
    unsigned actions;
    int stores = -1;  // ParamBlock or CalibBlock register stored from the item index first
    Block block = Block::param;
};

const BoxHandler box_handlers[] = {
    {{"cmb_al1typ", "cmb_cin_corr"}, commit | layout | present},
    {{"cmb_sens_avg_1", "cmb_sens_avg_2", "cmb_sens_avg_3", "cmb_sens1_dir", "cmb_sens2_dir", "cmb_sens3_dir"},
     commit | layout | present},
    {{"cmb_cal_mode", "cmb_sens_mode", "cmb_brontis_calib"}, commit | layout | present | roping},
    {{"cmb_ref_mode", "cmb_imp_fun_1", "cmb_imp_fun_2"}, commit | layout},
    {{"cmb_decp"}, present, param::decimal_point},
    {{"cmb_imp_p"}, present, param::time_unit},
    {{"cmb_unit_aflow"}, present, param::volume_unit},
    {{"cmb_unit_sp"}, present, param::velocity_unit},
    {{"cmb_unit_temp"}, present, param::temperature_unit},
    {{"cmb_cal_unit"}, present, calib::length_unit, Block::calib},
    {{"cmb_dsp_mult"}, unit_labels},
    {{"cmb_cal_pts3", "cmb_rop_comp", "cmb_brontis_conv"}, point_rows},
    {{"cmb_brontis_pts", "cmb_corr_pts"}, brontis_rows},
};

// The 35 controls whose exit commits the whole form.
constexpr std::string_view commit_on_exit[] = {
    "txt_tag",        "txt_unit_p",      "txt_unit_l",     "cmb_dsp_mult",   "cmb_cal_pts3",   "cmb_rop_comp",
    "cmb_corr_pts",   "cmb_brontis_pts", "cmb_brontis_conv", "cmb_al1mode",  "cmb_al1sens_1",  "cmb_al_messw",
    "cmb_aout_fun1",  "cmb_aout_fun2",   "cmb_aout_fun3",  "cmb_imp_fun_1",  "cmb_imp_fun_2",  "cmb_cin_corr",
    "cmb_inp1_fun",   "cmb_inp1_dir",    "cmb_inp2_fun",   "cmb_inp2_dir",   "cmb_baudrate",   "cmb_dev_adr",
    "cmb_sens_avg_1", "cmb_sens_avg_2",  "cmb_sens_avg_3", "cmb_sens1_dir",  "cmb_sens2_dir",  "cmb_sens3_dir",
    "cmb_lang",       "cmb_dsp_info",    "cmb_dsp_total",  "cmb_dsp_warn",   "cmb_parity",
};

void run_actions(Editor& ed, unsigned actions)
{
    if (actions & commit) commit_form(ed);
    if (actions & layout) apply_layout(ed);
    if (actions & present) present_image(ed);
    if (actions & roping) apply_language_roping(ed, ed.LanguageIndex);
    if (actions & unit_labels) update_unit_labels(ed);
    if (actions & point_rows) show_calib_point_rows(ed);
    if (actions & brontis_rows) show_brontis_point_rows(ed);
    sync_overwrite_boxes(ed);
}

void run_box_handler(Editor& ed, const BoxHandler& h, std::string_view box)
{
    if (h.stores >= 0) {
        RegisterBlock& block = h.block == Block::param ? ed.image().ParamBlock : ed.image().CalibBlock;
        block[h.stores] = index_of(ed.ui, box);
    }
    run_actions(ed, h.actions);
}

// Leaving a field: the numeric fields store through their entry
// operation, the commit-on-exit controls commit the form. Focus lost to
// another window or a popup is not leaving the field.
class ExitFilter : public QObject {
public:
    ExitFilter(Editor& ed, QObject* parent) : QObject(parent), ed_(ed) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                const QByteArray name = watched->objectName().toUtf8();
                const std::string_view field(name.constData(), static_cast<std::size_t>(name.size()));
                if (!field_exit(ed_, field)) {
                    commit_form(ed_);
                    sync_overwrite_boxes(ed_);
                }
            }
        }
        return false;
    }

private:
    Editor& ed_;
};

}  // namespace

void sync_overwrite_boxes(Editor& ed)
{
    if (ed.image().overwrite.measurement_calib) ed.ui.check("chk_ovr_calib")->setChecked(true);
    if (ed.image().overwrite.io_calib) ed.ui.check("chk_ovr_iocal")->setChecked(true);
}

bool field_exit(Editor& ed, std::string_view field)
{
    if (!field.starts_with("txt_")) return false;
    const auto ref = entry_field(ed.image(), field);
    if (!ref || !ref->row || ref->row->edit == Edit::display) return false;
    const RegisterRow& row = *ref->row;
    const FieldSet* set = ref->set >= 0 ? &row.fields[ref->set] : nullptr;
    const EntryFormat& format = set ? field_format(row, *set) : row.format;
    const int index = set ? field_index(row, *set, ref->k) : row.index + value_width(row.format.encoding) * (ref->k - 1);
    if (format.encoding == Encoding::text || format.encoding == Encoding::opaque) return false;
    QLineEdit* edit = ed.ui.edit(field);
    // A field left as it was shown stores nothing: its text may stand for
    // the register only to its shown precision (a float, a value in feet).
    if (edit->text() == field_value_text(ed, row, format, index)) return true;
    const std::string shown = enter(ed, row, format, index, edit->text().toStdString());
    edit->setText(qs(shown));
    if (field == "txt_brontis_fall") ed.ui.set_text("txt_fix_speed", qs(fall_velocity_text(ed.image(), ed.sep())));
    if (field == "txt_q_limit") mark_lumio_quality(ed);
    sync_overwrite_boxes(ed);
    return true;
}

void commit_form(Editor& ed)
{
    const Controls& ui = ed.ui;
    DeviceImage& image = ed.image();
    // A register is stored only from a control the user has changed: one
    // that still shows what the presentation made of the register leaves it
    // as it is (a value outside the box's list, bits the boxes do not show).
    const auto changed = [&ed](std::string_view box) { return index_of(ed.ui, box) != presented_item(ed, box); };
    for (std::string_view box : committed_boxes) {
        const RegisterRow* row = find_row_by_field(box);
        if (!row || !changed(box)) continue;
        RegisterBlock& block = row->block == Block::param ? image.ParamBlock : image.CalibBlock;
        // A box showing no item holds a value none of its items stands for: it stays.
        if (index_of(ui, box) >= 0) block[row->index] = index_of(ui, box) + row->item_offset;
    }
    for (const TextField& t : text_fields) {
        const QString text = ui.edit(t.field)->text();
        if (text != qs(regs_as_text(image, t.index, t.registers))) store_as_regs(image, t.index, t.registers, text.toStdString());
    }

    if (changed("cmb_sens_avg_1") || changed("cmb_sens_avg_2") || changed("cmb_sens_avg_3")) {
        const int s1 = index_of(ui, "cmb_sens_avg_1");
        const int s2 = index_of(ui, "cmb_sens_avg_2");
        const int s3 = index_of(ui, "cmb_sens_avg_3");
        if (s1 >= 0 && s2 >= 0 && s3 >= 0) image.CalibBlock[calib::sensors_in_use] = s1 + 2 * s2 + 4 * s3;
    }
    if (changed("cmb_baudrate") || changed("cmb_parity")) {
        std::int32_t& serial = image.ParamBlock[param::serial_settings];
        const int baud = index_of(ui, "cmb_baudrate");
        const int parity = index_of(ui, "cmb_parity");
        serial = (baud >= 0 ? baud : serial & 0xFF) | (parity >= 0 ? (parity << 8) & 0xF00 : serial & ~0xFF);
    }
    const char* pulse_box = ui.shown("cmb_imp_fun_1") ? "cmb_imp_fun_1" : "cmb_imp_fun_2";
    if (changed(pulse_box) && index_of(ui, pulse_box) >= 0) image.ParamBlock[param::pulse_function] = index_of(ui, pulse_box);
    std::int32_t& direction = image.CalibBlock[calib::flow_direction];
    const bool direction_changed = changed("cmb_sens1_dir") || changed("cmb_sens2_dir") || changed("cmb_sens3_dir");
    for (int k = 0; k < 3 && direction_changed; ++k) {
        const int item = index_of(ui, "cmb_sens" + std::to_string(k + 1) + "_dir");
        if (item == 1) {
            direction |= 1 << k;
        } else {
            direction &= 0xFFFF & ~(1 << k);
        }
    }
    for (const TextField& t : text_fields) ui.set_text(t.field, qs(regs_as_text(image, t.index, t.registers)));
    image.check_calib_changed();
}

void connect_entry_handlers(Editor& ed)
{
    const Controls& ui = ed.ui;
    QObject* owner = ui.widget("TMain_Form");
    auto* exits = new ExitFilter(ed, owner);
    for (auto it = ui.all().begin(); it != ui.all().end(); ++it) {
        const QByteArray name = it.key().toUtf8();
        const std::string_view field(name.constData(), static_cast<std::size_t>(name.size()));
        const bool entry = field.starts_with("txt_") && find_field(field).has_value();
        bool commits = false;
        for (std::string_view c : commit_on_exit) commits |= c == field;
        if (entry || commits) it.value()->installEventFilter(exits);
    }
    // activated, not currentIndexChanged: only the user's own choice runs a box
    // handler; a selection the program makes (present_image) runs none.
    for (const BoxHandler& h : box_handlers) {
        for (std::string_view name : h.boxes) {
            const std::string box(name);
            QObject::connect(ui.combo(name), &QComboBox::activated, owner, [&ed, &h, box] { run_box_handler(ed, h, box); });
        }
    }
    for (const char* unit : {"txt_unit_p", "txt_unit_l"}) {
        QObject::connect(ui.edit(unit), &QLineEdit::textChanged, owner, [&ed] { update_unit_labels(ed); });
    }
    QObject::connect(ui.check("chk_init_scr"), &QCheckBox::toggled, owner,
                     [&ed](bool on) { ed.image().ParamBlock[param::init_screen] = on ? 1 : 0; });
    QObject::connect(ui.check("chk_ref_sens"), &QCheckBox::clicked, owner, [&ed](bool on) {
        DeviceImage& image = ed.image();
        if (on) {
            image.CalibBlock[calib::reference_sensor] |= 1;
        } else {
            image.CalibBlock[calib::reference_sensor] = 0;
            image.CalibBlock[calib::brontis_ke] = 1000;
            image.CalibBlock[calib::brontis_kd] = 1000;
        }
        apply_layout(ed);
        present_image(ed);
    });
    QObject::connect(ui.check("chk_ovr_calib"), &QCheckBox::toggled, owner,
                     [&ed](bool on) { ed.image().overwrite.measurement_calib = on; });
    QObject::connect(ui.check("chk_ovr_iocal"), &QCheckBox::toggled, owner,
                     [&ed](bool on) { ed.image().overwrite.io_calib = on; });
    QObject::connect(ui.check("chk_ovr_baud"), &QCheckBox::toggled, owner,
                     [&ed](bool on) { ed.image().overwrite.baud_address = on; });
}

}  // namespace gnx::gui
