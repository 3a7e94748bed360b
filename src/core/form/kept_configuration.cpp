#include "form/kept_configuration.h"

#include <algorithm>

#include "form/config_changes.h"
#include "model/register_names.h"

namespace gnx {
namespace {

// Copies the registers first..last (block indexes, inclusive).
void copy_range(const RegisterBlock& from, RegisterBlock& to, int first, int last)
{
    std::copy(from.begin() + first, from.begin() + last + 1, to.begin() + first);
}

}  // namespace

void KeptConfiguration::keep(const DeviceImage& image)
{
    param_ = image.ParamBlock;
    calib_ = image.CalibBlock;
}

void KeptConfiguration::keep_written(const DeviceImage& image, bool measurement, bool io)
{
    if (image.overwrite.baud_address) {
        copy_range(image.ParamBlock, param_, 0, param::count - 1);
    } else {
        copy_range(image.ParamBlock, param_, 0, param::serial_settings - 1);
        copy_range(image.ParamBlock, param_, param::device_address + 1, param::count - 1);
    }
    if (measurement) {
        copy_range(image.CalibBlock, calib_, calib::measurement_first, calib::measurement_last);
        copy_range(image.CalibBlock, calib_, calib::measurement2_first, calib::measurement2_last);
    }
    if (io) {
        copy_range(image.CalibBlock, calib_, calib::io_first, calib::io_last);
        copy_range(image.CalibBlock, calib_, calib::io2_first, calib::io2_last);
    }
}

bool KeptConfiguration::differs(const DeviceImage& image) const
{
    return configurations_differ(kept_like(image), image);
}

DeviceImage KeptConfiguration::kept_like(const DeviceImage& image) const
{
    DeviceImage kept = image;
    kept.ParamBlock = param_;
    kept.CalibBlock = calib_;
    return kept;
}

}  // namespace gnx
