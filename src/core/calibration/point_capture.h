#pragma once
// Capture of the raw value of a calibration point: which register pair the
// "<-" buttons fill, the capture command that makes the unit average the
// raw value of one sensor or of all sensors, the dialog's one-second poll,
// and the storing of the accepted value. The expert pages of the
// density/velocity sensor show the live density or velocity without a
// command.
#include <string>

#include "unit/device_context.h"

namespace gnx {

// The page of a "<-" button; its tag 0..4 selects point 1..5.
enum class CapturePage { sensor1, sensor2, sensor3, common, expert_density, expert_velocity };

struct CapturePoint {
    bool command = true;   // the unit is told to capture (sensor pages)
    int selector = 0;      // register 1071: 0..2 one sensor, -1 all sensors
    int sensor_mask = 1;   // bits of register 1005 that must all be set
    int var_cal_off = 85;  // IdentBlock pair shown and captured
    int calib_off = 66;    // CalibBlock pair that receives the point
};

inline constexpr int capture_tick_ms = 1000;

CapturePoint capture_point(CapturePage page, int tag, const DeviceImage& image);

// Register 1070's word: three times the calibration filter (register 3003),
// held to what one register carries.
int capture_setting_word(const DeviceImage& image);

// Puts the capture command into the image and writes 1070..1072 in one
// request (three attempts). On failure the link's message is followed by
// "Connection failure. Function aborted.".
bool start_capture(DeviceContext& ctx, const CapturePoint& point);

// One tick of the capture dialog.
struct CaptureTick {
    enum class Result { skipped, shown, lost };
    Result result = Result::skipped;
    std::string value;          // pnl_qmax
    bool sensor_error = false;  // lbl_sens_err shown
};

// Returns at once while poll_busy is set (a previous tick has not ended);
// otherwise reads 1005..1124 once when the dialog is visible. A failed read
// shows "Connection failure. On-Line representetion not possible." and
// ends the dialog (Result::lost).
CaptureTick capture_tick(DeviceContext& ctx, bool& poll_busy, bool visible, const CapturePoint& point,
                         char decimal_separator);

// "Speichern": the polled pair into the point, bit for bit; for the speed
// sensors (types 3 and 12) first scaled to feet-based units.
void store_capture(DeviceImage& image, const CapturePoint& point);

}  // namespace gnx
