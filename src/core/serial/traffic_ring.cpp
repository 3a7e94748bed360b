/*
 * Keeps recent frames in a fixed ring: the sequence number modulo the capacity picks the slot, for
 * writing and reading alike.
 */
#include "serial/traffic_ring.h"

#include <algorithm>

namespace gnx {

TrafficRing::TrafficRing(std::size_t capacity) : slots_(std::max<std::size_t>(capacity, 1)) {}

void TrafficRing::record(const TrafficFrame& frame)
{
    Slot& slot = slots_[next_ % slots_.size()];
    slot.frame = frame;
    slot.length = frame.bytes.size();
    const std::size_t kept = std::min(slot.length, slot_bytes);
    std::copy_n(frame.bytes.begin(), kept, slot.bytes.begin());
    // Views the slot's own copy from here on; a frame handed out by at() sees other bytes once its
    // slot is reused.
    slot.frame.bytes = std::span<const std::uint8_t>(slot.bytes.data(), kept);
    ++next_;
    size_ = std::min(size_ + 1, slots_.size());
}

TrafficRing::Held TrafficRing::at(std::uint64_t sequence) const
{
    if (sequence < begin() || sequence >= end()) return {};
    const Slot& slot = slots_[sequence % slots_.size()];
    return {slot.frame, slot.length};
}

}  // namespace gnx
