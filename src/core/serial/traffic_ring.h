#pragma once
// The last frames of the link in a ring of fixed size, allocated once when
// the ring is made: recording copies a frame into the oldest slot and never
// allocates. A watcher reads the frames by their sequence number (the count
// of frames recorded before them) and sees how many it missed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "serial/traffic_frame.h"

namespace gnx {

class TrafficRing final : public TrafficRecorder {
public:
    // Longer frames keep their first bytes (the link's frames have at most 255).
    static constexpr std::size_t slot_bytes = 256;

    explicit TrafficRing(std::size_t capacity);

    void record(const TrafficFrame& frame) override;

    std::size_t capacity() const { return slots_.size(); }
    // Sequence number of the next frame to be recorded.
    std::uint64_t end() const { return next_; }
    // Sequence number of the oldest frame still held.
    std::uint64_t begin() const { return next_ - size_; }
    std::size_t size() const { return size_; }
    // The frame of a sequence number between begin() and end(); a frame
    // cut to slot_bytes keeps its full length in `length`.
    struct Held {
        TrafficFrame frame;
        std::size_t length = 0;
    };
    Held at(std::uint64_t sequence) const;

    // Forgets every frame; sequence numbers go on.
    void clear() { size_ = 0; }

private:
    struct Slot {
        TrafficFrame frame;
        std::size_t length = 0;
        std::array<std::uint8_t, slot_bytes> bytes{};
    };
    std::vector<Slot> slots_;
    std::uint64_t next_ = 0;
    std::size_t size_ = 0;
};

}  // namespace gnx
