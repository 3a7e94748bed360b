#pragma once
// German item texts of the editor's selection boxes, in code order: the item
// index is the stored code (plus the row's item offset, see register_map.h).
// Some lists depend on the sensor type, the firmware version or an image
// register; the functions below pick the list for the image at hand. A stored
// value beyond a list is the caller's matter (the box shows the last item).
#include <string>
#include <string_view>
#include <vector>

#include "model/device_image.h"

namespace gnx {

// The items of the named box for the image; empty for a field without a list.
// decimal_separator is used by cmb_decp only.
std::vector<std::string> selection_items(std::string_view field, const DeviceImage& image, char decimal_separator);

// The lists that depend on the image.
std::vector<std::string> alarm_type_items(const DeviceImage& image);           // cmb_al1typ
std::vector<std::string> output_function_items(const DeviceImage& image);      // cmb_aout_fun1..3
std::vector<std::string> calib_mode_items(const DeviceImage& image);           // cmb_cal_mode
std::vector<std::string> current_correction_items(const DeviceImage& image);   // cmb_cin_corr
std::vector<std::string> sensor_type_items(int firmware_version);              // cmb_sens_mode
std::vector<std::string> decimal_point_items(char decimal_separator);           // cmb_decp

}  // namespace gnx
