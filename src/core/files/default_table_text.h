#pragma once
// The configuration of the image as the text of a source-code initializer:
// the unit's parameter and calibration records as lists in braces, ready to
// be pasted as default tables into the unit's firmware.
#include <string>
#include <string_view>
#include <vector>

#include "model/device_image.h"

namespace gnx {

// Lines of the calibration record; mode_name is the text of the sensor-mode box.
std::vector<std::string> calib_default_text(const DeviceImage& image, std::string_view mode_name,
                                            char decimal_separator);
// Lines of the parameter record.
std::vector<std::string> param_default_text(const DeviceImage& image, std::string_view mode_name,
                                            char decimal_separator);

}  // namespace gnx
