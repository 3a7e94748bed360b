// Whether edits would be lost: what a read, load or save keeps, what a write
// keeps of what it wrote, and which registers count.
#include "form/kept_configuration.h"

#include <gtest/gtest.h>

#include "model/default_config.h"
#include "model/register_names.h"

namespace gnx {
namespace {

DeviceImage configured()
{
    DeviceImage image;
    fill_default_configuration(image);
    return image;
}

TEST(KeptConfiguration, OnlyTheParametersAndCalibrationCount)
{
    DeviceImage image = configured();
    KeptConfiguration kept;
    kept.keep(image);
    EXPECT_FALSE(kept.differs(image));

    image.IdentBlock[ident::firmware_version] = 612;  // live and identification registers are the unit's
    image.LowBlock[5] = 77;
    image.CalibShadow[0] = 9;
    EXPECT_FALSE(kept.differs(image));

    DeviceImage edited = image;
    edited.ParamBlock[param::count - 1] += 1;
    EXPECT_TRUE(kept.differs(edited)) << "the last parameter";
    edited = image;
    edited.CalibBlock[calib::count - 1] += 1;
    EXPECT_TRUE(kept.differs(edited)) << "the last calibration register";
    edited = image;
    edited.ParamBlock[param::count] += 1;
    edited.CalibBlock[calib::count] += 1;
    EXPECT_FALSE(kept.differs(edited)) << "beyond the configuration";
}

// A write keeps only what went to the unit: a calibration captured but not
// written, or serial settings not overwritten, are still to lose.
TEST(KeptConfiguration, AWriteKeepsWhatItWrote)
{
    struct Case {
        const char* what;
        bool baud_address, measurement, io;
        bool lost;
    };
    const Case cases[] = {
        {"everything written", true, true, true, false},
        {"serial settings not overwritten", false, true, true, true},
        {"measurement calibration not written", true, false, true, true},
        {"output calibration not written", true, true, false, true},
        {"parameters only", false, false, false, true},
    };
    for (const Case& c : cases) {
        DeviceImage image = configured();
        KeptConfiguration kept;
        kept.keep(image);
        image.ParamBlock[param::range_end] += 10;
        image.ParamBlock[param::serial_settings] ^= 1;
        image.CalibBlock[calib::measurement_first] += 1;
        image.CalibBlock[calib::io2_last] += 1;
        image.overwrite.baud_address = c.baud_address;
        kept.keep_written(image, c.measurement, c.io);
        EXPECT_EQ(kept.differs(image), c.lost) << c.what;
    }

    // Parameters alone, with nothing else edited, are kept by any write.
    DeviceImage image = configured();
    KeptConfiguration kept;
    kept.keep(image);
    image.ParamBlock[param::range_end] += 10;
    kept.keep_written(image, false, false);
    EXPECT_FALSE(kept.differs(image));
}

}  // namespace
}  // namespace gnx
