// Finding requests in the received byte stream: splits, noise, other
// addresses and bad CRCs.
#include "rtu_framer.h"

#include <gtest/gtest.h>

#include <string>

#include "sim_requests.h"

namespace gnx::sim::test {
namespace {

// The framer under test is built with this address; cases that use 7 or 2 are requests to someone
// else.
constexpr std::uint8_t our_address = 1;

// One stream of reads and the frames it must yield. PrintTo makes gtest name the case instead of
// dumping its bytes.
struct FramingCase {
    std::string name;
    std::vector<Bytes> reads;      // what each read from the line delivers
    std::vector<Bytes> expected;   // requests found, in order
    friend void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.name; }
};

// Flips one bit in the last byte, the high half of the CRC, so length and content still look like
// a good request and only the checksum fails.
Bytes bad_crc(Bytes b)
{
    b.back() ^= 0x01;
    return b;
}

const Bytes read_ident = read_request(our_address, 1000, 9);
const Bytes write_two = write_request(our_address, 2010, {0x1234, 0xFFFF});

std::vector<FramingCase> framing_cases()
{
    // The split cases cut at offsets that matter. write_two has 13 bytes and its byte count is at
    // index 6, so a cut after 6 bytes leaves the framer unable to know the length yet. The false
    // write start announces 0x7B = 123 registers and 0xF6 = 246 bytes, a frame of 7 + 246 + 2 =
    // 255 bytes; a framer that waited for it would still lack 240 bytes after the real 8-byte
    // request.
    return {
        {"whole_read_request", {read_ident}, {read_ident}},
        {"read_split_over_three_reads",
         {Bytes(read_ident.begin(), read_ident.begin() + 1), Bytes(read_ident.begin() + 1, read_ident.begin() + 5),
          Bytes(read_ident.begin() + 5, read_ident.end())},
         {read_ident}},
        {"write_split_inside_byte_count",
         {Bytes(write_two.begin(), write_two.begin() + 6), Bytes(write_two.begin() + 6, write_two.end())},
         {write_two}},
        {"garbage_before_request", {concat({{0x00, 0x7F, 0xFF, 0x42}, read_ident})}, {read_ident}},
        // Noise that starts like a long write to us must not hold up the real request.
        {"garbage_that_looks_like_a_write_start", {concat({{our_address, 0x10, 0x00, 0x00, 0x00, 0x7B, 0xF6}, read_ident})},
         {read_ident}},
        {"request_to_other_address_ignored", {concat({read_request(7, 1000, 9), read_ident})}, {read_ident}},
        {"only_other_address", {read_request(2, 1000, 9)}, {}},
        {"bad_crc_ignored", {bad_crc(read_ident)}, {}},
        {"bad_crc_then_good_request", {bad_crc(read_ident), read_ident}, {read_ident}},
        {"two_requests_in_one_read", {concat({read_ident, write_two})}, {read_ident, write_two}},
        {"other_fixed_length_function_is_a_request", {with_crc({our_address, 0x06, 0x07, 0xDA, 0x00, 0x05})},
         {with_crc({our_address, 0x06, 0x07, 0xDA, 0x00, 0x05})}},
    };
}

class FramingTest : public ::testing::TestWithParam<FramingCase> {};

TEST_P(FramingTest, FindsExactlyTheGoodRequests)
{
    // One framer takes all the reads of a case, because a request split over reads depends on what
    // it kept from the earlier ones.
    RtuFramer framer(our_address);
    std::vector<Bytes> found;
    std::int64_t now_us = 1000000;
    for (const Bytes& chunk : GetParam().reads) {
        for (const RtuFrame& f : framer.feed(chunk.data(), chunk.size(), now_us)) found.push_back(f.bytes);
        now_us += 3000;
    }
    // Compares the whole list, so a missing, extra or reordered frame fails as well as a wrong
    // byte.
    EXPECT_EQ(found, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FramingTest, ::testing::ValuesIn(framing_cases()),
                         [](const auto& info) { return info.param.name; });

TEST(FramingTimes, FirstByteTimeIsThatOfTheFirstChunk)
{
    RtuFramer framer(our_address);
    // Three of the eight bytes cannot form a frame, but their arrival time must be remembered
    // until the rest comes.
    EXPECT_TRUE(framer.feed(read_ident.data(), 3, 500123).empty());
    const auto frames = framer.feed(read_ident.data() + 3, read_ident.size() - 3, 520456);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].first_byte_us, 500123);
}

TEST(FramingNoise, EndlessNoiseKeepsTheBufferBoundedAndResyncs)
{
    RtuFramer framer(our_address);
    // Noise full of our address and write starts that never complete.
    Bytes noise;
    // The address stands at every third place, and 0x10 follows it whenever i % 3 is 1 and i % 7
    // is 0: at i = 7, 28, 49 and so on, once in 21 bytes.
    for (int i = 0; i < 5000; ++i) noise.push_back(i % 3 == 0 ? our_address : static_cast<std::uint8_t>(0x10 + i % 7));
    EXPECT_TRUE(framer.feed(noise.data(), noise.size(), 0).empty());
    EXPECT_LE(framer.buffered(), RtuFramer::max_buffer);
    // The request must come out of this very call, although the buffer may still end in a
    // half-finished false start.
    const auto frames = framer.feed(read_ident.data(), read_ident.size(), 1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].bytes, read_ident);
}

}  // namespace
}  // namespace gnx::sim::test
