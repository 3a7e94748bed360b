#include "device/configuration_transfer.h"

#include <algorithm>

#include "device/value_text.h"

namespace gnx {
namespace {

bool refuse(DeviceContext& ctx, MsgId message)
{
    ctx.user.show_error(ctx.texts(message));
    return false;
}

// Reads count registers of a block from first on, in requests of at most 123.
bool read_block(DeviceContext& ctx, RegisterBlock& block, int base, int count)
{
    for (int first = 0; first < count; first += config_request_registers) {
        const int n = std::min(count - first, config_request_registers);
        if (!ctx.master.read_registers_retry(base + first, n, &block[first])) return false;
    }
    return true;
}

bool write_range(DeviceContext& ctx, const RegisterBlock& block, int base, int first, int last)
{
    while (first <= last) {
        const int n = std::min(last - first + 1, config_request_registers);
        if (!ctx.master.write_registers_retry(base + first, n, &block[first])) return false;
        first += n;
    }
    return true;
}

bool write_command(DeviceContext& ctx, int index)
{
    ctx.image.IdentBlock[index] = 1;
    return ctx.master.write_registers_retry(ident_base + index, 1, &ctx.image.IdentBlock[index]);
}

// The connected sensor must report the firmware type of the configured sensor type.
bool sensor_matches(const DeviceImage& image)
{
    const int code = image.sensor_type();
    const int expected = sensor_firmware_type(code);
    if (expected < 0) return true;  // unknown codes pass unchecked
    const int input = sensor_check_input(code, image.CalibBlock[calib::sensors_in_use]);
    return image.IdentBlock[ident::sensor_ok + input] == expected;
}

}  // namespace

bool identify_for_read(DeviceContext& ctx)
{
    DeviceImage& image = ctx.image;
    if (!ctx.master.read_registers_retry(ident_base, ident::read_count, &image.IdentBlock[0])) return false;
    if (image.IdentBlock[ident::family_code] != compatible_family_code) return refuse(ctx, MsgId::MsgNotCompatible);
    if (image.firmware_version() < min_firmware_read) return refuse(ctx, MsgId::MsgFirmwareUnsupported);
    if (image.firmware_version() >= firmware_ident_ext &&
        !ctx.master.read_registers_retry(ident_base + ident::ext_first, ident::ext_count,
                                         &image.IdentBlock[ident::ext_first]))
        return false;
    image.CalibReadCount = calib::count;
    return true;
}

bool identify_for_write(DeviceContext& ctx)
{
    DeviceImage& image = ctx.image;
    if (!ctx.master.read_registers_retry(ident_base, ident::write_check_count, &image.IdentBlock[0])) return false;
    if (image.IdentBlock[ident::family_code] != compatible_family_code) return refuse(ctx, MsgId::MsgNotCompatible);
    if (image.firmware_version() < min_firmware_write) return refuse(ctx, MsgId::MsgFirmwareUnsupported);
    if (!sensor_matches(image) && !ctx.user.confirm(ctx.texts(MsgId::MsgSensorTypeMismatch))) return false;
    image.CalibReadCount = calib::count;
    return true;
}

std::string fw_version_text(const DeviceImage& image, const Catalogue& texts)
{
    if (image.firmware_version() <= 0) return {};
    return std::string(texts(MsgId::MsgDeviceSwVersion)) + fmt_fixed_point(image.firmware_version(), 2);
}

bool read_configuration(DeviceContext& ctx)
{
    if (!identify_for_read(ctx)) return false;
    if (!read_block(ctx, ctx.image.ParamBlock, param_base, param::count)) return false;
    if (!read_block(ctx, ctx.image.CalibBlock, calib_base, ctx.image.CalibReadCount)) return false;
    ctx.image.ConfigPresent = true;
    return true;
}

bool write_param_range(DeviceContext& ctx, int first, int last)
{
    return write_range(ctx, ctx.image.ParamBlock, param_base, first, last);
}

bool write_calib_range(DeviceContext& ctx, int first, int last)
{
    return write_range(ctx, ctx.image.CalibBlock, calib_base, first, last);
}

bool write_configuration(DeviceContext& ctx, bool measurement, bool io)
{
    if (!identify_for_write(ctx)) return false;
    const bool params_written =
        ctx.image.overwrite.baud_address
            ? write_param_range(ctx, 0, param::count - 1)
            : write_param_range(ctx, 0, param::serial_settings - 1) &&
                  write_param_range(ctx, param::device_address + 1, param::count - 1);
    if (!params_written || !write_command(ctx, ident::param_command)) return false;
    if (!measurement && !io) return true;
    if (measurement && !(write_calib_range(ctx, calib::measurement_first, calib::measurement_last) &&
                         write_calib_range(ctx, calib::measurement2_first, calib::measurement2_last)))
        return false;
    if (io && !(write_calib_range(ctx, calib::io_first, calib::io_last) &&
                write_calib_range(ctx, calib::io2_first, calib::io2_last)))
        return false;
    return write_command(ctx, ident::calib_command);
}

void accept_read_configuration(DeviceImage& image)
{
    image.take_calib_shadow();
    image.ParamBlock[param::init_screen] = 0;
}

}  // namespace gnx
