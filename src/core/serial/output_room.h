#pragma once
// The wait for room in a port's output queue before a request is handed to
// the driver, the same for every backend: a request goes out whole or not at
// all.
#include <chrono>
#include <cstddef>
#include <thread>

namespace gnx {

// Waits up to 10 x 1 ms for room() (free bytes, negative on a failed device)
// to reach n; false when it fails or never does.
template <class Room>
bool wait_for_room(Room&& room, std::size_t n)
{
    constexpr int room_checks = 10;
    for (int check = 0;; ++check) {
        const int free = room();
        if (free < 0) return false;
        if (static_cast<std::size_t>(free) >= n) return true;
        if (check == room_checks - 1) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace gnx
