#pragma once
// What the online windows ask of the unit: which window a sensor type gets,
// the reading of the configuration before a window opens, one poll per timer
// tick and the total reset.
//
// A poll reads with single attempts and shows no message: a unit that does
// not answer is shown as "No Connection!" in the window and polled again at
// the next tick. The total reset is a command and reports a failure like
// every other command (three attempts, then the link's message).
#include <optional>

#include "unit/device_context.h"

namespace gnx {

// TQTR_Online3 for the multi-sensor types, TBrontis_Online for the
// density/velocity sensor (types 5 and 6).
enum class OnlineWindow { multi_sensor, density_velocity };

OnlineWindow online_window_for(int sensor_type);

inline constexpr int online_tick_ms = 950;
// From this firmware the density/velocity poll also reads the temperature
// correction value 1126/1127.
inline constexpr int firmware_temperature_correction = 634;

// The Online button: reads the whole configuration (identification,
// parameters, calibration; the read's own messages on failure) and names the
// window to open for the sensor type just read. Empty when the read failed.
// The caller shows the wait cursor around it and refreshes the editor.
std::optional<OnlineWindow> read_for_online(DeviceContext& ctx);

// Multi-sensor window: 1000..1124, from firmware 6.33 (as just read)
// 1125..1158, then 3005 (fitted sensors). Stops at the first failure; true
// when every read answered.
bool poll_unit(DeviceContext& ctx);
// Density/velocity window: 1000..1124, from firmware 6.34 1126..1127.
bool poll_brontis_unit(DeviceContext& ctx);
// The poll of the given window.
bool poll_online(DeviceContext& ctx, OnlineWindow window);

// Writes the unit's total-reset code to register 1087 (kept in the image as
// well). False after the link's message when the unit did not take it.
bool reset_total(DeviceContext& ctx);

}  // namespace gnx
