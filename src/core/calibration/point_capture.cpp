/*
 * Turns a dialog page and button tag into a CapturePoint, then carries that point through a
 * capture. The start command and each poll go through the image's IdentBlock, and storing copies
 * the point's pair from there into CalibBlock. Storing reads nothing from the unit, so it takes
 * what the last successful poll left, and the same point must be passed to every step.
 */
#include "calibration/point_capture.h"

#include <algorithm>
#include <bit>

#include "calibration/calibration_registers.h"
#include "model/value_text.h"

namespace gnx {
namespace {

constexpr int capture_poll_first = ident::sensor_ok;                        // 1005
constexpr int capture_poll_count = ident::read_count - ident::sensor_ok;   // 1005..1124
constexpr int register_max = 0xFFFF;

bool speed_sensor(const DeviceImage& image) { return image.sensor_type() == 3 || image.sensor_type() == 12; }

// A page's capture: selector, mask and the first point's pair. The common
// page of a ZelvoP measuring in mode 2 from firmware 6.35 fills its own
// table; otherwise it shares sensor 1's.
struct PageCapture {
    bool command;
    int selector;
    int sensor_mask;
    int var_cal_off;
    int first_point;
};

PageCapture page_capture(CapturePage page, const DeviceImage& image)
{
    switch (page) {
    case CapturePage::sensor1: return {true, 0, 1, calreg::captured_raw, calib::calib_raw_s1};
    case CapturePage::sensor2: return {true, 1, 2, calreg::captured_raw, calib::calib_raw_s2};
    case CapturePage::sensor3: return {true, 2, 4, calreg::captured_raw, calib::calib_raw_s3};
    case CapturePage::common:
        return {true, calreg::capture_all_sensors, image.CalibBlock[calib::sensors_in_use], calreg::captured_raw,
                image.zelvo_from_635_mode2() ? calib::calib_raw_volume : calib::calib_raw_s1};
    case CapturePage::expert_density: return {false, 0, 1, calreg::raw_d, calib::expert_density_raw};
    case CapturePage::expert_velocity: return {false, 0, 1, calreg::raw_v, calib::expert_velocity_raw};
    }
    // Reached only by a value outside the enumeration; it sends no command and uses sensor 1's
    // registers.
    return {false, 0, 1, calreg::captured_raw, calib::calib_raw_s1};
}

}  // namespace

CapturePoint capture_point(CapturePage page, int tag, const DeviceImage& image)
{
    const PageCapture p = page_capture(page, image);
    // Tags outside 0..4 are held to the nearest point. A point takes two registers, so tag 2 lies
    // 4 registers after the first point.
    const int n = std::clamp(tag, 0, 4);
    return {p.command, p.selector, p.sensor_mask, p.var_cal_off, p.first_point + 2 * n};
}

int capture_setting_word(const DeviceImage& image)
{
    // Multiplied in 64 bits so that a large filter cannot overflow before the clamp: 30000 gives
    // 90000, held to 65535, and a negative filter gives 0.
    const std::int64_t word = 3 * static_cast<std::int64_t>(image.CalibBlock[calib::calib_filter]);
    return static_cast<int>(std::clamp<std::int64_t>(word, 0, register_max));
}

bool start_capture(DeviceContext& ctx, const CapturePoint& point)
{
    RegisterBlock& ident = ctx.image.IdentBlock;
    // The write below sends straight from the image, so the three words must be in place first.
    ident[calreg::capture_setting] = capture_setting_word(ctx.image);
    ident[calreg::capture_sensor] = point.selector;
    ident[calreg::capture_run] = calreg::capture_start;
    ctx.user.set_busy(true);
    const bool sent = ctx.master.write_registers_retry(ident_base + calreg::capture_setting,
                                                       calreg::capture_command_count, &ident[calreg::capture_setting]);
    ctx.user.set_busy(false);
    if (!sent) ctx.user.show_error(ctx.texts(MsgId::MsgLinkFailed));
    return sent;
}

CaptureTick capture_tick(DeviceContext& ctx, bool& poll_busy, bool visible, const CapturePoint& point,
                         char decimal_separator)
{
    CaptureTick tick;
    // Leaves poll_busy alone, since a set flag belongs to the tick that is still running.
    if (poll_busy || !visible) return tick;
    poll_busy = true;
    DeviceImage& image = ctx.image;
    if (ctx.master.read_registers(ident_base + capture_poll_first, capture_poll_count,
                                  &image.IdentBlock[capture_poll_first]) != LinkResult::link_ok) {
        tick.result = CaptureTick::Result::lost;
        ctx.user.show_error(ctx.texts(MsgId::MsgOnlineFailed));
        // Cleared on this exit too, or every later tick would be skipped.
        poll_busy = false;
        return tick;
    }
    float value = image.pair_float(point.var_cal_off, Block::ident);
    // Scales only the local copy for display; the pair in the image stays as read.
    if (speed_sensor(image) && image.CalibBlock[calib::length_unit] != 0) value *= static_cast<float>(foot_factor);
    tick.result = CaptureTick::Result::shown;
    tick.value = float_value_text(image, value, decimal_separator);
    // With mask 7 and register value 5, sensor 2's bit is missing (5 & 7 is 5), so the error
    // shows.
    tick.sensor_error = (image.IdentBlock[ident::sensor_ok] & point.sensor_mask) != point.sensor_mask;
    poll_busy = false;
    return tick;
}

void store_capture(DeviceImage& image, const CapturePoint& point)
{
    // The scaled value replaces the pair in IdentBlock, so a second call without a new poll
    // between would scale it again.
    if (speed_sensor(image)) {
        const float feet = image.pair_float(point.var_cal_off, Block::ident) * static_cast<float>(foot_factor);
        // The float goes back as its bit pattern, not converted to an integer.
        image.set_ident_pair32(point.var_cal_off, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(feet)));
    }
    image.CalibBlock[point.calib_off] = image.IdentBlock[point.var_cal_off];
    image.CalibBlock[point.calib_off + 1] = image.IdentBlock[point.var_cal_off + 1];
}

}  // namespace gnx
