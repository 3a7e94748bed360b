/*
 * Received bytes sit in a buffer beside two queues holding each byte's arrival time and the
 * silence before it. Each feed appends to all three, then tests positions from the front for
 * address, length and CRC. A match is copied out, everything up to its end is dropped, and the
 * scan starts again. What remains begins at the earliest position that could still become a
 * request, so one split over several calls is completed later.
 */
#include "rtu_framer.h"

#include "serial/crc16.h"

namespace gnx::sim {
namespace {

constexpr std::size_t fixed_request_length = 8;
constexpr std::size_t multiple_write_header = 7;  // address .. byte count

bool is_fixed_length_function(std::uint8_t function) { return function >= 1 && function <= 6; }
bool is_multiple_write_function(std::uint8_t function) { return function == 15 || function == 16; }

}  // namespace

int rtu_request_length(const std::deque<std::uint8_t>& bytes, std::size_t pos)
{
    if (bytes.size() < pos + 2) return -1;
    const std::uint8_t function = bytes[pos + 1];
    if (is_fixed_length_function(function)) return static_cast<int>(fixed_request_length);
    if (!is_multiple_write_function(function)) return 0;
    // The byte count is the seventh byte, so it must have arrived before it is read below. A count
    // of 4 gives 7 + 4 + 2 = 13 bytes.
    if (bytes.size() < pos + multiple_write_header) return -1;
    return static_cast<int>(multiple_write_header + bytes[pos + 6] + 2);
}

RtuFramer::Candidate RtuFramer::candidate_at(std::size_t pos, std::size_t& length) const
{
    if (buffer_[pos] != address_) return Candidate::none;
    const int len = rtu_request_length(buffer_, pos);
    if (len == 0) return Candidate::none;
    // The negative test must come first: cast to size_t, -1 would wrap and pass the size check.
    if (len < 0 || buffer_.size() < pos + static_cast<std::size_t>(len)) return Candidate::incomplete;
    length = static_cast<std::size_t>(len);
    // The CRC routine takes a pointer to contiguous bytes, which a deque does not offer, hence the
    // copy without the two CRC bytes.
    std::vector<std::uint8_t> body(buffer_.begin() + static_cast<std::ptrdiff_t>(pos),
                                   buffer_.begin() + static_cast<std::ptrdiff_t>(pos + length - 2));
    const Crc16 crc = crc16_modbus(body.data(), body.size());
    const bool good = buffer_[pos + length - 2] == crc.first && buffer_[pos + length - 1] == crc.second;
    return good ? Candidate::frame : Candidate::none;
}

// The three queues must shrink together, or times would be matched to the wrong bytes. n must not
// exceed their size.
void RtuFramer::drop_front(std::size_t n)
{
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
    arrival_.erase(arrival_.begin(), arrival_.begin() + static_cast<std::ptrdiff_t>(n));
    silence_before_.erase(silence_before_.begin(), silence_before_.begin() + static_cast<std::ptrdiff_t>(n));
}

std::vector<RtuFrame> RtuFramer::feed(const std::uint8_t* bytes, std::size_t n, std::int64_t now_us,
                                      std::int64_t silence_us)
{
    // Without this return, n - 1 below would wrap around.
    if (n == 0) return {};
    buffer_.insert(buffer_.end(), bytes, bytes + n);
    arrival_.insert(arrival_.end(), n, now_us);
    silence_before_.push_back(silence_us);
    silence_before_.insert(silence_before_.end(), n - 1, 0);
    if (buffer_.size() > max_buffer) drop_front(buffer_.size() - max_buffer);

    std::vector<RtuFrame> frames;
    for (;;) {
        // The earliest complete request wins; an unfinished candidate before it
        // was noise that merely looked like a start.
        std::size_t first_incomplete = buffer_.size();
        bool found = false;
        for (std::size_t pos = 0; pos < buffer_.size(); ++pos) {
            std::size_t length = 0;
            const Candidate c = candidate_at(pos, length);
            if (c == Candidate::incomplete && first_incomplete == buffer_.size()) first_incomplete = pos;
            if (c != Candidate::frame) continue;
            RtuFrame frame;
            frame.bytes.assign(buffer_.begin() + static_cast<std::ptrdiff_t>(pos),
                               buffer_.begin() + static_cast<std::ptrdiff_t>(pos + length));
            frame.first_byte_us = arrival_[pos];
            frame.silence_before_us = silence_before_[pos];
            frames.push_back(std::move(frame));
            drop_front(pos + length);
            found = true;
            break;
        }
        if (!found) {
            // Nothing before the first possible start can belong to a request.
            drop_front(first_incomplete);
            return frames;
        }
    }
}

}  // namespace gnx::sim
