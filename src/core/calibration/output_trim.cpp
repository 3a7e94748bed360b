#include "calibration/output_trim.h"

#include <algorithm>

#include "calibration/calibration_registers.h"
#include "unit/configuration_transfer.h"

namespace gnx {
namespace {

bool write_ident(Session& session, int index)
{
    return session.master().write_registers_retry(ident_base + index, 1, &session.image.IdentBlock[index]);
}

}  // namespace

TrimTarget trim_target(bool twenty_ma, int output)
{
    const int k = std::clamp(output, 0, 2);
    return {(twenty_ma ? calib::output_cal_20ma : calib::output_cal_4ma) + k, calreg::output_live[k], k};
}

int clamp_trim(std::int32_t trim) { return std::clamp<std::int32_t>(trim, calreg::trim_min, calreg::trim_max); }

OutputTrim::OutputTrim(Session& session, TrimTarget target) : session_(session), target_(target) {}

bool OutputTrim::begin()
{
    DeviceContext ctx = session_.device();
    identified_ = identify_for_write(ctx);
    if (!identified_) return false;
    // This run takes charge of the mode and switches it off at its end.
    session_.output_mode_left_on = false;
    session_.output_mode_on = true;
    session_.output_mode_output = target_.output;
    start_ = clamp_trim(session_.image.CalibBlock[target_.trim_index]);
    acknowledged_ = wanted_ = start_;
    return send_pair(start_);
}

bool OutputTrim::send_pair(int position)
{
    RegisterBlock& ident = session_.image.IdentBlock;
    ident[calreg::output_cal_mode] = calreg::output_mode_on;
    ident[target_.live_index] = position;
    if (!write_ident(session_, calreg::output_cal_mode)) {
        mode_failed_ = true;
        return false;
    }
    if (!write_ident(session_, target_.live_index)) return false;
    acknowledged_ = position;
    return true;
}

bool OutputTrim::request(int position)
{
    wanted_ = std::clamp(position, calreg::trim_min, calreg::trim_max);
    if (sending_) return !mode_failed_;
    sending_ = true;
    while (wanted_ != acknowledged_ && !mode_failed_) {
        // A failed output write leaves the old setting; the next move sends again.
        if (!send_pair(wanted_)) break;
    }
    sending_ = false;
    return !mode_failed_;
}

void OutputTrim::finish(bool save)
{
    if (!identified_) return;
    // Switched off already when the program closed while the dialog was open.
    if (session_.output_mode_on) switch_output_mode_off(session_);
    if (!save) return;
    session_.image.CalibBlock[target_.trim_index] = acknowledged_;
    session_.image.overwrite.io_calib = true;
}

bool switch_output_mode_off(Session& session)
{
    for (;;) {
        for (int k = 0; k < ModbusMaster::attempts; ++k)
            if (session.leave_output_mode()) return true;
        // The session remembers the unit is still in the mode.
        if (!session.user().confirm(session.texts(MsgId::MsgOutputModeStillOn))) return false;
    }
}

}  // namespace gnx
