/*
 * Counts from the steady clock's own epoch, so only differences between readings matter.
 */
#include "micro_clock.h"

#include <chrono>

namespace gnx::sim {

std::int64_t SteadyMicroClock::now_us() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace gnx::sim
