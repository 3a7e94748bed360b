#pragma once
// What the service tab's buttons do with the unit: the three "Refresh"
// buttons, "Sensor Dump" and the speed sensor's "Set addres to n".
namespace gnx::gui {

struct Editor;

// Reads the configuration, lays out and presents it, then refreshes the
// identification and the speed sensor's block and the status pages. The
// calibration shadow is not taken again.
void cmd_srv_refreshClick(Editor& ed);
// Reads registers 0..799 with pgb_main counting the 16 blocks and writes
// "sensor_dump.txt" in the current folder.
void cmd_sensor_dumpClick(Editor& ed);
// Gives the speed sensor the address 1, 2 or 3 (tags 0, 1, 2).
void cmd_set_addr_1Click(Editor& ed, int tag);

}  // namespace gnx::gui
