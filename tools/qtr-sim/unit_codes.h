#pragma once
// Fixed numbers of the simulated unit: the size of its register space, the
// request limits and the command codes its command registers accept.
#include <cstdint>

#include "unit/unit_commands.h"

namespace gnx::sim {

inline constexpr int register_count = 4000;   // registers 0..3999
inline constexpr int max_read_count = 125;    // function 3
inline constexpr int max_write_count = 123;   // function 16

inline constexpr int default_family_code = 555;
inline constexpr int default_firmware_version = 635;
inline constexpr int ident_ext_from_firmware = 633;  // 1125..1158 carry values from here on

// Set-address command of the speed sensor: one write of 631..633 whose first
// two words are these guard words and whose third is address x 256 + 10.
inline constexpr std::uint16_t address_guard_first = unit_command::address_guard_first;
inline constexpr std::uint16_t address_guard_second = unit_command::address_guard_second;
inline constexpr int address_command_tag = unit_command::address_command_tag;  // low byte of register 633
inline constexpr int max_sensor_address = 247;

// The configuration-write command: 1 in register 1003 after the parameter
// registers, in 1004 after the calibration registers. Other values written
// there (0x8000 after a reference command) are not configuration writes.
inline constexpr int config_write_command = 1;

// Written to register 1087, clears the total.
inline constexpr std::uint16_t total_reset_code = unit_command::total_reset_code;

// Reference commands (register 1084); any other code is refused.
inline constexpr int reference_no_flow = 2;
inline constexpr int reference_flow = 3;
inline constexpr int reference_empty = 4;
inline constexpr int reference_full = 5;
inline constexpr int reference_e2c_empty = 0x400;
inline constexpr int reference_e2c_full = 0x500;
inline constexpr int reference_manual_correction = 0x600;
// Written to register 1003 after a reference command to confirm it.
inline constexpr int reference_confirm = 0x8000;

// Capture run (register 1072) and its sampling.
inline constexpr int capture_stop = 0;
inline constexpr int capture_start = 1;
inline constexpr int capture_sample_ms = 100;

// Output-calibration mode (register 1035): 1 on, anything else off.
inline constexpr int output_cal_on = 1;
inline constexpr int output_cal_off = 0;

// The converters of the analog outputs: 12 bits over 0..24 mA.
inline constexpr int converter_max_raw = 4095;
inline constexpr double converter_full_scale_ma = 24.0;
// An output outside the mode: 4 mA at 0, 20 mA at the range end.
inline constexpr double output_low_ma = 4.0;
inline constexpr double output_high_ma = 20.0;
// The current input's converter: 1024 counts at 20 mA, as the editor's bars
// of its calibration show them (0..1024).
inline constexpr int current_input_counts_20ma = 1024;
inline constexpr double current_input_ma_20 = 20.0;
inline constexpr int current_input_max_counts = 1229;  // at 24 mA
// Noise of the current input's reading, in counts either way.
inline constexpr int current_input_noise_counts = 2;

// Modbus exception codes.
inline constexpr std::uint8_t exception_illegal_function = 0x01;
inline constexpr std::uint8_t exception_illegal_address = 0x02;
inline constexpr std::uint8_t exception_illegal_value = 0x03;
inline constexpr std::uint8_t exception_device_failure = 0x04;

}  // namespace gnx::sim
