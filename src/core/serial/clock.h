#pragma once
#include <cstdint>

namespace gnx {

// Monotonic milliseconds. Injected wherever a time limit is measured so that
// tests can step time instead of waiting for it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t now_ms() const = 0;
};

class SteadyClock : public Clock {
public:
    std::int64_t now_ms() const override;
};

}  // namespace gnx
