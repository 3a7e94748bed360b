/*
 * Invents the readings of the unit: a slow sine over time gives the flow, the other process values
 * follow from it, and noise is laid on top before they go into the registers. refresh does this
 * for a given moment and also advances the running total and any capture, which start_capture
 * opens and stop_capture freezes. Settings such as sensor type, range end and sensors in use are
 * read from the registers on every call, so a change shows at the next refresh. Captures, total
 * and noise generator are state kept between calls.
 */
#include "live_values.h"

#include <algorithm>
#include <cmath>

#include "unit_identity.h"
#include "unit_registers.h"

namespace gnx::sim {
namespace {

constexpr double two_pi = 6.283185307179586;
constexpr int channels = 3;          // sensors 1..3, or density, flow rate, velocity
// Bounds the catching up in one call, so a refresh after a long pause does not stall.
constexpr int max_samples_per_refresh = 20000;
// Largest value of a signed 16-bit register.
constexpr int max_count = 32767;

// The conveyed flow as a fraction of the measuring range: a slow swing.
double flow_fraction(double t) { return 0.55 + 0.15 * std::sin(two_pi * t / 90.0); }

// The flow fraction swings between 0.40 and 0.70, so this stays between 0.44 and 0.455.
double raw_density_value(double t) { return 0.42 + 0.05 * flow_fraction(t); }

// Noise-free raw value of a channel for the configured sensor type.
double channel_value(int sensor_type, int channel, double t)
{
    // All channels follow the same swing. At fraction 0.55 the density/velocity sensor gives
    // 0.4475, 825 and 3.53, a speed sensor 2.55, 2.60 and 2.65, and the others 6600, 6864 and
    // 7128.
    const double f = flow_fraction(t);
    if (is_density_velocity_type(sensor_type)) {
        switch (channel) {
        case 0: return raw_density_value(t);
        case 1: return 1500.0 * f;      // raw flow rate
        default: return 3.2 + 0.6 * f;  // raw velocity
        }
    }
    if (is_speed_type(sensor_type)) return 2.0 + 1.0 * f + 0.05 * channel;  // m/s
    return 12000.0 * f * (1.0 + 0.04 * channel);                            // sensor counts
}

// Rounds to the nearest integer and limits to the signed 16-bit range: 40000 becomes 32767. NaN
// and infinity become 0 first, as std::lround has no defined result for them.
int clamp16(double v)
{
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::lround(v), -32768L, 32767L));
}

// One bit per channel, bit 0 for the first. Callers must deal with 0, which means that no sensor
// is marked.
int sensors_mask(const RegisterSpace& regs) { return regs.get(reg::sensors_in_use) & 0x7; }

}  // namespace

LiveValues::LiveValues(std::int64_t start_ms) : start_ms_(start_ms), last_ms_(start_ms) {}

// Evenly spread between -amplitude and +amplitude. Each call advances rng_, so adding or dropping
// a call changes the noise of all later values.
double LiveValues::noise(double amplitude)
{
    std::uniform_real_distribution<double> dist(-amplitude, amplitude);
    return dist(rng_);
}

float LiveValues::raw_density(std::int64_t now_ms)
{
    return static_cast<float>(raw_density_value(seconds(now_ms)) * (1.0 + noise(0.002)));
}

float LiveValues::raw_flow_rate(const RegisterSpace& regs, std::int64_t now_ms)
{
    const int type = regs.get_signed(reg::sensor_type);
    const double t = seconds(now_ms);
    if (is_density_velocity_type(type)) return static_cast<float>(channel_value(type, 1, t) * (1.0 + noise(0.005)));
    const int mask = sensors_mask(regs);
    double sum = 0;
    int n = 0;
    // An empty mask counts all channels, so n is never 0 in the division below. Mask 5 averages
    // the first and third.
    for (int ch = 0; ch < channels; ++ch)
        if (mask == 0 || (mask & (1 << ch))) sum += channel_value(type, ch, t), ++n;
    return static_cast<float>(sum / n * (1.0 + noise(0.005)));
}

