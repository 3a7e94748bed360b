#pragma once
// The unit's moving measurement: measured value, raw values, temperatures,
// qualities, noise, the current input's reading, the growing total and the
// capture run with its sample counts and averages. Everything follows the time given to refresh(), so a
// test clock drives it exactly; the noise comes from a fixed-seed generator.
#include <cstdint>
#include <random>

#include "register_space.h"
#include "unit_settings.h"

namespace gnx::sim {

class LiveValues {
public:
    explicit LiveValues(std::int64_t start_ms);

    // Brings every live register up to now_ms for the configured sensor type
    // and firmware version held in regs.
    void refresh(RegisterSpace& regs, std::int64_t now_ms);

    // Total reset: the total starts again from 0.
    void reset_total(RegisterSpace& regs);
    // Capture run: start clears the sample counts and averages; stop freezes them.
    // selector: 0..2 one sensor, -1 all fitted sensors. The density/velocity
    // sensor shows the run's averages in 1051..1056 and 1077..1079 from the
    // start on (0 before the first sample, frozen at the stop) until the next
    // start; other sensors keep their filtered values there.
    void start_capture(RegisterSpace& regs, std::int64_t now_ms, int selector);
    void stop_capture(RegisterSpace& regs, std::int64_t now_ms);
    bool capturing() const { return capture_.running; }

    // The raw value the reference command "Full" stores (density channel).
    float raw_density(std::int64_t now_ms);
    // The raw flow rate of the moment: the flow-rate channel of the
    // density/velocity sensor, the raw average of the fitted sensors otherwise.
    float raw_flow_rate(const RegisterSpace& regs, std::int64_t now_ms);
    // The E2C value of the last refresh (reported in 1106/1107 by the
    // density/velocity sensor).
    float e2c_value() const { return e2c_; }

    // The current fed to the current input, 0..24 mA; 1088 reads
    // round(mA * 4095 / 24) with up to 2 counts of noise either way.
    void set_current_input_ma(double ma) { current_input_ma_ = ma; }
    double current_input_ma() const { return current_input_ma_; }

private:
    struct Capture {
        bool started = false;                // since the unit started
        bool running = false;
        std::int64_t start_ms = 0;
        std::int64_t samples = 0;
        std::int64_t summed = 0;             // samples that entered the sums
        int selector = 0;
        double sums[3] = {0, 0, 0};          // per sample channel
        double quality_sums[3] = {0, 0, 0};
        double selected_sum = 0;
    };

    double seconds(std::int64_t now_ms) const { return static_cast<double>(now_ms - start_ms_) / 1000.0; }
    double noise(double amplitude);
    int current_input_counts();
    void take_samples(const RegisterSpace& regs, std::int64_t now_ms);
    bool run_averages_shown(const RegisterSpace& regs) const;
    void write_capture(RegisterSpace& regs) const;
    void write_total(RegisterSpace& regs, std::int64_t now_ms);

    std::int64_t start_ms_;
    std::int64_t last_ms_;
    std::mt19937 rng_{555u};
    double total_ = 0;                 // in units of the measured value's last digit
    std::uint32_t total_written_ = 0;  // what the total registers held after the last refresh
    Capture capture_;
    double current_input_ma_ = default_current_input_ma;
    float e2c_ = 0;
};

}  // namespace gnx::sim
