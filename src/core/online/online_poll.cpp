/*
 * Moves registers between the unit and the image in the context, for the window that fits the
 * sensor type. read_for_online fills the image and picks the window; poll_online then refreshes
 * the live part at each tick. Each read overwrites its block in place, so after a failure the
 * image can hold new and old values side by side.
 */
#include "online/online_poll.h"

#include "unit/configuration_transfer.h"
#include "model/live_registers.h"
#include "unit/unit_commands.h"

namespace gnx {
namespace {

constexpr int temperature_correction_count = 2;

// Register offset and image index are the same number, so a block always lands where the live::
// and ident:: indices expect it.
bool read_ident(DeviceContext& ctx, int first, int count)
{
    return ctx.master.read_registers(ident_base + first, count, &ctx.image.IdentBlock[first]) == LinkResult::link_ok;
}

}  // namespace

OnlineWindow online_window_for(int sensor_type)
{
    return sensor_type == 5 || sensor_type == 6 ? OnlineWindow::density_velocity : OnlineWindow::multi_sensor;
}

std::optional<OnlineWindow> read_for_online(DeviceContext& ctx)
{
    if (!read_configuration(ctx)) return std::nullopt;
    return online_window_for(ctx.image.sensor_type());
}

bool poll_unit(DeviceContext& ctx)
{
    if (!read_ident(ctx, 0, ident::read_count)) return false;
    // Tests the version the first read has just stored, so the two reads must stay in this order.
    if (ctx.image.firmware_version() >= firmware_ident_ext && !read_ident(ctx, ident::ext_first, ident::ext_count))
        return false;
    return ctx.master.read_registers(calib_base + calib::sensors_in_use, 1,
                                     &ctx.image.CalibBlock[calib::sensors_in_use]) == LinkResult::link_ok;
}

bool poll_brontis_unit(DeviceContext& ctx)
{
    if (!read_ident(ctx, 0, ident::read_count)) return false;
    return ctx.image.firmware_version() < firmware_temperature_correction ||
           read_ident(ctx, live::temperature_correction, temperature_correction_count);
}

bool poll_online(DeviceContext& ctx, OnlineWindow window)
{
    return window == OnlineWindow::density_velocity ? poll_brontis_unit(ctx) : poll_unit(ctx);
}

bool reset_total(DeviceContext& ctx)
{
    // The write takes its data from the image, so the code stays there even if the write fails,
    // until a later poll reads the register again.
    std::int32_t& command = ctx.image.IdentBlock[live::total_reset];
    command = unit_command::total_reset_code;
    return ctx.master.write_registers_retry(ident_base + live::total_reset, 1, &command);
}

}  // namespace gnx
