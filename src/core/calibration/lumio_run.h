#pragma once
// The multi-point quality calibration of the density/velocity sensor: for one
// of five points the unit averages its raw density (D), flow rate (Q) and
// velocity (V) over a run, counts the samples and rates their quality. The
// run is started with a stop, a short pause and a start of the capture
// command (register 1072), polled every 500 ms, stored into the point's ten
// CalibBlock values and ended with a stop.
#include <functional>
#include <string>
#include <vector>

#include "unit/device_context.h"

namespace gnx {

inline constexpr int lumio_tick_ms = 500;
inline constexpr int lumio_pause_ms = 100;
inline constexpr int lumio_points = 5;

// Waits the given milliseconds (the real pause, or a test's).
using Pause = std::function<void(int ms)>;
void sleep_pause(int ms);

// Stop, pause, start, each write with three attempts. When the stop fails
// the start is never sent; when the start fails after its attempts, one
// more stop (one attempt, no message) makes sure no half-started run goes
// on. A failure shows the link's message, then "Connection failure.
// Function aborted.".
bool start_lumio_run(DeviceContext& ctx, const Pause& pause = sleep_pause);

// The final stop after the dialog, whatever its result: one attempt. A
// failure is reported, since the unit may go on averaging.
bool stop_lumio_run(DeviceContext& ctx);

struct PanelText {
    std::string control;
    std::string text;
};

struct LumioTick {
    enum class Result { skipped, shown, lost, sensor_error };
    Result result = Result::skipped;
    std::vector<PanelText> panels;
    bool save_enabled = false;  // at least one D sample
};

// The panels a new run empties before its first poll.
const std::vector<std::string>& lumio_cleared_panels();

// One tick: reads 1005..1125 once (1005..1124 below firmware 6.33, where
// 1125 does not exist). A failed read shows "Connection failure. On-Line
// representetion not possible.", a unit reporting 0 in 1005 "Sensor Error";
// both end the dialog without storing.
LumioTick lumio_tick(DeviceContext& ctx, bool& busy, bool visible, char decimal_separator);

// "Speichern": the ten values of the run as last polled into point p (0..4).
void store_lumio_point(DeviceImage& image, int p);

}  // namespace gnx
