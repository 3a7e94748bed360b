#pragma once
// The built-in default configuration: the start-up value of every parameter
// and calibration register, as loaded before any unit has been read.
#include "model/device_image.h"

namespace gnx {

// Fills ParamBlock 0..86 and CalibBlock 0..340 with their start-up values.
// Every other cell of the image is left as it was.
void fill_default_configuration(DeviceImage& image);

}  // namespace gnx
