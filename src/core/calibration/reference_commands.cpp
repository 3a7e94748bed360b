/*
 * Runs short exchanges with the unit that use the shared DeviceImage as their buffer: command
 * words are set there before sending, and raw readings land there before they become calibration
 * values. A button name is first turned into a code, and that code drives the reference command.
 * Calibration values change only after the read they come from has succeeded.
 */
#include "calibration/reference_commands.h"

#include "calibration/calibration_registers.h"
#include "unit/configuration_transfer.h"

namespace gnx {
namespace {

struct ReferenceButton {
    std::string_view button;
    int code;
};
// Two buttons share code 5, the one that also fetches a raw value; 0x500 is a different code and
// does not.
constexpr ReferenceButton reference_buttons[] = {
    {"cmd_brontis_min", 2},    {"cmd_brontis_flow", 3},  {"cmd_brontis_empty", 4}, {"cmd_brontis_full", 5},
    {"cmd_tessel_full", 5},    {"cmd_ref_empty", 0x400}, {"cmd_ref_full", 0x500},  {"cmd_man_comp", 0x600},
};

constexpr int full_raw_count = 2;
constexpr int raw_density_count = 2;
constexpr int density_point_full = 10000;  // 100.00 %
constexpr int autocal_factor_one = 100;    // 1.00

// Sends the word already in the image, so the caller must set it first.
bool write_ident(DeviceContext& ctx, int index)
{
    return ctx.master.write_registers_retry(ident_base + index, 1, &ctx.image.IdentBlock[index]);
}

}  // namespace

int reference_code(std::string_view button)
{
    // Names must match exactly; an unknown one gives 0, which send_reference_command answers with
    // nothing, without asking or sending.
    for (const ReferenceButton& b : reference_buttons)
        if (b.button == button) return b.code;
    return 0;
}

ReferenceResult send_reference_command(DeviceContext& ctx, int code)
{
    if (code == 0) return ReferenceResult::nothing;
    if (!ctx.user.confirm(ctx.texts(MsgId::MsgSensorAdjust))) return ReferenceResult::declined;
    DeviceImage& image = ctx.image;
    ctx.user.set_busy(true);
    // Stays failed unless the last write succeeds, so every failing step runs on to the common end
    // that clears the busy state.
    ReferenceResult result = ReferenceResult::failed;
    image.IdentBlock[calreg::reference_command] = code;
    if (write_ident(ctx, calreg::reference_command)) {
        bool captured = true;
        if (code == calreg::reference_full) {
            captured = ctx.master.read_registers_retry(low_base + calreg::full_raw, full_raw_count,
                                                      &image.LowBlock[calreg::full_raw]);
            if (captured) {
                image.CalibBlock[calib::bulk_density_raw] = image.LowBlock[calreg::full_raw];
                image.CalibBlock[calib::bulk_density_raw + 1] = image.LowBlock[calreg::full_raw + 1];
            }
        }
        // Without the raw value of the full state the confirmation is not sent.
        if (captured) {
            image.IdentBlock[calreg::param_command] = calreg::reference_confirm;
            if (write_ident(ctx, calreg::param_command)) result = ReferenceResult::sent;
        }
    }
    ctx.user.set_busy(false);
    if (result == ReferenceResult::sent) ctx.user.show_info(ctx.texts(MsgId::MsgRequestSent));
    // Runs after a failure as well, because the raw density may already have changed when the
    // confirmation fails.
    image.check_calib_changed();
    return result;
}

bool calibrate_current_input(DeviceContext& ctx, int tag)
{
    if (!identify_for_read(ctx)) return false;
    // Read into a local so that a failed read leaves the image's reading and calibration as they
    // were.
    std::int32_t reading = 0;
    if (ctx.master.read_registers(ident_base + calreg::current_input_raw, 1, &reading) != LinkResult::link_ok) {
        ctx.user.show_error(ctx.texts(MsgId::MsgLinkFailed));
        return false;
    }
    ctx.image.IdentBlock[calreg::current_input_raw] = reading;
    // Any tag other than 0 goes to the 20 mA value.
    ctx.image.CalibBlock[tag == 0 ? calib::current_in_cal_4ma : calib::current_in_cal_20ma] = reading;
    ctx.image.overwrite.io_calib = true;
    return true;
}

bool capture_density_100(DeviceContext& ctx)
{
    DeviceImage& image = ctx.image;
    ctx.user.set_busy(true);
    const bool read = ctx.master.read_registers_retry(ident_base + calreg::raw_density, raw_density_count,
                                                      &image.IdentBlock[calreg::raw_density]);
    if (read) {
        image.CalibBlock[calib::expert_density_raw] = image.IdentBlock[calreg::raw_density];
        image.CalibBlock[calib::expert_density_raw + 1] = image.IdentBlock[calreg::raw_density + 1];
        image.CalibBlock[calib::expert_density] = density_point_full;
        image.check_calib_changed();
    }
    ctx.user.set_busy(false);
    return read;
}

void reset_autocal_factor(DeviceImage& image) { image.ParamBlock[param::autocal_factor] = autocal_factor_one; }

}  // namespace gnx
