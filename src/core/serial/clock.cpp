/*
 * Reads the standard monotonic clock and cuts it to whole milliseconds.
 */
#include "serial/clock.h"

#include <chrono>

namespace gnx {

std::int64_t SteadyClock::now_ms() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace gnx
