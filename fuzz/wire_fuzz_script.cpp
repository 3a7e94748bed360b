/*
 * Turns fuzz input into the unit's timed replies and the user's answers. Each request takes one
 * record from the shared reader, which becomes either a well-formed reply or raw bytes, sent at
 * once or spread out. The reader moves forward only, so the order of reads decides what each input
 * byte means. Answers come from a separate set of bits and use up no input here.
 */
#include "wire_fuzz_script.h"

#include <algorithm>

#include "serial/crc16.h"

namespace gnx::fuzz {
namespace {

constexpr std::uint8_t wrap_flag = 1;
constexpr std::uint8_t crc_flag = 2;
constexpr std::uint8_t fn_read_holding = 0x03;

void append_crc(test::Bytes& frame)
{
    const Crc16 crc = crc16_modbus(frame.data(), frame.size());
    frame.push_back(crc.first);
    frame.push_back(crc.second);
}

// The reply a well-behaved unit gives, with the body as a read's data.
test::Bytes well_formed(const test::Bytes& request, std::span<const std::uint8_t> body)
{
    if (request.size() < 6) return {};
    test::Bytes frame;
    if (request[1] == fn_read_holding) {
        const std::size_t data = 2u * static_cast<std::size_t>((request[4] << 8) | request[5]);
        frame = {request[0], request[1], static_cast<std::uint8_t>(data & 0xFF)};
        // A short body repeats to fill the count asked for: AA BB for two registers gives AA BB AA
        // BB. An empty one gives zeros.
        for (std::size_t k = 0; k < data; ++k) frame.push_back(body.empty() ? 0 : body[k % body.size()]);
    } else {
        frame.assign(request.begin(), request.begin() + 6);
    }
    append_crc(frame);
    return frame;
}

}  // namespace

std::uint8_t InputReader::byte()
{
    // Past the end every byte reads as zero, so a record cut short still decodes.
    if (rest_.empty()) return 0;
    const std::uint8_t b = rest_.front();
    rest_ = rest_.subspan(1);
    return b;
}

std::uint16_t InputReader::word()
{
    // Read in its own statement because the operands of | have no fixed order, and the low byte
    // comes first.
    const std::uint8_t low = byte();
    return static_cast<std::uint16_t>(low | (byte() << 8));
}

std::span<const std::uint8_t> InputReader::take(std::size_t n)
{
    const std::size_t k = std::min(n, rest_.size());
    const auto taken = rest_.first(k);
    rest_ = rest_.subspan(k);
    return taken;
}

std::vector<test::Arrival> reply_from(InputReader& input, const test::Bytes& request)
{
    if (input.empty()) return {};
    const std::uint8_t flags = input.byte();
    const std::int64_t delay = input.word();
    const std::int64_t gap = input.word();
    const auto body = input.take(input.byte());

    test::Bytes frame;
    // With wrap_flag set, crc_flag has no effect, as well_formed adds the CRC itself.
    if (flags & wrap_flag) {
        frame = well_formed(request, body);
    } else {
        frame.assign(body.begin(), body.end());
        if (flags & crc_flag) append_crc(frame);
    }
    // No bytes means silence; this also keeps front() below from meeting an empty list.
    if (frame.empty()) return {};
    if (gap == 0) return test::at_once(std::move(frame), delay);
    std::vector<test::Arrival> arrivals = test::trickle(frame, gap);
    arrivals.front().after_ms = delay;
    return arrivals;
}

bool ScriptedUser::next_answer()
{
    // Bits are used lowest first, and from the ninth question on the answer is no.
    const bool yes = asked_ < 8 && ((answers_ >> asked_) & 1) != 0;
    ++asked_;
    return yes;
}

bool ScriptedUser::confirm(std::string_view) { return next_answer(); }

int ScriptedUser::choose(std::string_view, std::span<const std::string_view> answers)
{
    const int count = static_cast<int>(answers.size());
    if (count == 0) return -1;
    // Two answer bits pick one of the first answers; the way back otherwise.
    const int pick = (next_answer() ? 1 : 0) + (next_answer() ? 2 : 0);
    // With two answers, picks 2 and 3 both become 1, the last.
    return pick < count ? pick : count - 1;
}

}  // namespace gnx::fuzz