int LiveValues::current_input_counts()
{
    std::uniform_int_distribution<int> spread(-current_input_noise_counts, current_input_noise_counts);
    const long exact = std::lround(current_input_ma_ * current_input_counts_20ma / current_input_ma_20);
    // The clamp comes after the noise, so an input near 0 mA cannot give negative counts.
    return std::clamp(static_cast<int>(exact) + spread(rng_), 0, current_input_max_counts);
}

void LiveValues::reset_total(RegisterSpace& regs)
{
    total_ = 0;
    // Has to match the register, or write_total would take the register for a value set from
    // outside.
    total_written_ = 0;
    regs.set_u32(reg::total, 0);
}

// Drops any earlier capture, finished or not. Writing at once puts zeros into the result registers
// before the first sample is due.
void LiveValues::start_capture(RegisterSpace& regs, std::int64_t now_ms, int selector)
{
    capture_ = Capture{};
    capture_.started = true;
    capture_.running = true;
    capture_.start_ms = now_ms;
    capture_.selector = selector;
    write_capture(regs);
}

void LiveValues::stop_capture(RegisterSpace& regs, std::int64_t now_ms)
{
    if (!capture_.running) return;
    // Must come before running is cleared, as take_samples does nothing for a stopped capture and
    // the samples since the last refresh would be lost.
    take_samples(regs, now_ms);
    capture_.running = false;
    write_capture(regs);
}

void LiveValues::take_samples(const RegisterSpace& regs, std::int64_t now_ms)
{
    if (!capture_.running || now_ms <= capture_.start_ms) return;
    const int type = regs.get_signed(reg::sensor_type);
    const int mask = sensors_mask(regs);
    // Samples lie on a fixed grid from the start of the capture, so their number depends on the
    // time passed and not on how often refresh runs. The division drops a part interval, which a
    // later call picks up.
    const std::int64_t target = (now_ms - capture_.start_ms) / capture_sample_ms;
    int steps = 0;
    while (capture_.samples < target && steps < max_samples_per_refresh) {
        const double t = seconds(capture_.start_ms + (capture_.samples + 1) * capture_sample_ms);
        double values[channels];
        for (int ch = 0; ch < channels; ++ch) {
            values[ch] = channel_value(type, ch, t) * (1.0 + noise(0.005));
            capture_.sums[ch] += values[ch];
            capture_.quality_sums[ch] += 94.0 + noise(3.0);
        }
        // For the density/velocity sensor this stays the density, whatever the selector. Otherwise
        // a selector of 0 to 2 picks that channel, any other the mean of the sensors in use, or
        // the first channel if none is marked.
        double selected = values[0];
        if (!is_density_velocity_type(type)) {
            if (capture_.selector >= 0 && capture_.selector < channels) {
                selected = values[capture_.selector];
            } else if (mask != 0) {
                double sum = 0;
                int n = 0;
                for (int ch = 0; ch < channels; ++ch)
                    if (mask & (1 << ch)) sum += values[ch], ++n;
                selected = sum / n;
            }
        }
        capture_.selected_sum += selected;
        ++capture_.samples;
        ++steps;
    }
    // After a very long pause the count goes on without summing every sample.
    capture_.summed += steps;
    if (capture_.samples < target) capture_.samples = target;
}

// The density/velocity sensor reports a capture's averages of density, flow
// rate and velocity, and their average qualities, where it otherwise reports
// the filtered values (its calibration run is read from there): cleared at
// the start, growing while the run goes on, frozen at the stop until the next
// start. Every other sensor keeps reporting its filtered raw values; its
// capture result is only the captured raw value.
bool LiveValues::run_averages_shown(const RegisterSpace& regs) const
{
    return capture_.started && is_density_velocity_type(regs.get_signed(reg::sensor_type));
}

