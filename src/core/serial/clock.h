#pragma once
#include <cstdint>

namespace gnx {

// Monotonic milliseconds. Injected wherever a time limit is measured so that
// tests can step time instead of waiting for it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t now_ms() const = 0;
    // The same monotonic time in microseconds, for the line's silences (less
    // than two milliseconds at the higher baud rates).
    virtual std::int64_t now_us() const = 0;
    // Blocks the thread until now_us() has reached until_us (no CPU is spent);
    // returns at once when it has.
    virtual void sleep_until_us(std::int64_t until_us) const = 0;
};

class SteadyClock : public Clock {
public:
    std::int64_t now_ms() const override;
    std::int64_t now_us() const override;
    void sleep_until_us(std::int64_t until_us) const override;
};

}  // namespace gnx
