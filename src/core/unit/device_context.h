#pragma once
// What the device operations work with: the link to the unit, the register
// image, the person at the screen and the active message catalogue.
#include "model/device_image.h"
#include "serial/modbus_master.h"
#include "texts/messages.h"
#include "user_port.h"

namespace gnx {

struct DeviceContext {
    ModbusMaster& master;
    DeviceImage& image;
    UserPort& user;
    const Catalogue& texts;
};

}  // namespace gnx