void LiveValues::write_capture(RegisterSpace& regs) const
{
    const int n = static_cast<int>(std::min<std::int64_t>(capture_.samples, max_count));
    regs.set_signed(reg::sample_count, n);
    // The second and third counts run about 5 and 10 percent behind: 200 samples give 190 and 180.
    regs.set_signed(reg::sample_count + 1, n - n / 20);
    regs.set_signed(reg::sample_count + 2, n - n / 10);
    regs.set_signed(reg::sample_total, n);
    const double summed = static_cast<double>(capture_.summed);
    // Divides by the samples really added up, not by samples, which may have jumped ahead after a
    // long pause. Right after the start both are 0 and the average is 0.
    const auto average = [&](double sum) { return capture_.summed == 0 ? 0.0 : sum / summed; };
    regs.set_float(reg::captured_raw, static_cast<float>(average(capture_.selected_sum)));
    if (!run_averages_shown(regs)) return;
    for (int ch = 0; ch < channels; ++ch) {
        regs.set_float(reg::filtered_raw + 2 * ch, static_cast<float>(average(capture_.sums[ch])));
        regs.set_signed(reg::quality_average + ch, clamp16(average(capture_.quality_sums[ch])));
    }
}

void LiveValues::write_total(RegisterSpace& regs, std::int64_t now_ms)
{
    // A total written from outside (or loaded) is taken over.
    const std::uint32_t held = regs.get_u32(reg::total);
    if (held != total_written_) total_ = static_cast<double>(static_cast<std::int32_t>(held));
    if (now_ms > last_ms_) {
        const double hours = static_cast<double>(now_ms - last_ms_) / 3600000.0;
        // The measured value counts as an amount per hour: 3600 held for one second adds about 1.
        // Negative values add nothing.
        total_ += std::max(0, regs.get_signed(reg::measured_value)) * hours;
    }
    total_ = std::min(total_, 2147483647.0);
    // The register gets whole units while total_ keeps the fraction: 10.6 is written as 10, and
    // the next call goes on from 10.6. Without that, short refresh intervals would never add up.
    const auto value = static_cast<std::int32_t>(std::floor(total_));
    total_written_ = static_cast<std::uint32_t>(value);
    regs.set_u32(reg::total, total_written_);
}

