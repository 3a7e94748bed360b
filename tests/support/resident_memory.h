#pragma once
// Resident memory of this process in KiB (Linux /proc), -1 where unknown;
// for soak runs and benchmarks that watch for growth.
#include <fstream>
#include <string>

namespace gnx::test {

inline long resident_kib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace gnx::test
