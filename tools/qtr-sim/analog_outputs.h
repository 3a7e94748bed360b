#pragma once
// The unit's three analog outputs. In the output-calibration mode (1035 = 1)
// each output is driven by its raw converter setting (1036, 1037, 1073);
// otherwise it carries the measured value, 4 mA at 0 and 20 mA at the range
// end. The current each output carries is published in 40..42 in hundredths
// of a mA. A watchdog (off by default) ends the mode when no write has
// touched 1035, 1036, 1037 or 1073 for its period.
#include <cstdint>

#include "register_space.h"

namespace gnx::sim {

// Current of a raw converter setting: raw * 24 / 4095 mA (raw kept to 0..4095).
double converter_ma(int raw);
// Current of the measured value outside the mode, 4..20 mA.
double measured_value_ma(int measured, int range_end);

class AnalogOutputs {
public:
    explicit AnalogOutputs(std::int64_t now_ms) : last_touch_ms_(now_ms) {}

    // 0: no watchdog. The period counts from the later of the last write that
    // touched the mode's registers and this call.
    void set_watchdog_ms(int ms, std::int64_t now_ms);
    int watchdog_ms() const { return watchdog_ms_; }

    // After every carried-out write of registers start..start+count-1.
    void note_write(int start, int count, std::int64_t now_ms);
    // Ends the mode when the watchdog has run out, then publishes the currents.
    void refresh(RegisterSpace& regs, std::int64_t now_ms);

private:
    int watchdog_ms_ = 0;
    std::int64_t last_touch_ms_;
};

}  // namespace gnx::sim
