#pragma once
// The service tab's operations on the unit: the refresh of the
// identification and of the speed sensor's block, and the speed sensor's
// set-address command.
#include "unit/device_context.h"

namespace gnx {

enum class ServiceRefresh {
    failed,                 // the identification did not come; the message has been shown
    done,                   // no speed sensor block for this unit
    speed_block_missing,    // the unit did not give the speed sensor's block: hide its page
    speed_block_read,       // LowBlock 600..658 holds the speed sensor's block
};

// Reads 1000..1124, from firmware 6.33 also 1125..1158 (each with retries and
// a message), and for sensor types 3 and 12 the speed sensor's block 600..658
// (one attempt, no message).
ServiceRefresh service_refresh(DeviceContext& ctx);

// The speed sensor's values as the "Sensor 4" group shows them from its block.
struct SpeedSensorStatus {
    bool ok = false;             // no error bit of 0x07E2 in 607, none of 0x1D in 608's low byte
    int fw_type = 0;             // 600
    int fw_version = 0;          // 605, version x 100
    int system_word = 0;         // 607
    std::int32_t serial = 0;     // 602/603, signed
    int revision = 0;            // 604, two characters
};
SpeedSensorStatus speed_sensor_status(const DeviceImage& image);

// Whether "Set addres to n" (n = 1..3) may be used: input n reports the
// status kind "DISC" (register 1065 + n is 1) and is in use (bit n-1 of 3005).
bool address_button_enabled(const DeviceImage& image, int n);

// Writes 631..633 in one request: the two guard words, then address x 256 +
// 10 (three attempts, the link's message on failure). True on success.
bool set_sensor_address(DeviceContext& ctx, int address);

}  // namespace gnx
