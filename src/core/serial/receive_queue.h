#pragma once
// The receive queue of a port: what one read took from the driver, handed
// out a byte at a time. It is refilled only when it has run empty, so the
// driver is asked once per burst of bytes rather than once per byte.
#include <array>
#include <cstddef>
#include <cstdint>

#include "serial/serial_port.h"

namespace gnx {

class ReceiveQueue {
public:
    bool empty() const { return head_ == end_; }
    // Next byte, or -1 when the queue is empty.
    int take() { return empty() ? -1 : buffer_[head_++]; }
    void clear() { head_ = end_ = 0; }

    // Empties the queue, then fills it with read(buffer, room): the bytes it
    // read, 0 for none, -1 for a failed device; its result is returned.
    template <class Read>
    long refill(Read&& read)
    {
        clear();
        const long r = read(buffer_.data(), buffer_.size());
        if (r > 0) end_ = static_cast<std::size_t>(r);
        return r;
    }

private:
    std::array<std::uint8_t, SerialPort::queue_size> buffer_{};
    std::size_t head_ = 0;  // bytes [head_, end_) are still to be handed out
    std::size_t end_ = 0;
};

}  // namespace gnx
