#pragma once
// The sensor status pages of the service tab: what the identification
// registers say about each sensor, shown in panels, fields and check boxes.
namespace gnx::gui {

struct Editor;

void show_sensor_status(Editor& ed);
void show_brontis_status(Editor& ed);
// The "Sensor 4" group from the speed sensor's block (LowBlock 600..658).
void restore_granex_4(Editor& ed);

}  // namespace gnx::gui
