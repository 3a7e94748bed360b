#pragma once
// The configuration file (.vae): ParamBlock and CalibBlock of the image as
// 428 decimal values in the sealed envelope (sealed_file.h).
//
// Order of the values: ParamBlock 0..84, CalibBlock 0..340, then ParamBlock
// 85..86 (the last two parameters stand behind the calibration block). Each
// value is followed by FieldSeparator.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/device_image.h"
#include "texts/messages.h"
#include "user_port.h"

namespace gnx {

inline constexpr int config_leading_params = 85;  // ParamBlock 0..84 come first
inline constexpr int config_value_count = param::count + calib::count;  // 428

// The registers a configuration file holds, in block order.
struct ConfigValues {
    std::array<std::int32_t, param::count> param{};  // ParamBlock 0..86
    std::array<std::int32_t, calib::count> calib{};  // CalibBlock 0..340
};

// The body of the file for the image.
std::string config_to_text(const DeviceImage& image);

// The values of a body: 428 fields taken with next_field in file order. A
// field that is not entirely an optionally signed decimal 32-bit integer
// gives 0; missing fields give 0; fields beyond the 428th are ignored.
ConfigValues parse_config_values(std::string_view body);

// Puts the values of a body into ParamBlock 0..86 and CalibBlock 0..340 as
// they are (no range check).
void config_from_text(DeviceImage& image, std::string_view body);

// Writes the configuration file. True on success; on failure the system's
// error text and then MsgSaveFailed have been shown.
bool save_configuration_file(const DeviceImage& image, const std::string& path, UserPort& user,
                             const Catalogue& catalogue);

// Loads a configuration file into the image, sets ConfigPresent and takes a
// new calibration shadow. A missing or invalid file shows MsgFileDamaged
// (after the system's error text if the file could not be read), a file with
// a value that does not fit its 16-bit register (register_fit.h) names those
// registers; either leaves the image, its shadow and ConfigPresent
// untouched, and gives false.
bool load_configuration_file(DeviceImage& image, const std::string& path, UserPort& user,
                             const Catalogue& catalogue);

// The protocol path beside a configuration file: the extension replaced by
// ".csv", or ".csv" appended when the name has none.
std::string protocol_path_for(const std::string& config_path);

}  // namespace gnx
