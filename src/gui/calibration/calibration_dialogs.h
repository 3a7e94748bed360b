#pragma once
// The three calibration dialogs, created once at start as the program's
// other windows are: analog output trim, calibration point capture and the
// multi-point quality calibration.
#include "calibration/calib_full.h"
#include "calibration/calib_lumio.h"
#include "calibration/calib_out.h"
