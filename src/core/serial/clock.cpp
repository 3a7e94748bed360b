#include "serial/clock.h"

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
    std::this_thread::sleep_until(steady_clock::time_point(duration_cast<steady_clock::duration>(microseconds(until_us))));
}

}  // namespace gnx
