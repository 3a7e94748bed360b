#pragma once
// Registers the calibration procedures command and read, by block index
// (register = block base + index). The calibration point tables themselves
// are named in model/register_names.h.
#include "model/register_names.h"

namespace gnx::calreg {

// IdentBlock: the capture command and its result.
inline constexpr int capture_setting = 70;    // 1070: 3 x the calibration filter (register 3003)
inline constexpr int capture_sensor = 71;     // 1071: 0..2 one sensor, -1 (0xFFFF) all sensors
inline constexpr int capture_run = 72;        // 1072: 1 start, 0 stop
inline constexpr int captured_raw = 85;       // float pair 1085/1086
inline constexpr int capture_command_count = 3;
inline constexpr int capture_all_sensors = -1;
inline constexpr int capture_start = 1;
inline constexpr int capture_stop = 0;

// IdentBlock: the multi-point run of the density/velocity sensor.
inline constexpr int sensor_state = 5;        // 1005: 0 = sensor error
inline constexpr int raw_d = 21;              // float pairs 1021, 1023, 1025: current D, Q, V
inline constexpr int raw_q = 23;
inline constexpr int raw_v = 25;
inline constexpr int average_d = 51;          // float pairs 1051, 1053, 1055: run averages
inline constexpr int average_q = 53;
inline constexpr int average_v = 55;
inline constexpr int quality_d = 74;          // 1074..1076: current quality in %
inline constexpr int average_quality_d = 77;  // 1077..1079: average quality in %
inline constexpr int samples_d = 80;          // 1080..1082: samples in the averages
inline constexpr int samples_total = 83;      // 1083

// IdentBlock: output-calibration mode and the live outputs.
inline constexpr int output_cal_mode = 35;    // 1035: 1 on, 0 off
inline constexpr int output_live[3] = {36, 37, 73};  // 1036, 1037, 1073
inline constexpr int output_mode_on = 1;
inline constexpr int output_mode_off = 0;

// IdentBlock: reference commands, current input, raw density.
inline constexpr int reference_command = 84;  // 1084
inline constexpr int param_command = ident::param_command;  // 1003
inline constexpr int reference_confirm = 0x8000;
inline constexpr int current_input_raw = 88;  // 1088
inline constexpr int raw_density = 137;       // pair 1137/1138

// LowBlock: raw value of the full state after the reference command "Full".
inline constexpr int full_raw = 18;           // float pair 18/19
inline constexpr int reference_full = 5;

// Trims are raw converter settings of the slider's range.
inline constexpr int trim_min = 1;
inline constexpr int trim_max = 4095;

}  // namespace gnx::calreg
