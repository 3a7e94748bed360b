#include "service/service_status.h"

#include <QCheckBox>
#include <QString>

#include "unit/service_operations.h"
#include "model/status_registers.h"
#include "model/value_text.h"
#include "editor/editor.h"
#include "editor/form_widgets.h"
#include "editor/presentation.h"
#include "form/form_presentation.h"

namespace gnx::gui {
namespace {

QString hex4(std::int32_t v) { return QString("%1").arg(v & 0xFFFF, 4, 16, QChar('0')).toUpper(); }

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

}  // namespace

void show_sensor_status(Editor& ed)
{
    show_sensor_status(read_form(ed), ed.image(), ed.sep());
    apply_form(ed);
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
    show_brontis_status(read_form(ed), ed.image(), ed.sep());
    apply_form(ed);
}

}  // namespace gnx::gui
