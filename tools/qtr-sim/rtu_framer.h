#pragma once
// Finds complete requests to one slave address in the bytes received on the
// line. A request is recognised by its length (function 3 and the other
// fixed-length functions: 8 bytes; function 16: 9 + byte count) and a correct
// CRC. Bytes that cannot belong to such a request (garbage, requests to other
// addresses, requests with a bad CRC) are skipped, so the framing finds the
// next good request after any noise.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace gnx::sim {

struct RtuFrame {
    std::vector<std::uint8_t> bytes;   // address .. CRC
    std::int64_t first_byte_us = 0;    // arrival of the first byte, monotonic microseconds
    // The silence on the line before its first byte: 0 when other bytes
    // came right before it.
    std::int64_t silence_before_us = no_bytes_before;
    static constexpr std::int64_t no_bytes_before = std::int64_t{1} << 60;
};

class RtuFramer {
public:
    explicit RtuFramer(std::uint8_t address) : address_(address) {}

    // Adds bytes received at now_us after silence_us of silence on the line;
    // returns the requests they complete, in order.
    std::vector<RtuFrame> feed(const std::uint8_t* bytes, std::size_t n, std::int64_t now_us,
                               std::int64_t silence_us = RtuFrame::no_bytes_before);

    std::size_t buffered() const { return buffer_.size(); }

    // Bytes kept while waiting for the rest of a request; more than this and
    // the oldest are dropped.
    static constexpr std::size_t max_buffer = 1024;

private:
    enum class Candidate { none, incomplete, frame };
    Candidate candidate_at(std::size_t pos, std::size_t& length) const;
    void drop_front(std::size_t n);

    std::uint8_t address_;
    std::deque<std::uint8_t> buffer_;
    std::deque<std::int64_t> arrival_;
    std::deque<std::int64_t> silence_before_;
};

// Length of a request for a function, from its first bytes; 0 when the
// function is not one a request is recognised for, -1 when more bytes are
// needed to tell.
int rtu_request_length(const std::deque<std::uint8_t>& bytes, std::size_t pos);

}  // namespace gnx::sim
