/*
 * Parses the file body into register values and walks both blocks index by index against the
 * image, collecting a text line for each mismatch; ParamBlock lines come before CalibBlock lines.
 */
#include "files/config_compare.h"

#include "files/config_file.h"

namespace gnx {
namespace {

void add_differences(std::vector<std::string>& lines, std::string_view tag, const std::int32_t* image_values,
                     const std::int32_t* file_values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (image_values[i] == file_values[i]) continue;
        // Index 3 with 10 in the image and 12 in the file gives "P:3   10 / 12".
        lines.push_back(std::string(tag) + std::to_string(i) + "   " + std::to_string(image_values[i]) + " / " +
                        std::to_string(file_values[i]));
    }
}

}  // namespace

std::vector<std::string> compare_configuration_lines(const DeviceImage& image, std::string_view file_body)
{
    const ConfigValues file = parse_config_values(file_body);
    std::vector<std::string> lines;
    add_differences(lines, "P:", image.ParamBlock.data(), file.param.data(), param::count);
    add_differences(lines, "C:", image.CalibBlock.data(), file.calib.data(), calib::count);
    return lines;
}

}  // namespace gnx
