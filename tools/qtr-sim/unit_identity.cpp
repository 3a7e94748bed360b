#include "unit_identity.h"

#include "model/default_config.h"
#include "model/device_image.h"
#include "unit_registers.h"

namespace gnx::sim {
namespace {

constexpr int sensor_inputs = 3;
constexpr int sensor_version_x100 = 312;
constexpr std::uint32_t first_serial_number = 240101;
constexpr float fresh_e2c_reference = 0.95f;
// Packs two characters into one register, the first in the high byte: 'A' and '1' give 0x4131. The
// casts to unsigned char keep a negative char from spreading its sign bits.
constexpr std::uint16_t revision_chars(char a, char b)
{
    return static_cast<std::uint16_t>((static_cast<unsigned char>(a) << 8) | static_cast<unsigned char>(b));
}
constexpr std::uint16_t sensor_revisions[sensor_inputs] = {revision_chars('A', '1'), revision_chars('A', '2'),
                                                           revision_chars('B', '1')};

}  // namespace

bool is_density_velocity_type(int sensor_type) { return sensor_type == 5 || sensor_type == 6; }
bool is_speed_type(int sensor_type) { return sensor_type == 3 || sensor_type == 12; }

void fill_fresh_unit(RegisterSpace& regs, const UnitIdentity& identity)
{
    regs = RegisterSpace{};
    DeviceImage image;
    fill_default_configuration(image);
    for (int i = 0; i < param::count; ++i) regs.set_signed(reg::param_first + i, image.ParamBlock[i]);
    for (int i = 0; i < calib::count; ++i) regs.set_signed(reg::calib_first + i, image.CalibBlock[i]);
    // Comes after the two blocks, so the chosen sensor type stands whatever the defaults hold.
    regs.set_signed(reg::sensor_type, identity.sensor_type);
    regs.set(reg::speed_address, 1);
    if (is_density_velocity_type(identity.sensor_type)) regs.set_float(reg::e2c_reference, fresh_e2c_reference);
    stamp_identity(regs, identity);
}

void stamp_identity(RegisterSpace& regs, const UnitIdentity& identity)
{
    regs.set_signed(reg::family_code, identity.family_code);
    regs.set_signed(reg::firmware_version, identity.firmware_version);
    // All connected sensors work; the density/velocity sensor reports one.
    regs.set(reg::sensor_ok, is_density_velocity_type(identity.sensor_type) ? 0x0001 : 0x0007);
    const int fw_type = sensor_firmware_type(identity.sensor_type);
    for (int n = 0; n < sensor_inputs; ++n) {
        // A negative firmware type is reported as 0.
        regs.set_signed(reg::sensor_fw_type + n, fw_type < 0 ? 0 : fw_type);
        regs.set(reg::system_status + n, 0);
        regs.set(reg::status_m + n, 0);
        regs.set(reg::sensor_version + n, sensor_version_x100);
        // A serial number takes two registers, hence the step of 2; the three inputs get 240101,
        // 240102 and 240103.
        regs.set_u32(reg::serial_number + 2 * n, first_serial_number + static_cast<std::uint32_t>(n));
        regs.set(reg::sensor_revision + n, sensor_revisions[n]);
    }
}

}  // namespace gnx::sim
