#pragma once
// Addresses of the registers the simulated unit gives a meaning to. Runs of
// registers (one per sensor) are named by their first address.
#include "model/register_names.h"

namespace gnx::sim::reg {

// LowBlock
inline constexpr int empty_raw = 16;                 // float pair: raw value of the empty state
inline constexpr int full_raw = 18;                  // float pair: raw bulk density of the full state
inline constexpr int no_flow_raw = 20;               // float pair: raw flow rate at the reference "No Flow"
inline constexpr int flow_raw = 22;                  // float pair: raw flow rate at the reference "Flow"
inline constexpr int manual_correction_raw = 24;     // float pair: raw bulk density at "Manual Corr."
inline constexpr int output_current = 40;            // 40..42: current of output 1..3, hundredths of a mA
inline constexpr int speed_block = low::speed_sensor_block;  // 600..658, speed sensor types
inline constexpr int speed_fw_type = 600;
inline constexpr int speed_address = 601;
inline constexpr int speed_serial = 602;             // pair
inline constexpr int speed_revision = 604;
inline constexpr int speed_version = 605;
inline constexpr int speed_status = 607;
inline constexpr int speed_status_low = 608;
inline constexpr int speed_velocity = 609;           // 2 decimals
inline constexpr int speed_temperature = 610;        // tenths of a degree
inline constexpr int address_guard = low::address_guard;  // 631, 632
inline constexpr int address_command = 633;

// IdentBlock
inline constexpr int family_code = ident_base + ident::family_code;            // 1000
inline constexpr int firmware_version = ident_base + ident::firmware_version;  // 1001
inline constexpr int param_command = ident_base + ident::param_command;        // 1003
inline constexpr int calib_command = ident_base + ident::calib_command;        // 1004
inline constexpr int sensor_ok = ident_base + ident::sensor_ok;                // 1005
inline constexpr int sensor_fw_type = ident_base + ident::sensor_fw_type;      // 1006..1008
inline constexpr int system_status = 1009;           // 1009..1011
inline constexpr int status_m = 1012;                // 1012..1014
inline constexpr int temperature = 1015;             // 1015..1017, tenths of a degree
inline constexpr int sensor_version = 1018;          // 1018..1020, version x 100
inline constexpr int raw_value = 1021;               // 3 float pairs
inline constexpr int ac_state = 1027;
inline constexpr int raw_average = 1028;             // float pair
inline constexpr int calibrated_value = 1030;        // 1030..1032, 2 decimals
inline constexpr int measured_value = 1033;
inline constexpr int output_cal_mode = 1035;         // 1 on, 0 off
inline constexpr int output_raw_1 = 1036;            // raw converter setting of output 1 in the mode
inline constexpr int output_raw_2 = 1037;
inline constexpr int serial_number = 1042;           // 3 pairs
inline constexpr int total = 1049;                   // signed 32-bit pair
inline constexpr int filtered_raw = 1051;            // 3 float pairs; density/velocity sensor: run averages of a capture
inline constexpr int temperature_warning = 1057;
inline constexpr int sensor_revision = 1058;         // 1058..1060, two characters
inline constexpr int process_indication = 1061;
inline constexpr int status_code = 1062;             // 1062..1065
inline constexpr int status_kind = ident_base + ident::status_kind;  // 1066..1069
inline constexpr int capture_setting = 1070;
inline constexpr int capture_sensor = 1071;
inline constexpr int capture_run = 1072;
inline constexpr int output_raw_3 = 1073;            // raw converter setting of output 3 in the mode
inline constexpr int output_count = 3;
inline constexpr int output_raw[output_count] = {output_raw_1, output_raw_2, output_raw_3};
inline constexpr int quality = 1074;                 // 1074..1076, percent
inline constexpr int quality_average = 1077;         // 1077..1079
inline constexpr int sample_count = 1080;            // 1080..1082
inline constexpr int sample_total = 1083;
inline constexpr int reference_command = 1084;
inline constexpr int captured_raw = 1085;            // float pair
inline constexpr int total_reset = 1087;
inline constexpr int current_input = 1088;           // raw reading of the current input, 0..4095
inline constexpr int ac_value = 1089;
inline constexpr int velocity_calibrated = 1090;     // float pair, m/s
inline constexpr int density_calibrated = 1092;      // float pair, g/l
inline constexpr int factor_ke = 1097;               // 3 decimals
inline constexpr int factor_kd = 1098;
inline constexpr int relative_density = 1100;        // density/velocity sensor: hundredths of a percent
inline constexpr int sensor_triplet = 1100;          // multi-sensor: head type, noise, max. temperature per sensor
inline constexpr int e2c_value = 1106;               // float pair
inline constexpr int e2c_status_d = 1108;
inline constexpr int e2c_quality = 1109;
inline constexpr int e2c_noise = 1110;
inline constexpr int e2c_reference = 1111;           // float pair
inline constexpr int e3c_system = 1113;
inline constexpr int e3c_ke = 1114;
inline constexpr int e3c_kd = 1115;
inline constexpr int channel_kind_r = 1120;
inline constexpr int channel_kind_x = 1121;
inline constexpr int channel_code_r = 1122;
inline constexpr int channel_code_x = 1123;

// IdentExtBlock
inline constexpr int ident_ext = ident_base + ident::ext_first;  // 1125
inline constexpr int ident_ext_count = ident::ext_count;
inline constexpr int temperature_correction = 1126;  // float pair
inline constexpr int raw_density = 1137;            // float pair
inline constexpr int s4_state = 1147;
inline constexpr int s4_value = 1148;               // 2 decimals
inline constexpr int s4_temperature = 1149;
inline constexpr int s4_status = 1150;
inline constexpr int s4_fw_type = 1152;
inline constexpr int s4_version = 1153;
inline constexpr int s4_revision = 1154;
inline constexpr int s4_serial = 1155;              // pair
inline constexpr int s4_process = 1158;

// Configuration
inline constexpr int param_first = param_base;
inline constexpr int calib_first = calib_base;
inline constexpr int decimal_point = param_base + param::decimal_point;     // 2014
inline constexpr int range_end = param_base + param::range_end;             // 2016
inline constexpr int sensors_in_use = calib_base + calib::sensors_in_use;   // 3005
inline constexpr int sensor_type = calib_base + calib::sensor_type;         // 3192

}  // namespace gnx::sim::reg
