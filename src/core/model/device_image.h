#pragma once
// The program's copy of one unit's Modbus registers: four blocks of 1001
// signed 32-bit cells, the calibration shadow, and the few values kept beside
// them. 32-bit values and floats occupy two registers, low word first.
#include <array>
#include <cstdint>
#include <string>

#include "model/register_names.h"
#include "serial/register_word.h"

namespace gnx {

// Which block a pair lives in, for pair_float and float_text.
enum class Block : int { ident = 0, param = 1, calib = 2 };

// What a write covers besides the parameters (the three overwrite boxes).
struct OverwriteOptions {
    bool baud_address = false;        // chk_ovr_baud
    bool measurement_calib = false;   // chk_ovr_calib
    bool io_calib = false;            // chk_ovr_iocal
};

inline constexpr int block_cells = 1001;
inline constexpr int shadow_cells = 342;
inline constexpr int compatible_family_code = 555;

using RegisterBlock = std::array<std::int32_t, block_cells>;

struct DeviceImage {
    RegisterBlock LowBlock{};      // registers 0..1000
    RegisterBlock IdentBlock{};    // registers 1000..2000
    RegisterBlock ParamBlock{};    // registers 2000..3000
    RegisterBlock CalibBlock{};    // registers 3000..4000
    std::array<std::int32_t, shadow_cells> CalibShadow{};

    int CalibReadCount = 0;
    bool ConfigPresent = false;
    OverwriteOptions overwrite;

    int sensor_type() const { return CalibBlock[calib::sensor_type]; }
    void set_sensor_type(int code) { CalibBlock[calib::sensor_type] = code; }
    int firmware_version() const { return IdentBlock[ident::firmware_version]; }
    void set_firmware_version(int version) { IdentBlock[ident::firmware_version] = version; }

    // Pairs (i = block index of the low word).
    std::int32_t param_pair32(int i) const { return pair32(ParamBlock, i); }
    std::int32_t calib_pair32(int i) const { return pair32(CalibBlock, i); }
    std::int32_t ident_pair32(int i) const { return pair32(IdentBlock, i); }
    std::int32_t low_pair32(int i) const { return pair32(LowBlock, i); }
    void set_param_pair32(int i, std::int32_t v) { set_pair32(ParamBlock, i, v); }
    void set_calib_pair32(int i, std::int32_t v) { set_pair32(CalibBlock, i, v); }
    void set_ident_pair32(int i, std::int32_t v) { set_pair32(IdentBlock, i, v); }
    float pair_float(int i, Block block) const;
    void set_calib_float(int i, float f);

    // Sensor type and firmware predicates.
    bool delmar_from_634() const;
    bool multi_from_633() const;
    bool multi_from_633_mode2() const;
    bool is_quenta3(bool require_630) const;
    bool zelvo_from_635() const;
    bool zelvo_from_635_mode2() const;
    bool feet_scaling() const;

    // Shadow and change detection. check_calib_changed ticks the
    // measurement-calibration overwrite when a compared cell changed and
    // takes a new shadow; it returns whether it did.
    void take_calib_shadow();
    bool check_calib_changed();

    // Free-fall velocity in mm/s for the fall height (register 3200).
    int fall_velocity() const;

    static std::int32_t pair32(const RegisterBlock& block, int i);
    static void set_pair32(RegisterBlock& block, int i, std::int32_t v);
};

// Foot factor scaling; rounds to nearest, halves to even.
std::int32_t scale_mul_ft(std::int32_t v);
std::int32_t scale_div_ft(std::int32_t v);
std::int32_t scale_mul_ft2(std::int32_t v);
std::int32_t scale_div_ft2(std::int32_t v);
inline constexpr double foot_factor = 3.28084;

// Sensor type table: the name for the window title and printouts (empty where
// the code has none at that firmware), and the firmware type the unit must
// report for the connected sensor.
std::string sensor_type_name(int code, int firmware_version);
int sensor_firmware_type(int code);  // -1 for codes outside 0..12
// The sensor input (1..3) whose firmware type is checked before a write.
int sensor_check_input(int code, std::int32_t sensors_in_use);

}  // namespace gnx
