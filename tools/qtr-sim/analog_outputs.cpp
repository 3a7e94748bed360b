/*
 * Works out the current of each output and publishes it in the registers. note_write() keeps the
 * time of the last write that matters, and refresh() holds it against the watchdog period before
 * it chooses between raw settings and measured value. Whether the mode is on is kept in the
 * register space alone.
 */
#include "analog_outputs.h"

#include <algorithm>
#include <cmath>

#include "unit_codes.h"
#include "unit_registers.h"

namespace gnx::sim {
namespace {

constexpr double hundredths = 100.0;

bool touches_mode(int start, int count)
{
    const auto covers = [&](int address) { return address >= start && address < start + count; };
    if (covers(reg::output_cal_mode)) return true;
    return std::any_of(std::begin(reg::output_raw), std::end(reg::output_raw), covers);
}

}  // namespace

double converter_ma(int raw)
{
    return std::clamp(raw, 0, converter_max_raw) * converter_full_scale_ma / converter_max_raw;
}

double measured_value_ma(int measured, int range_end)
{
    // Without a positive range end the division has no meaning, so the output rests at its low
    // end.
    if (range_end <= 0) return output_low_ma;
    const double ma = output_low_ma + (output_high_ma - output_low_ma) * measured / range_end;
    return std::clamp(ma, output_low_ma, output_high_ma);
}

void AnalogOutputs::set_watchdog_ms(int ms, std::int64_t now_ms)
{
    watchdog_ms_ = std::max(ms, 0);
    // The later time wins, so an older now_ms cannot shorten the running period.
    last_touch_ms_ = std::max(last_touch_ms_, now_ms);
}

void AnalogOutputs::note_write(int start, int count, std::int64_t now_ms)
{
    if (touches_mode(start, count)) last_touch_ms_ = std::max(last_touch_ms_, now_ms);
}

void AnalogOutputs::refresh(RegisterSpace& regs, std::int64_t now_ms)
{
    bool mode_on = regs.get(reg::output_cal_mode) == output_cal_on;
    // With a period of 5000 ms and the last touch at 1000, the first refresh at 6000 or later ends
    // the mode, and the same call already publishes the measured value.
    if (mode_on && watchdog_ms_ > 0 && now_ms - last_touch_ms_ >= watchdog_ms_) {
        regs.set(reg::output_cal_mode, output_cal_off);
        mode_on = false;
    }
    const double outside_mode = measured_value_ma(regs.get_signed(reg::measured_value), regs.get_signed(reg::range_end));
    for (int n = 0; n < reg::output_count; ++n) {
        const double ma = mode_on ? converter_ma(regs.get(reg::output_raw[n])) : outside_mode;
        // Rounded, not cut off: 12.003 mA is published as 1200.
        regs.set(reg::output_current + n, static_cast<std::uint16_t>(std::lround(ma * hundredths)));
    }
}

}  // namespace gnx::sim
