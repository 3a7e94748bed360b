#include "serial/clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace gnx {

std::int64_t SteadyClock::now_ms() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SteadyClock::now_us() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::sleep_until_us(std::int64_t until_us) const
{
    using namespace std::chrono;
    // A time already past (such as the master's "no byte on the line yet")
    // needs no sleep. A system whose sleep counts whole milliseconds (Windows
    // truncates) wakes up to a millisecond early: the rest is slept again, a
    // millisecond at least, so the time asked for has always passed.
    bool first = true;
    for (;;) {
        const std::int64_t left = until_us - now_us();
        if (left <= 0) return;
        std::this_thread::sleep_for(microseconds(first ? left : std::max<std::int64_t>(left, 1000)));
        first = false;
    }
}

}  // namespace gnx
