/*
 * Divides the unit's register space into four blocks at fixed bases and gives each block its
 * zero-based offsets, run lengths and write-group bounds as compile-time constants. An index fits
 * the block arrays of the device image directly, as in CalibBlock[calib::calib_mode]; the base is
 * added only to get a register address, so index 191 becomes 3191. A value that spans several
 * registers is named by its first register alone, and its length is given by a comment or a count.
 * The same index number means different registers in different blocks, so an index must stay with
 * the block whose namespace it comes from.
 */
#pragma once
// Block indexes of the unit's registers by name. A register is always
// addressed through one of these constants, never by a bare number.
// Register address = block base + index.

namespace gnx {

// With a base of 0, index and address are the same number in this block, while in the other three
// they differ by the base.
inline constexpr int low_base = 0;
inline constexpr int ident_base = 1000;
inline constexpr int param_base = 2000;
inline constexpr int calib_base = 3000;

// IdentBlock (registers 1000..2000)
namespace ident {
inline constexpr int read_count = 125;          // 1000..1124 at identification
// Nine registers end at index 8, the type of input 3, so this short read takes in the family code,
// the firmware version and all three input types.
inline constexpr int write_check_count = 9;     // 1000..1008 before a write
inline constexpr int family_code = 0;           // 1000: 555 for a compatible unit
// Integer scale: 635 stands for 6.35, which is why firmware limits elsewhere are written as 630 or
// 633.
inline constexpr int firmware_version = 1;      // 1001: version x 100
inline constexpr int param_command = 3;         // 1003: 1 after the parameters
inline constexpr int calib_command = 4;         // 1004: 1 after the calibration
// Sensors 1 and 3 working without sensor 2 gives binary 101, that is 5.
inline constexpr int sensor_ok = 5;             // 1005: bits 0..2 sensor 1..3 working
// Input n is at this index + n - 1, so input 3 is at 8.
inline constexpr int sensor_fw_type = 6;        // 1006..1008: firmware type at input 1..3
inline constexpr int status_kind = 66;          // 1066..1068: status kind of input 1..3
// Continues directly after the first read (0..124): 125 + 34 - 1 = 158, the last extended index.
inline constexpr int ext_first = 125;           // 1125..1158 from firmware 6.33
inline constexpr int ext_count = 34;
}  // namespace ident

// LowBlock (registers 0..1000)
namespace low {
inline constexpr int speed_sensor_block = 600;  // 600..658
inline constexpr int speed_sensor_count = 59;
// Lies inside the 600..658 run, at offset 31 of a buffer that starts at 600, so an access to the
// whole run also covers the guard and command words.
inline constexpr int address_guard = 631;       // 631, 632 guard words; 633 address command
}  // namespace low

// ParamBlock (registers 2000..2086)
namespace param {
// One more than the last index, 86; it has to agree with the reserved tail, 70 + 17 = 87.
inline constexpr int count = 87;
// Two characters fit in one register, so 4 characters take indexes 0 and 1 and the next text
// starts at 2.
inline constexpr int unit_text = 0;                 // 2 registers, text 4
inline constexpr int tag_text = 2;                  // 5 registers, text 10
inline constexpr int volume_unit = 7;
inline constexpr int display_process_indicator = 8;
inline constexpr int display_totaliser = 9;
inline constexpr int display_sensor_info = 10;
inline constexpr int backlight_time = 11;
inline constexpr int display_contrast = 12;
inline constexpr int device_language = 13;
// The low two bits are the number of decimals for every value with the fix_dp encoding: with 2
// here, a stored 1234 reads as 12.34. Changing it rescales those values without touching their
// registers.
inline constexpr int decimal_point = 14;
inline constexpr int range_start = 15;
inline constexpr int range_end = 16;
inline constexpr int filter_time = 17;
inline constexpr int unit_text_long = 18;           // 3 registers, text 6
inline constexpr int velocity_unit = 21;
inline constexpr int low_flow_cutoff = 22;
// Value 1 (cleaning) or 2 (quantity) decides which of the dependent pulse fields accept input.
inline constexpr int pulse_function = 23;
inline constexpr int pulse_period = 24;
inline constexpr int pulse_length = 25;
inline constexpr int quenta_filter_buffer = 26;
inline constexpr int quenta_highpass = 27;
// Values 3 and 4 select the flow alarm fields, 5 and 6 the temperature ones, and any other value
// the level fields.
inline constexpr int alarm_type = 28;
inline constexpr int alarm_contact = 29;
inline constexpr int alarm_value = 30;
inline constexpr int alarm_hysteresis = 31;
inline constexpr int alarm_delay = 32;
inline constexpr int sensor_alarm = 33;
inline constexpr int init_screen = 34;
inline constexpr int alarm_measured_value = 35;
inline constexpr int output_min_limit = 36;
inline constexpr int output_max_limit = 37;
inline constexpr int output_alarm_mode = 38;
inline constexpr int output_alarm_value = 39;
inline constexpr int pulses_per_unit = 40;
inline constexpr int time_unit = 41;
inline constexpr int input1_function = 42;
inline constexpr int input2_function = 43;
inline constexpr int input1_direction = 44;
inline constexpr int input2_direction = 45;
inline constexpr int input1_filter = 46;
inline constexpr int input2_filter = 47;
inline constexpr int serial_settings = 48;
inline constexpr int device_address = 49;
inline constexpr int display_multiplier = 50;
inline constexpr int autocal_range = 51;
inline constexpr int autocal_integration = 52;
inline constexpr int autocal_filter = 53;
inline constexpr int autocal_factor = 54;
inline constexpr int autocal_min_load = 55;
inline constexpr int roping_ka = 56;
inline constexpr int roping_mode = 57;
inline constexpr int roping_intensity = 58;
inline constexpr int device_password = 59;
inline constexpr int output1_function = 60;
inline constexpr int output2_function = 61;
inline constexpr int output3_function = 62;
// One value over two registers, so the next one starts two indexes on, at 65, and the one after
// that at 67.
inline constexpr int output_velocity_4ma = 63;      // pair 63/64
inline constexpr int output_velocity_20ma = 65;     // pair 65/66
inline constexpr int temperature_unit = 67;
inline constexpr int output_temperature_4ma = 68;
inline constexpr int output_temperature_20ma = 69;
inline constexpr int reserved_tail = 70;            // 70..86, carried unchanged
}  // namespace param

// CalibBlock (registers 3000..3340)
namespace calib {
inline constexpr int count = 341;                   // CalibReadCount once identified
inline constexpr int brontis_ke = 0;
inline constexpr int brontis_kd = 1;
inline constexpr int calib_point_count = 2;
inline constexpr int calib_filter = 3;
inline constexpr int calib_factor = 4;
inline constexpr int sensors_in_use = 5;
// Sensor s starts at 6 + 20 x (s - 1), giving 6, 26 and 46, and the third slot ends at 65, just
// before the raw values. Indexes 11 and 16 below fall inside the slot of sensor 1, so writing all
// of that slot also overwrites the process correction and volume values.
inline constexpr int calib_value_s1 = 6;            // slots of 20 per sensor
inline constexpr int process_corr_temp = 11;
inline constexpr int calib_value_volume = 16;
inline constexpr int calib_value_s2 = 26;
inline constexpr int calib_value_s3 = 46;
// 20 pairs are 40 registers, hence the starts 66, 106 and 146 and the end at 185. The runs at 76
// and 86 are pairs 5 and 10 of sensor 1, matching value offsets 5 and 10 at indexes 11 and 16.
inline constexpr int calib_raw_s1 = 66;             // 20 pairs per sensor
inline constexpr int process_corr_offset = 76;
inline constexpr int calib_raw_volume = 86;
inline constexpr int calib_raw_s2 = 106;
inline constexpr int calib_raw_s3 = 146;
inline constexpr int sensor_factor = 186;           // 186..188
inline constexpr int current_in_cal_4ma = 189;
inline constexpr int current_in_cal_20ma = 190;
// Besides the calibration itself, this value picks the list of output functions on units where
// zelvo_from_635 holds.
inline constexpr int calib_mode = 191;
inline constexpr int sensor_type = 192;             // SensorType
inline constexpr int brontis_calib_method = 193;
inline constexpr int brontis_point_count = 194;
inline constexpr int lumio_factor = 195;
inline constexpr int reference_sensor = 196;
inline constexpr int reference_mode = 197;
inline constexpr int process_corr_count = 198;
inline constexpr int conveying_type = 199;
inline constexpr int fall_height = 200;
inline constexpr int q_threshold = 201;
inline constexpr int lumio_nq = 203;
inline constexpr int lumio_value = 208;
inline constexpr int lumio_qd = 213;
inline constexpr int lumio_qq = 218;
inline constexpr int lumio_qv = 223;
// Pairs double the stride: 5 pairs take 10 registers, so the runs start at 228, 238 and 248,
// whereas the runs before them are 5 apart.
inline constexpr int lumio_velocity = 228;          // 5 pairs
inline constexpr int lumio_raw_d = 238;             // 5 pairs
inline constexpr int lumio_raw_q = 248;             // 5 pairs
inline constexpr int lumio_nd = 258;
inline constexpr int lumio_nv = 263;
inline constexpr int lumio_ntotal = 268;
inline constexpr int unit_factor = 274;             // pair
inline constexpr int bulk_density_raw = 276;        // pair
inline constexpr int expert_velocity = 278;         // 5 pairs
inline constexpr int expert_density = 288;
inline constexpr int expert_velocity_raw = 293;     // 5 pairs
inline constexpr int expert_density_raw = 303;      // 5 pairs
inline constexpr int bulk_density = 313;            // pair
// Value 2 (velocity) switches entries with the by_current_correction rule to their alternative
// range.
inline constexpr int current_in_correction = 315;
inline constexpr int correction_input = 316;
inline constexpr int correction_factor = 321;
inline constexpr int correction_factor_error = 326;
inline constexpr int cross_section_area = 331;      // pair
inline constexpr int length_unit = 333;
inline constexpr int flow_direction = 334;
inline constexpr int output_cal_4ma = 335;          // 335..337
inline constexpr int output_cal_20ma = 338;         // 338..340

// Write groups.
inline constexpr int measurement_first = 0, measurement_last = 188;
// Bounds are inclusive, so a group's length is last - first + 1, here 144. The four groups cover
// the block with no gap or overlap: 189 + 2 + 144 + 6 = 341. Moving one bound means moving its
// neighbour too.
inline constexpr int measurement2_first = 191, measurement2_last = 334;
// The two current input calibration registers, which split the measurement data into two runs.
inline constexpr int io_first = 189, io_last = 190;
// Six registers, the 4 mA and 20 mA calibration of three outputs; the last index must stay at
// count - 1.
inline constexpr int io2_first = 335, io2_last = 340;
}  // namespace calib

}  // namespace gnx