// The order matters: write_total uses the measured value set just before it, and the time since
// last_ms_, which moves on only at the end.
void LiveValues::refresh(RegisterSpace& regs, std::int64_t now_ms)
{
    const int type = regs.get_signed(reg::sensor_type);
    const int firmware = regs.get_signed(reg::firmware_version);
    const double t = seconds(now_ms);
    const double f = flow_fraction(t);
    take_samples(regs, now_ms);

    // Measured value against the configured range end (same implied decimals).
    int range_end = regs.get_signed(reg::range_end);
    // A range end of 0 or less would leave no usable swing, and a negative noise amplitude; 10000
    // stands in for it.
    if (range_end <= 0) range_end = 10000;
    const int measured = std::clamp(clamp16(f * range_end + noise(range_end * 0.003)), 0, 32767);
    regs.set_signed(reg::measured_value, measured);
    regs.set_signed(reg::ac_value, clamp16(measured * 0.98));
    regs.set(reg::ac_state, 0);
    write_total(regs, now_ms);

    regs.set_signed(reg::current_input, current_input_counts());
    const double temp_swing = 15.0 * std::sin(two_pi * t / 300.0);
    double raw[channels];
    for (int ch = 0; ch < channels; ++ch) {
        regs.set_signed(reg::temperature + ch, clamp16(235 + temp_swing + 8 * ch + noise(1.0)));
        regs.set_signed(reg::quality + ch, std::clamp(clamp16(94 + noise(3.0)), 0, 100));
        raw[ch] = channel_value(type, ch, t) * (1.0 + noise(0.005));
        regs.set_float(reg::raw_value + 2 * ch, static_cast<float>(raw[ch]));
        // While run averages are shown, these registers belong to write_capture, and filling them
        // here would overwrite a frozen result.
        if (!run_averages_shown(regs)) {
            regs.set_float(reg::filtered_raw + 2 * ch, static_cast<float>(channel_value(type, ch, t)));
            regs.set(reg::quality_average + ch, regs.get(reg::quality + ch));
        }
    }
    write_capture(regs);

    // Renewed for every sensor type, though only the density/velocity branch puts it in a
    // register.
    e2c_ = static_cast<float>(0.93 + noise(0.01));
    if (is_density_velocity_type(type)) {
        regs.set_float(reg::velocity_calibrated, static_cast<float>(2.5 + 0.4 * f + noise(0.01)));
        regs.set_float(reg::density_calibrated, static_cast<float>(850.0 + 60.0 * (f - 0.55) + noise(1.0)));
        regs.set(reg::factor_ke, 1250);
        regs.set(reg::factor_kd, 980);
        regs.set_signed(reg::relative_density, clamp16(8500 + 400 * (f - 0.55) + noise(20.0)));
        regs.set_signed(reg::relative_density + 1, clamp16(12 + noise(3.0)));  // noise
        regs.set_float(reg::e2c_value, e2c_);
        regs.set(reg::e2c_status_d, 0);
        regs.set_signed(reg::e2c_quality, clamp16(96 + noise(2.0)));
        regs.set_signed(reg::e2c_noise, clamp16(8 + noise(2.0)));
        regs.set(reg::e3c_system, 0);
        regs.set(reg::e3c_ke, 1000);
        regs.set(reg::e3c_kd, 1000);
        for (int r : {reg::channel_kind_r, reg::channel_kind_x, reg::channel_code_r, reg::channel_code_x})
            regs.set(r, 0);
    } else {
        const int mask = sensors_mask(regs);
        double sum = 0;
        int n = 0;
        // As in raw_flow_rate, an empty mask means all channels, which keeps n above 0.
        for (int ch = 0; ch < channels; ++ch)
            if (mask == 0 || (mask & (1 << ch))) sum += raw[ch], ++n;
        regs.set_float(reg::raw_average, static_cast<float>(sum / n));
        if (type == sensor_type_zelvo) regs.set_float(reg::velocity_calibrated, static_cast<float>(sum / n));
        for (int ch = 0; ch < channels; ++ch) {
            // Speeds are stored in hundredths, so 2.55 m/s is written as 255; other sensor types
            // get 0.
            regs.set_signed(reg::calibrated_value + ch, is_speed_type(type) ? clamp16(raw[ch] * 100.0) : 0);
            const int triplet = reg::sensor_triplet + 3 * ch;
            regs.set(triplet, 15);                                      // head type T120
            regs.set_signed(triplet + 1, clamp16(10 + 2 * ch + noise(2.0)));  // noise
            regs.set(triplet + 2, 65);                                  // highest temperature seen
        }
    }

    if (firmware >= ident_ext_from_firmware) {
        const double velocity = 2.4 + 0.5 * f + noise(0.02);
        regs.set_float(reg::temperature_correction, 0.35f);
        regs.set_float(reg::raw_density, static_cast<float>(raw_density_value(t) * (1.0 + noise(0.002))));
        regs.set(reg::s4_state, 1);
        regs.set_signed(reg::s4_value, clamp16(velocity * 100.0));
        regs.set_signed(reg::s4_temperature, clamp16(218 + temp_swing + noise(1.0)));
        regs.set(reg::s4_status, 0);
        regs.set(reg::s4_fw_type, 40);
        regs.set(reg::s4_version, 215);
        regs.set(reg::s4_revision, 0x4331);  // "C1"
        regs.set_u32(reg::s4_serial, 250002);
        regs.set(reg::s4_process, 0);
    } else {
        // Older firmware gets the whole block cleared, so nothing stays behind if the version
        // register is lowered while running.
        for (int r = reg::ident_ext; r < reg::ident_ext + reg::ident_ext_count; ++r) regs.set(r, 0);
    }

    if (is_speed_type(type)) {
        regs.set(reg::speed_fw_type, 40);
        regs.set_u32(reg::speed_serial, 250001);
        regs.set(reg::speed_revision, 0x4331);  // "C1"
        regs.set(reg::speed_version, 215);
        regs.set(reg::speed_status, 0);
        regs.set(reg::speed_status_low, 0);
        regs.set_signed(reg::speed_velocity, clamp16(raw[0] * 100.0));
        regs.set_signed(reg::speed_temperature, clamp16(221 + temp_swing + noise(1.0)));
    }
    // Never moves back: if now_ms jumps backwards, the total stands still until the old time is
    // passed, and no interval counts twice.
    last_ms_ = std::max(last_ms_, now_ms);
}

}  // namespace gnx::sim
