#pragma once
// Where the unit reports the state of its sensors: IdentBlock indexes of the
// three sensor inputs (n = 1..3), of the density/velocity sensor's auxiliary
// sensors and of a fourth sensor (from firmware 6.33).

namespace gnx::status {

// Sensor input n: index = base + n (pairs: base + 2n).
inline constexpr int sensors_ok = 5;        // 1005: bit n-1 set when sensor n works
inline constexpr int fw_type = 5;           // 1006..1008
inline constexpr int system_word = 8;       // 1009..1011: status bits
inline constexpr int status_m = 11;         // 1012..1014
inline constexpr int temperature = 14;      // 1015..1017, tenths of a degree
inline constexpr int fw_version = 17;       // 1018..1020, version x 100
inline constexpr int serial_number = 40;    // pairs 1042/1043 .. 1046/1047
inline constexpr int revision = 57;         // 1058..1060, two characters
inline constexpr int hw_type = 97;          // 1100, 1103, 1106 (base + 3n)
inline constexpr int max_temperature = 99;  // 1102, 1105, 1108 (base + 3n)

// Density/velocity sensor and its auxiliary sensors E2C and E3C.
inline constexpr int e2c_value = 106;       // float pair 1106/1107
inline constexpr int e2c_status_d = 108;
inline constexpr int e2c_quality = 109;
inline constexpr int e2c_noise = 110;
inline constexpr int e2c_reference = 111;   // float pair 1111/1112
inline constexpr int e3c_system = 113;
inline constexpr int e3c_ke = 114;
inline constexpr int e3c_kd = 115;
inline constexpr int e2c_state = 120;       // 0 or 4: working
inline constexpr int e3c_state = 121;
inline constexpr int e3c_status = 123;

// Fourth sensor from the extended identification (firmware 6.33 on).
inline constexpr int s4_ok = 147;           // 1 when working
inline constexpr int s4_temperature = 149;
inline constexpr int s4_system_word = 150;
inline constexpr int s4_fw_type = 152;
inline constexpr int s4_fw_version = 153;
inline constexpr int s4_revision = 154;
inline constexpr int s4_serial_number = 155;  // pair 1155/1156

// The status bits shown as check boxes, by mask.
inline constexpr int shown_bits[] = {0x0002, 0x0020, 0x0040, 0x0080, 0x0100, 0x0200, 0x0400};

}  // namespace gnx::status
