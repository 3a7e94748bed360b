/*
 * Reads identification and speed sensor registers into the shared DeviceImage, takes display
 * values out of it and sends the set-address command. service_refresh has to come first:
 * speed_sensor_status and address_button_enabled look only at the image and do not ask the unit.
 * The button test also needs CalibBlock, which no function here fills.
 */
#include "unit/service_operations.h"

#include "unit/configuration_transfer.h"
#include "unit/unit_commands.h"

namespace gnx {
namespace {

constexpr int speed_fw_type = 0;        // indexes in the speed sensor's block
constexpr int speed_serial = 2;         // pair
constexpr int speed_revision = 4;
constexpr int speed_fw_version = 5;
constexpr int speed_status = 7;
constexpr int speed_status_low = 8;
constexpr int speed_error_bits = 0x07E2;
constexpr int speed_low_error_bits = 0x1D;
constexpr int status_kind_disconnected = 1;

bool is_speed_type(int type) { return type == 3 || type == 12; }

}  // namespace

ServiceRefresh service_refresh(DeviceContext& ctx)
{
    DeviceImage& image = ctx.image;
    if (!ctx.master.read_registers_retry(ident_base, ident::read_count, image.IdentBlock.data()))
        return ServiceRefresh::failed;
    // The version comes from the image, so this test has to follow the read above.
    if (image.firmware_version() < firmware_ident_ext) return ServiceRefresh::done;
    if (!ctx.master.read_registers_retry(ident_base + ident::ext_first, ident::ext_count,
                                         image.IdentBlock.data() + ident::ext_first))
        return ServiceRefresh::failed;
    if (!is_speed_type(image.sensor_type())) return ServiceRefresh::done;
    const LinkResult r = ctx.master.read_registers(low_base + low::speed_sensor_block, low::speed_sensor_count,
                                                   image.LowBlock.data() + low::speed_sensor_block);
    return r == LinkResult::link_ok ? ServiceRefresh::speed_block_read : ServiceRefresh::speed_block_missing;
}

SpeedSensorStatus speed_sensor_status(const DeviceImage& image)
{
    const auto at = [&](int i) { return image.LowBlock[low::speed_sensor_block + i]; };
    SpeedSensorStatus s;
    // Bits outside the two masks do not count as errors: 0x0004 in the first word passes, 0x0020
    // does not.
    s.ok = (at(speed_status) & speed_error_bits) == 0 && (at(speed_status_low) & speed_low_error_bits) == 0;
    s.fw_type = at(speed_fw_type);
    s.fw_version = at(speed_fw_version);
    s.system_word = at(speed_status);
    s.serial = image.low_pair32(low::speed_sensor_block + speed_serial);
    s.revision = at(speed_revision);
    return s;
}

bool address_button_enabled(const DeviceImage& image, int n)
{
    // Inputs count from 1 and bits from 0, so input 3 tests mask 4.
    return image.IdentBlock[ident::status_kind + n - 1] == status_kind_disconnected &&
           (image.CalibBlock[calib::sensors_in_use] & (1 << (n - 1))) != 0;
}

bool set_sensor_address(DeviceContext& ctx, int address)
{
    // The words are put into the image and sent from there, so they stay in LowBlock whether or
    // not the write succeeds.
    std::int32_t* words = ctx.image.LowBlock.data() + low::address_guard;
    words[0] = unit_command::address_guard_first;
    words[1] = unit_command::address_guard_second;
    // Address 5 gives 5 * 256 + 10 = 1290.
    words[2] = unit_command::address_command(address);
    return ctx.master.write_registers_retry(low_base + low::address_guard, 3, words);
}

}  // namespace gnx
