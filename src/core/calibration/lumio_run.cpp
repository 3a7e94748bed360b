/*
 * Runs one averaging capture on the unit and carries its results into the calibration data, with
 * the IdentBlock of the device image as the only store between the steps. Starting and stopping
 * write the capture word; each tick reads a span of registers into IdentBlock and formats panel
 * texts from it. Storing a point sends nothing: it copies what the last poll left in IdentBlock to
 * CalibBlock, so it has to follow a tick that showed values. Two tables decide which registers are
 * shown and which are stored.
 */
#include "calibration/lumio_run.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "calibration/calibration_registers.h"
#include "unit/configuration_transfer.h"
#include "model/value_text.h"

namespace gnx {
namespace {

constexpr int poll_first = calreg::sensor_state;  // 1005
// The count includes the first register: 1005 + 121 - 1 = 1125. The span also covers the capture
// word 1072, so a poll replaces the image's copy of it with the unit's value.
constexpr int poll_count_ext = 121;               // 1005..1125
constexpr int poll_count = 120;                   // 1005..1124

// Where a run's value goes in point p: pairs at target + 2p, words at target + p.
struct StoredValue {
    int source;
    int target;
    // A pair is a float in two registers, so its points lie two words apart; for point 3 a pair
    // goes to target + 6 and target + 7, a single word to target + 3.
    bool pair;
};
constexpr StoredValue point_table[] = {
    {calreg::average_d, calib::lumio_raw_d, true},       {calreg::average_q, calib::lumio_raw_q, true},
    {calreg::average_v, calib::lumio_velocity, true},    {calreg::average_quality_d, calib::lumio_qd, false},
    {calreg::average_quality_d + 1, calib::lumio_qq, false}, {calreg::average_quality_d + 2, calib::lumio_qv, false},
    {calreg::samples_d, calib::lumio_nd, false},         {calreg::samples_d + 1, calib::lumio_nq, false},
    {calreg::samples_d + 2, calib::lumio_nv, false},     {calreg::samples_total, calib::lumio_ntotal, false},
};

// The dialog's panels: floats of pairs, or whole numbers of words.
struct ShownValue {
    const char* control;
    int source;
    bool pair;
};
constexpr ShownValue panel_table[] = {
    {"pnl_avg_d", calreg::average_d, true},          {"pnl_avg_q", calreg::average_q, true},
    {"pnl_avg_v", calreg::average_v, true},          {"pnl_raw_d", calreg::raw_d, true},
    {"pnl_raw_q", calreg::raw_q, true},              {"pnl_raw_v", calreg::raw_v, true},
    {"pnl_av_q_d", calreg::average_quality_d, false}, {"pnl_av_q_q", calreg::average_quality_d + 1, false},
    {"pnl_av_q_v", calreg::average_quality_d + 2, false}, {"pnl_q_d", calreg::quality_d, false},
    {"pnl_q_q", calreg::quality_d + 1, false},       {"pnl_q_v", calreg::quality_d + 2, false},
    {"pnl_n_d", calreg::samples_d, false},           {"pnl_n_q", calreg::samples_d + 1, false},
    {"pnl_n_v", calreg::samples_d + 2, false},       {"pnl_total_smp", calreg::samples_total, false},
};

// Sets the image word before sending and leaves it set when the write fails, so after a failure
// the image may differ from the unit.
bool write_run(DeviceContext& ctx, int value)
{
    std::int32_t& word = ctx.image.IdentBlock[calreg::capture_run];
    word = value;
    return ctx.master.write_registers_retry(ident_base + calreg::capture_run, 1, &word);
}

}  // namespace

void sleep_pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool start_lumio_run(DeviceContext& ctx, const Pause& pause)
{
    ctx.user.set_busy(true);
    bool started = write_run(ctx, calreg::capture_stop);
    if (started) {
        pause(lumio_pause_ms);
        started = write_run(ctx, calreg::capture_start);
        // The unit may have taken the start although its reply was lost.
        if (!started) {
            // The failed start left 1 in the image word; it must be 0 again because the next write
            // sends that word. The result is ignored, as the start is reported as failed either
            // way.
            ctx.image.IdentBlock[calreg::capture_run] = calreg::capture_stop;
            ctx.master.write_registers(ident_base + calreg::capture_run, 1, &ctx.image.IdentBlock[calreg::capture_run]);
        }
    }
    ctx.user.set_busy(false);
    if (!started) ctx.user.show_error(ctx.texts(MsgId::MsgLinkFailed));
    return started;
}

bool stop_lumio_run(DeviceContext& ctx)
{
    std::int32_t& word = ctx.image.IdentBlock[calreg::capture_run];
    word = calreg::capture_stop;
    const LinkResult r = ctx.master.write_registers(ident_base + calreg::capture_run, 1, &word);
    if (r == LinkResult::link_ok) return true;
    ctx.user.show_error(std::string(ctx.master.failure_message(r)) + "\n" +
                        std::string(ctx.texts(MsgId::MsgCaptureStopFailed)));
    return false;
}

const std::vector<std::string>& lumio_cleared_panels()
{
    static const std::vector<std::string> panels = {"pnl_raw_d", "pnl_raw_q", "pnl_raw_v", "pnl_q_d", "pnl_q_q",
                                                    "pnl_q_v",   "pnl_n_d",   "pnl_n_q",   "pnl_n_v"};
    return panels;
}

LumioTick lumio_tick(DeviceContext& ctx, bool& busy, bool visible, char decimal_separator)
{
    LumioTick tick;
    // A skipped tick returns no panels and save_enabled false, which says nothing about the run.
    if (busy || !visible) return tick;
    // Stays set while an error message is shown, so a tick that arrives meanwhile is skipped
    // instead of polling again.
    busy = true;
    DeviceImage& image = ctx.image;
    const int count = image.firmware_version() >= firmware_ident_ext ? poll_count_ext : poll_count;
    if (ctx.master.read_registers(ident_base + poll_first, count, &image.IdentBlock[poll_first]) !=
        LinkResult::link_ok) {
        tick.result = LumioTick::Result::lost;
        ctx.user.show_error(ctx.texts(MsgId::MsgOnlineFailed));
    } else if (image.IdentBlock[calreg::sensor_state] == 0) {
        tick.result = LumioTick::Result::sensor_error;
        ctx.user.show_error(ctx.texts(MsgId::MsgSensorError));
    } else {
        tick.result = LumioTick::Result::shown;
        for (const ShownValue& v : panel_table) {
            const std::string text = v.pair ? float_text(image, v.source, Block::ident, decimal_separator)
                                            : std::to_string(image.IdentBlock[v.source]);
            tick.panels.push_back({v.control, text});
        }
        // Only the D count decides; Q and V may still have no samples.
        tick.save_enabled = image.IdentBlock[calreg::samples_d] > 0;
    }
    busy = false;
    return tick;
}

void store_lumio_point(DeviceImage& image, int p)
{
    // An index outside the table is held to its ends, so 7 stores into point 4 and -1 into point
    // 0.
    p = std::clamp(p, 0, lumio_points - 1);
    for (const StoredValue& v : point_table) {
        if (v.pair) {
            // Both words are copied as they came, without conversion to a float, so the stored
            // value is bit for bit the polled one.
            image.CalibBlock[v.target + 2 * p] = image.IdentBlock[v.source];
            image.CalibBlock[v.target + 2 * p + 1] = image.IdentBlock[v.source + 1];
        } else {
            image.CalibBlock[v.target + p] = image.IdentBlock[v.source];
        }
    }
}

}  // namespace gnx
