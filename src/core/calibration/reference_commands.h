#pragma once
// The small procedures of the main window that need no dialog: the reference
// commands of the density/velocity sensor, the calibration of the current
// input at 4 mA and 20 mA, the live raw density as density point 1 at 100 %,
// and the reset of the automatic-calibration factor. What they put into the
// image reaches the unit with the next write of the configuration; the
// reference commands act in the unit at once.
#include <string_view>

#include "unit/device_context.h"

namespace gnx {

// The reference command a button sends (register 1084); 0 for none.
int reference_code(std::string_view button);

enum class ReferenceResult { nothing, declined, failed, sent };

// Asks "Sensor adjust?", writes the code to 1084, for "Full" (5) takes the
// raw value of the full state (18/19) into CalibBlock 276/277, then writes
// the confirmation 0x8000 to 1003 and only then says "Request send!". Ends
// with the calibration-change check. The wait cursor is off on every exit.
ReferenceResult send_reference_command(DeviceContext& ctx, int code);

// Identifies the unit for reading, takes the current input's raw reading
// (1088) as the 4 mA (tag 0) or 20 mA (tag 1) calibration and marks the
// input/output calibration for the next write. False when nothing changed.
bool calibrate_current_input(DeviceContext& ctx, int tag);

// "100%": the live raw density (1137/1138) becomes density point 1 of the
// expert page, bit for bit, with its reference at 100.00 %.
bool capture_density_100(DeviceContext& ctx);

// "Reset": the automatic-calibration factor back to 1.00.
void reset_autocal_factor(DeviceImage& image);

}  // namespace gnx
