#include "service/service_status.h"

#include <QCheckBox>
#include <QString>

#include "unit/service_operations.h"
#include "model/status_registers.h"
#include "model/value_text.h"
#include "editor/editor.h"
#include "editor/presentation.h"

namespace gnx::gui {
namespace {

QString hex4(std::int32_t v) { return QString("%1").arg(v & 0xFFFF, 4, 16, QChar('0')).toUpper(); }
QString unsigned32(std::int32_t v) { return QString::number(static_cast<std::uint32_t>(v)); }

void tick(const Controls& ui, const std::string& name, bool on) { ui.check(name)->setChecked(on); }

// The check boxes of one sensor's status word. Types 1 and 2 report two
// other bits in the boxes of 0x0020 and 0x0040.
void show_status_bits(const Controls& ui, const std::string& sensor, std::int32_t word, bool other_bits)
{
    for (int mask : status::shown_bits) {
        int bit = mask;
        if (other_bits && mask == 0x0020) bit = 0x0004;
        if (other_bits && mask == 0x0040) bit = 0x0010;
        tick(ui, "chk_" + sensor + "_" + hex4(mask).toStdString(), (word & bit) != 0);
    }
}

void show_fourth_from_ident(Editor& ed)
{
    const Controls& ui = ed.ui;
    const RegisterBlock& id = ed.image().IdentBlock;
    tick(ui, "chk_s4_act", id[status::s4_ok] == 1);
    ui.set_text("pnl_s4_fw", QString::number(id[status::s4_fw_type]));
    ui.set_text("pnl_s4_ver", qs(fmt_fixed(id[status::s4_fw_version], 2, ed.sep())));
    ui.set_text("pnl_s4_temp", qs(temperature_text(id[status::s4_temperature], ed.sep())));
    show_status_bits(ui, "s4", id[status::s4_system_word], false);
    ui.set_text("txt_s4_nr", QString::number(ed.image().ident_pair32(status::s4_serial_number)));
    ui.set_text("txt_s4_rev", qs(word_chars(id[status::s4_revision])));
    for (const char* b : {"cmd_set_addr_1", "cmd_set_addr_2", "cmd_set_addr_3"}) ui.show(b, false);
}

}  // namespace

void show_sensor_status(Editor& ed)
{
    const Controls& ui = ed.ui;
    const DeviceImage& image = ed.image();
    const RegisterBlock& id = image.IdentBlock;
    const int type = image.sensor_type();
    for (int n = 1; n <= 3; ++n) {
        const std::string s = std::to_string(n);
        const std::string sensor = "s" + s;
        tick(ui, "chk_" + sensor + "_act", (id[status::sensors_ok] & (1 << (n - 1))) != 0);
        ui.set_text("pnl_" + sensor + "_fw", QString::number(id[status::fw_type + n]));
        ui.set_text("pnl_" + sensor + "_ver", qs(fmt_fixed(id[status::fw_version + n], 2, ed.sep())));
        ui.set_text("pnl_" + sensor + "_temp", qs(temperature_text(id[status::temperature + n], ed.sep())));
        show_status_bits(ui, sensor, id[status::system_word + n], type == 1 || type == 2);
        ui.set_text("txt_sysst_" + s, hex4(id[status::system_word + n]));
        ui.set_text("txt_errwd_" + s, hex4(id[status::status_m + n]));
        ui.set_text("txt_" + sensor + "_nr", unsigned32(image.ident_pair32(status::serial_number + 2 * n)));
        ui.set_text("txt_" + sensor + "_rev", qs(word_chars(id[status::revision + n])));
        ui.set_text("txt_htype_" + s, hw_type_text(id[status::hw_type + 3 * n]));
        ui.set_text("txt_maxt_" + s, QString::number(id[status::max_temperature + 3 * n]));
    }
    if (image.multi_from_633_mode2()) show_fourth_from_ident(ed);
}

void restore_granex_4(Editor& ed)
{
    const Controls& ui = ed.ui;
    const SpeedSensorStatus s = speed_sensor_status(ed.image());
    tick(ui, "chk_s4_act", s.ok);
    ui.set_text("pnl_s4_fw", QString::number(s.fw_type));
    ui.set_text("pnl_s4_ver", qs(fmt_fixed(s.fw_version, 2, ed.sep())));
    ui.set_text("pnl_s4_temp", QString());
    show_status_bits(ui, "s4", s.system_word, false);
    ui.set_text("txt_s4_nr", QString::number(s.serial));
    ui.set_text("txt_s4_rev", qs(word_chars(s.revision)));
}

void show_brontis_status(Editor& ed)
{
    const Controls& ui = ed.ui;
    const DeviceImage& image = ed.image();
    const RegisterBlock& id = image.IdentBlock;
    const char sep = ed.sep();
    tick(ui, "chk_brontis_act", (id[status::sensors_ok] & 1) != 0);
    ui.set_text("pnl_brontis_fw", QString::number(id[status::fw_type + 1]));
    ui.set_text("pnl_brontis_ver", qs(fmt_fixed(id[status::fw_version + 1], 2, sep)));
    ui.set_text("pnl_brontis_temp", qs(temperature_text(id[status::temperature + 1], sep)));
    ui.set_text("txt_brontis_nr", unsigned32(image.ident_pair32(status::serial_number + 2)));
    ui.set_text("txt_brontis_rev", qs(word_chars(id[status::revision + 1])));
    ui.set_text("pnl_brontis_stat_s", hex4(id[status::system_word + 1]));
    ui.set_text("pnl_brontis_stat_d", hex4(id[status::status_m + 1]));
    ui.set_text("pnl_brontis_stat_v", hex4(id[status::status_m + 2]));
    ui.set_text("pnl_brontis_stat_q", hex4(id[status::status_m + 3]));

    tick(ui, "chk_e2c_act", id[status::e2c_state] == 0 || id[status::e2c_state] == 4);
    ui.set_text("pnl_e2c_fw", QString::number(id[status::fw_type + 2]));
    ui.set_text("pnl_e2c_ver", qs(fmt_fixed(id[status::fw_version + 2], 2, sep)));
    ui.set_text("pnl_e2c_temp", qs(temperature_text(id[status::temperature + 2], sep)));
    ui.set_text("txt_e2c_nr", unsigned32(image.ident_pair32(status::serial_number + 4)));
    ui.set_text("txt_e2c_rev", qs(word_chars(id[status::revision + 2])));
    ui.set_text("pnl_e2c_val", qs(float_text(image, status::e2c_value, Block::ident, sep)));
    ui.set_text("pnl_e2c_ref", qs(float_text(image, status::e2c_reference, Block::ident, sep)));
    ui.set_text("pnl_e2c_qu", QString::number(id[status::e2c_quality]));
    ui.set_text("pnl_e2c_noise", QString::number(id[status::e2c_noise]));
    ui.set_text("pnl_e2c_sys", hex4(id[status::system_word + 2]));
    ui.set_text("pnl_e2c_statd", hex4(id[status::e2c_status_d]));

    tick(ui, "chk_e3c_act", id[status::e3c_state] == 0 || id[status::e3c_state] == 4);
    ui.set_text("pnl_e3c_fw", QString::number(id[status::fw_type + 3]));
    ui.set_text("pnl_e3c_ver", qs(fmt_fixed(id[status::fw_version + 3], 2, sep)));
    ui.set_text("txt_e3c_nr", unsigned32(image.ident_pair32(status::serial_number + 6)));
    ui.set_text("txt_e3c_rev", qs(word_chars(id[status::revision + 3])));
    ui.set_text("pnl_e3c_ste2c", hex4(id[status::e3c_system]));
    ui.set_text("pnl_e3c_ste3c", hex4(id[status::e3c_status]));
    ui.set_text("pnl_e3c_ke", qs(fmt_fixed(id[status::e3c_ke] & 0xFFFF, 3, sep)));
    ui.set_text("pnl_e3c_kd", qs(fmt_fixed(id[status::e3c_kd] & 0xFFFF, 3, sep)));
}

}  // namespace gnx::gui
