#pragma once
// Register-by-register differences between the image and a configuration
// file body.
#include <string>
#include <string_view>
#include <vector>

#include "model/device_image.h"

namespace gnx {

// One line for each register whose file value differs from the image:
// "P:" + index + "   " + image value + " / " + file value for ParamBlock
// 0..86, then "C:" lines the same way for CalibBlock 0..340. File values are
// taken as the configuration load takes them (parse_config_values): values
// missing from the file compare as 0. No lines when both agree.
std::vector<std::string> compare_configuration_lines(const DeviceImage& image, std::string_view file_body);

}  // namespace gnx
