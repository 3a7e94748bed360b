#pragma once
// Monotonic microseconds for the simulated unit's line timing. Paced replies
// are due within a fraction of a millisecond, finer than the millisecond
// clock the master and the unit's live values use.
#include <cstdint>

namespace gnx::sim {

class MicroClock {
public:
    virtual ~MicroClock() = default;
    virtual std::int64_t now_us() const = 0;
};

class SteadyMicroClock : public MicroClock {
public:
    std::int64_t now_us() const override;
};

}  // namespace gnx::sim
