#include "model/device_image.h"

#include <bit>
#include <cmath>
#include <limits>

namespace gnx {
namespace {

// The comparisons of the type code with 0..2 are unsigned: negative codes are none of them.
bool is_multi_sensor(int t) { return static_cast<unsigned>(t) <= 2u; }

// Default rounding: to nearest, ties to even. Results beyond 32 bits stop at
// the limits and a value that is no number gives 0, so a scaled cell never overflows.
std::int32_t round_even(double v)
{
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

}  // namespace

std::int32_t DeviceImage::pair32(const RegisterBlock& block, int i)
{
    const auto high = static_cast<std::uint32_t>(block[i + 1]) << 16;
    const auto low = static_cast<std::uint32_t>(block[i]) & 0xFFFFu;
    return static_cast<std::int32_t>(high | low);
}

void DeviceImage::set_pair32(RegisterBlock& block, int i, std::int32_t v)
{
    block[i] = sign_extend16(v);
    block[i + 1] = v >> 16;  // arithmetic shift keeps the sign
}

float DeviceImage::pair_float(int i, Block block) const
{
    const RegisterBlock& cells = block == Block::param ? ParamBlock : block == Block::calib ? CalibBlock : IdentBlock;
    return std::bit_cast<float>(static_cast<std::uint32_t>(pair32(cells, i)));
}

void DeviceImage::set_calib_float(int i, float f)
{
    set_calib_pair32(i, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(f)));
}

bool DeviceImage::delmar_from_634() const { return sensor_type() == 6 && firmware_version() >= 634; }

bool DeviceImage::multi_from_633() const { return firmware_version() >= 633 && is_multi_sensor(sensor_type()); }

bool DeviceImage::multi_from_633_mode2() const
{
    return multi_from_633() && CalibBlock[calib::current_in_correction] == 2;
}

bool DeviceImage::is_quenta3(bool require_630) const
{
    const int f = firmware_version();
    if (require_630 && f < 630) return false;
    return f >= 633 ? sensor_type() == 11 : sensor_type() == 8;
}

bool DeviceImage::zelvo_from_635() const { return sensor_type() == 12 && firmware_version() >= 635; }

bool DeviceImage::zelvo_from_635_mode2() const { return zelvo_from_635() && CalibBlock[calib::calib_mode] == 2; }

bool DeviceImage::feet_scaling() const
{
    return (sensor_type() == 3 || sensor_type() == 12) && CalibBlock[calib::length_unit] == 0;
}

void DeviceImage::take_calib_shadow()
{
    for (int i = 0; i < shadow_cells; ++i) CalibShadow[i] = CalibBlock[i];
}

bool DeviceImage::check_calib_changed()
{
    bool changed = false;
    for (int i = calib::measurement_first; i <= calib::measurement_last; ++i) changed |= CalibBlock[i] != CalibShadow[i];
    for (int i = calib::measurement2_first; i <= calib::measurement2_last; ++i) changed |= CalibBlock[i] != CalibShadow[i];
    if (changed) {
        overwrite.measurement_calib = true;
        take_calib_shadow();
    }
    return changed;
}

int DeviceImage::fall_velocity() const
{
    // A negative height (a register read as 0x8000..0xFFFF) has no fall velocity.
    if (CalibBlock[calib::fall_height] <= 0) return 0;
    // Every intermediate in single precision, as the unit computes it.
    const float h = static_cast<float>(CalibBlock[calib::fall_height]);
    const float g2h = 9.81f * h * 2.0f / 1000.0f;
    const float v = std::sqrt(g2h) * 1000.0f;
    return round_even(v);
}

std::int32_t scale_mul_ft(std::int32_t v) { return round_even(v * foot_factor); }
std::int32_t scale_div_ft(std::int32_t v) { return round_even(v / foot_factor); }
std::int32_t scale_mul_ft2(std::int32_t v) { return round_even(v * foot_factor * foot_factor); }
std::int32_t scale_div_ft2(std::int32_t v) { return round_even(v / (foot_factor * foot_factor)); }

std::string sensor_type_name(int code, int firmware_version)
{
    const bool new_quenta = firmware_version >= 633;
    switch (code) {
    case 0: return "Granex";
    case 1: return "Pelvar";
    case 2: return "Corvin";
    case 3: return "Ravlo";
    case 4: return "Huxel";
    case 5: return "Brontis";
    case 6: return "Delmar";
    case 7: return "Skarvik";
    case 8: return new_quenta ? "QuentaHX" : "Quenta3";
    case 9: return new_quenta ? "QuentaHX2" : "QuentaHX";
    case 10: return "Quenta2";
    case 11: return new_quenta ? "Quenta3" : "";
    case 12: return "ZelvoP";
    default: return "";
    }
}

int sensor_firmware_type(int code)
{
    static constexpr int types[13] = {50, 31, 31, 40, 50, 60, 60, 50, 18, 18, 18, 18, 40};
    return code >= 0 && code <= 12 ? types[code] : -1;
}

int sensor_check_input(int code, std::int32_t sensors_in_use)
{
    const bool first_enabled = is_multi_sensor(code) || (code >= 8 && code <= 11);
    if (!first_enabled) return 1;
    if (sensors_in_use & 1) return 1;
    if (sensors_in_use & 2) return 2;
    return 3;
}

}  // namespace gnx
