#pragma once
// Which pages, groups and fields the editor shows and enables for the unit's
// sensor type and firmware (the sensor-type decision table and its steps),
// and the button states that follow the port and the configuration. Works
// on the form state: cells the table leaves as they are keep what the form
// holds.
#include "form/form_state.h"
#include "model/device_image.h"

namespace gnx {

struct LayoutInputs {
    bool port_open = false;
    // The last service refresh read the speed sensor's block (types 3, 12).
    bool speed_block_read = false;
};

struct LayoutOutcome {
    // The local parity box went back to even (units before 6.32): the port
    // is to be set up again.
    bool parity_reset = false;
};

// May set the calibration mode of the types that know only one (type 7).
LayoutOutcome lay_out(FormState& form, DeviceImage& image, const LayoutInputs& inputs);

}  // namespace gnx
