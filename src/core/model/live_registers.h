#pragma once
// IdentBlock indexes of the live values the online windows show and the data
// logger copies (register = 1000 + index). Per-sensor runs are given by the
// index of sensor 1 and the distance between sensors; b = sensor number - 1.
// The identification words of the sensors are in status_registers.h.
#include "model/status_registers.h"

namespace gnx::live {

// Multi-sensor units.
inline constexpr int sensor_state = 5;          // 1005: bit b set while sensor b+1 works
inline constexpr int temperature = 15;          // 1015..1017: tenths of a degree
inline constexpr int raw_value = 21;            // float pairs 1021, 1023, 1025
inline constexpr int ac_state = 27;             // 1027: automatic-calibration state code
inline constexpr int raw_average = 28;          // float pair 1028/1029 (ZelvoP: raw velocity)
inline constexpr int calibrated_value = 30;     // 1030..1032: 2 decimals (speed sensors)
inline constexpr int measured_value = 33;       // 1033: decimals of param::decimal_point
inline constexpr int total = 49;                // pair 1049/1050, signed 32-bit
inline constexpr int filtered_raw = 51;         // float pairs 1051, 1053, 1055
inline constexpr int temperature_warning = 57;  // 1057: bit b
inline constexpr int process_indication = 61;   // 1061: bit b (density/velocity: whole register)
inline constexpr int status_code = 62;          // 1062..1065: sensors 1..4 (density/velocity: S, D, V, Q)
inline constexpr int status_kind = 66;          // 1066..1069: sensors 1..4 (density/velocity: S, D, V, Q)
inline constexpr int total_reset = 87;          // 1087: command register, takes the total-reset code
inline constexpr int ac_value = 89;             // 1089: decimals of param::decimal_point
inline constexpr int raw_average_zelvo = 90;    // float pair 1090/1091 (ZelvoP's averaged raw value)
inline constexpr int noise = 101;               // 1101, 1104, 1107
inline constexpr int noise_stride = 3;

// Current input and correction values at the start of every log record.
inline constexpr int current_input = 95;        // 1095: mA, 2 decimals
inline constexpr int output_correction = 96;    // 1096: 2 decimals
inline constexpr int input_correction = 125;    // 1125: 2 decimals, from firmware 6.33

// Fourth sensor (extended identification, from firmware 6.33).
inline constexpr int s4_state = status::s4_ok;  // 1147: 1 while it works
inline constexpr int s4_value = 148;            // 1148: 2 decimals
inline constexpr int s4_temperature = status::s4_temperature;  // 1149
inline constexpr int s4_process = 158;          // 1158: non-zero = process indication

// Density/velocity sensor.
inline constexpr int raw_density = 21;          // float pairs
inline constexpr int raw_flow = 23;
inline constexpr int raw_velocity = 25;
inline constexpr int quality = 74;              // 1074..1076: density, flow rate, velocity in %
inline constexpr int velocity_calibrated = 90;  // float pair 1090/1091, m/s
inline constexpr int density_calibrated = 92;   // float pair 1092/1093, g/l
inline constexpr int factor_ke = 97;            // 1097: unsigned, 3 decimals (from firmware 6.20)
inline constexpr int factor_kd = 98;            // 1098
inline constexpr int relative_density = 100;    // 1100: hundredths of a percent
inline constexpr int status_kind_r = 120;       // 1120, 1121: channels R and X (from firmware 6.20)
inline constexpr int status_kind_x = 121;
inline constexpr int status_code_r = 122;       // 1122, 1123
inline constexpr int status_code_x = 123;
inline constexpr int temperature_correction = 126;  // float pair 1126/1127 (from firmware 6.34)

// Diagnostic words the data logger copies, named after their log columns.
namespace logged {
inline constexpr int multi_ru = 100;            // S*_RU: float pairs 1100, 1102, 1104
inline constexpr int multi_q = 106;             // S*_Q: 1106..1108
inline constexpr int multi_cv = 109;            // S*_CV: 1109..1111
inline constexpr int multi_amp_a = 112;         // S*_E_S_Amp: 1112..1114 and 1115..1117
inline constexpr int multi_amp_b = 115;
inline constexpr int pelvar_a = 106;            // S*_A: float pairs 1106, 1108, 1110
inline constexpr int speed_vc = 100;            // S*_VC: 1100, 1106, 1112 (2 decimals)
inline constexpr int speed_q = 101;             // S*_Q: 1101, 1107, 1113
inline constexpr int speed_amp = 102;           // S*_A_B_Amp: four words from 1102, 1108, 1114
inline constexpr int speed_stride = 6;
inline constexpr int quenta_e = 109;            // S*_E_S_Amp: 1109..1111
inline constexpr int quenta_temperature = 99;   // 1099: 1 decimal
inline constexpr int density_vc = 105;          // S1_VC: 1105 (2 decimals)
inline constexpr int density_noise = 101;       // part of S1_EQ_ED_N
inline constexpr int density_amp = 102;         // S1_A_B_Amp: 1102..1104, then 1116..1119
inline constexpr int density_amp_tail = 116;
}  // namespace logged

}  // namespace gnx::live
