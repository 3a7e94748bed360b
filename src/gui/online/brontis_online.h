#pragma once
// TBrontis_Online: live values of the density/velocity sensor (sensor types
// 5 and 6): measured value, total with its reset, raw density, flow rate and
// velocity with their qualities, the calibrated density and velocity,
// temperature, noise, relative density, the status codes of the sensor's
// channels, the factors, and the trend of measured value, density and
// velocity.
#include "online/online_window_base.h"

namespace gnx::gui {

class BrontisOnline : public OnlineWindowBase {
    Q_OBJECT
public:
    BrontisOnline(Session& session, DataLogger& logger, QWidget* parent = nullptr);
};

}  // namespace gnx::gui
