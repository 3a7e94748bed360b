#pragma once
// The sensor status pages of the service tab: what the identification
// registers say about each sensor, shown in panels, fields and check boxes.
namespace gnx::gui {

struct Editor;

void show_sensor_status(Editor& ed);
void show_brontis_status(Editor& ed);

}  // namespace gnx::gui
