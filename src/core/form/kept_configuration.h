#pragma once
// The configuration last kept somewhere the user can get it back from: read
// from the unit, loaded from or saved to a file, or written to the unit. A
// configuration in the image that differs from it would be lost with the
// program.
#include "model/device_image.h"

namespace gnx {

class KeptConfiguration {
public:
    // The whole configuration is kept (read, load, save).
    void keep(const DeviceImage& image);
    // A write that went through keeps what it wrote: the parameters (the
    // unit's serial settings and address only with image.overwrite.baud_address)
    // and the calibration groups chosen.
    void keep_written(const DeviceImage& image, bool measurement, bool io);
    // The image's parameters or calibration differ from the kept ones.
    bool differs(const DeviceImage& image) const;
    // The kept configuration in an image otherwise like `image` (its
    // identification, overwrite options and shadow), to compare with it.
    DeviceImage kept_like(const DeviceImage& image) const;

private:
    RegisterBlock param_{};
    RegisterBlock calib_{};
};

}  // namespace gnx
