#pragma once
// Shared by the caption tests: a unit described by the few values the
// captions depend on, and look-ups by control name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/device_image.h"
#include "texts/captions.h"

namespace gnx::test {

struct Unit {
    int type = 0;
    int firmware = 635;
    int measuring_mode = 0;  // register 3191
    int calib_method = 0;    // register 3193

    DeviceImage image() const
    {
        DeviceImage image;
        image.set_sensor_type(type);
        image.set_firmware_version(firmware);
        image.CalibBlock[calib::calib_mode] = measuring_mode;
        image.CalibBlock[calib::brontis_calib_method] = calib_method;
        return image;
    }
};

inline const char* language_name(Language language)
{
    switch (language) {
    case Language::german: return "de";
    case Language::english: return "en";
    case Language::french: return "fr";
    }
    return "?";
}

// The text assigned to a control, or nothing when the control is not assigned.
inline std::optional<std::string> caption_of(const std::vector<Caption>& captions, std::string_view control)
{
    for (const Caption& c : captions)
        if (c.control == control) return c.text;
    return std::nullopt;
}

inline int count_of(const std::vector<Caption>& captions, std::string_view control)
{
    int n = 0;
    for (const Caption& c : captions) n += c.control == control;
    return n;
}

constexpr Language all_languages[] = {Language::german, Language::english, Language::french};

}  // namespace gnx::test
