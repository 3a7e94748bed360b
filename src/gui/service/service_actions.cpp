/*
 * Carries out the service tab's buttons as exchanges with the unit that run to their end before
 * the handler returns. A ServiceBusy held during the exchange marks the editor as transferring,
 * and its destructor undoes this on whichever return path is taken. The refresh reads the
 * configuration first, because layout and presentation depend on it, and fills the sensor pages
 * last from the image; a failing step ends it early and leaves the later pages alone.
 */
#include "service/service_actions.h"

#include <QProgressBar>
#include <string>

#include "unit/configuration_transfer.h"
#include "unit/sensor_dump.h"
#include "unit/service_operations.h"
#include "editor/editor.h"
#include "editor/layout.h"
#include "editor/presentation.h"
#include "service/service_status.h"
#include "main_window/unsaved_edits.h"
#include "files/text_file.h"

namespace gnx::gui {
namespace {

constexpr const char* address_buttons[] = {"cmd_set_addr_1", "cmd_set_addr_2", "cmd_set_addr_3"};

// The hourglass while the unit is asked; the status bar names the blocks.
class ServiceBusy {
public:
    explicit ServiceBusy(Editor& ed) : ed_(ed)
    {
        ed_.user().set_busy(true);
        ed_.transfer_active = true;
    }
    ~ServiceBusy()
    {
        ed_.transfer_active = false;
        ed_.user().set_busy(false);
        // Called last, so that the callback finds transfer_active already cleared and the user
        // port no longer busy; an unset callback is skipped.
        if (ed_.transfer_done) ed_.transfer_done();
    }
    ServiceBusy(const ServiceBusy&) = delete;
    ServiceBusy& operator=(const ServiceBusy&) = delete;

private:
    Editor& ed_;
};

// What the refresh found of the speed sensor: its page and the address
// buttons, each usable only where its input is disconnected and in use.
void show_speed_sensor(Editor& ed, ServiceRefresh result)
{
    if (result == ServiceRefresh::speed_block_missing) {
        ed.speed_block_read = false;
        ed.ui.show("tab_sens_stat_speed", false);
        return;
    }
    // Any further result leaves the page and speed_block_read as they were.
    if (result != ServiceRefresh::speed_block_read) return;
    ed.speed_block_read = true;
    for (int n = 1; n <= 3; ++n) {
        ed.ui.show(address_buttons[n - 1], true);
        ed.ui.enable(address_buttons[n - 1], address_button_enabled(ed.image(), n));
    }
    ed.ui.show("tab_sens_stat_speed", true);
    restore_granex_4(ed);
}

}  // namespace

void cmd_srv_refreshClick(Editor& ed)
{
    // Asked before ServiceBusy exists, so a refusal returns without hourglass and without a
    // transfer_done call.
    if (!may_replace_edits(ed)) return;
    ServiceBusy busy(ed);
    DeviceContext ctx = ed.session.device();
    if (!read_replacing(ed, [&ctx] { return read_configuration(ctx); })) return;
    apply_layout(ed);
    present_image(ed);
    keep_replaced_configuration(ed);
    const ServiceRefresh result = service_refresh(ctx);
    if (result == ServiceRefresh::failed) return;
    show_speed_sensor(ed, result);
    show_sensor_status(ed);
    show_brontis_status(ed);
}

void cmd_sensor_dumpClick(Editor& ed)
{
    QProgressBar* bar = ed.ui.bar("pgb_main");
    bar->setRange(0, sensor_dump_blocks);
    bar->setValue(0);
    bar->setVisible(true);
    // Lives outside the inner block, so that the busy state ends before the file is written.
    SensorDump dump;
    {
        ServiceBusy busy(ed);
        dump = read_sensor_dump(ed.session.master(), [bar](int block) {
            bar->setValue(block);
            if (bar->isVisible()) bar->repaint();
        });
    }
    write_text_file(sensor_dump_file_name, dump.text, ed.user());
    bar->setVisible(false);
}

void cmd_set_addr_1Click(Editor& ed, int tag)
{
    ServiceBusy busy(ed);
    DeviceContext ctx = ed.session.device();
    set_sensor_address(ctx, tag + 1);
}

}  // namespace gnx::gui
