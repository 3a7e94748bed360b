#pragma once
// What the simulated unit is: its family code, firmware version and the type
// of the sensor connected to it, and the registers that report them.
#include "register_space.h"
#include "unit_codes.h"

namespace gnx::sim {

struct UnitIdentity {
    int family_code = default_family_code;
    int firmware_version = default_firmware_version;  // version x 100
    int sensor_type = 0;  // the connected sensor; also the configured type of a fresh unit
};

inline constexpr int sensor_type_zelvo = 12;  // speed sensor whose averaged raw value is a velocity

// Sensor types whose unit holds one density/velocity sensor.
bool is_density_velocity_type(int sensor_type);
// Sensor types with the speed-sensor block 600..658.
bool is_speed_type(int sensor_type);

// A fresh unit: the built-in default configuration (with the sensor type
// configured) and the identification registers.
void fill_fresh_unit(RegisterSpace& regs, const UnitIdentity& identity);

// Writes the registers that report the identity: family code, firmware
// version, sensor state, firmware types, versions, serial numbers and
// revisions of the connected sensors. Done at start and after a state load,
// so these always follow the unit's options.
void stamp_identity(RegisterSpace& regs, const UnitIdentity& identity);

}  // namespace gnx::sim
