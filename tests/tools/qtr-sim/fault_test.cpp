// Each fault: whether the unit still carries out the request, and what goes
// on the line instead of the correct reply.
#include "fault.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "serial/crc16.h"
#include "sim_requests.h"

namespace gnx::sim::test {
namespace {

RtuRequest request_of(const Bytes& bytes)
{
    RtuFrame frame;
    frame.bytes = bytes;
    return decode_request(frame);
}

bool crc_ok(const Bytes& b)
{
    if (b.size() < 3) return false;
    const Crc16 crc = crc16_modbus(b.data(), b.size() - 2);
    return b[b.size() - 2] == crc.first && b.back() == crc.second;
}

// A plausible correct reply: read of 2 registers, 9 bytes; or the echo of a write, 8 bytes.
Bytes correct_reply(const RtuRequest& r)
{
    if (r.kind == RequestKind::write) return with_crc({r.address, 0x10, 0x07, 0xD0, 0x00, 0x01});
    Bytes b{r.address, 0x03, static_cast<std::uint8_t>(2 * r.count)};
    b.resize(3 + 2 * static_cast<std::size_t>(r.count), 0x11);
    return with_crc(b);
}

struct FaultCase {
    std::string name;
    std::string fault;
    Bytes request;
    bool executes;
    std::function<void(const Bytes& reply, const std::vector<ReplyChunk>&)> check;
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

Bytes joined(const std::vector<ReplyChunk>& chunks)
{
    Bytes all;
    for (const ReplyChunk& c : chunks) all.insert(all.end(), c.bytes.begin(), c.bytes.end());
    return all;
}

std::vector<FaultCase> fault_cases()
{
    const Bytes read2 = read_request(1, 1000, 2);
    return {
        {"none", "none", read2, true, [](const Bytes& reply, const auto& chunks) { EXPECT_EQ(joined(chunks), reply); }},
        {"silent", "silent", read2, false, [](const Bytes&, const auto& chunks) { EXPECT_TRUE(chunks.empty()); }},
        {"crc_high_byte_wrong", "crc", read2, true,
         [](const Bytes& reply, const auto& chunks) {
             const Bytes line = joined(chunks);
             ASSERT_EQ(line.size(), reply.size());
             EXPECT_TRUE(std::equal(reply.begin(), reply.end() - 1, line.begin()));
             EXPECT_NE(line.back(), reply.back());
         }},
        {"garbage_prefix", "garbage-prefix", read2, true,
         [](const Bytes& reply, const auto& chunks) {
             const Bytes line = joined(chunks);
             ASSERT_GT(line.size(), reply.size());
             const std::size_t prefix = line.size() - reply.size();
             for (std::size_t i = 0; i < prefix; ++i) EXPECT_NE(line[i], reply[0]);
             EXPECT_TRUE(std::equal(reply.begin(), reply.end(), line.begin() + static_cast<std::ptrdiff_t>(prefix)));
         }},
        {"trickle_short_reply_late", "trickle", write_request(1, 2000, {5}), true,
         [](const Bytes& reply, const auto& chunks) {
             EXPECT_EQ(joined(chunks), reply);
             std::int64_t previous = 0;
             for (const ReplyChunk& c : chunks) {
                 EXPECT_LT(c.delay_us - previous, 1000000);  // gap limit 1000 ms
                 previous = c.delay_us;
             }
             EXPECT_GT(chunks.back().delay_us, 1200000);  // reply limit 1200 ms
         }},
        {"trickle_long_reply_never_complete", "trickle", read_request(1, 1000, 20), true,
         [](const Bytes& reply, const auto& chunks) {
             EXPECT_LT(joined(chunks).size(), reply.size());
             EXPECT_LE(chunks.back().delay_us, 1200000 + trickle_gap_us * 2);
         }},
        {"exception", "exception", read2, false,
         [](const Bytes&, const auto& chunks) { EXPECT_EQ(joined(chunks), (with_crc({0x01, 0x83, 0x04}))); }},
        {"wrong_address", "wrong-address", read2, true,
         [](const Bytes& reply, const auto& chunks) {
             const Bytes line = joined(chunks);
             ASSERT_EQ(line.size(), reply.size());
             EXPECT_NE(line[0], reply[0]);
             EXPECT_TRUE(std::equal(reply.begin() + 1, reply.end() - 2, line.begin() + 1));
             EXPECT_TRUE(crc_ok(line));
         }},
        {"answer_below_inside", "answer-below=1100", read_request(1, 1000, 100), true,
         [](const Bytes& reply, const auto& chunks) { EXPECT_EQ(joined(chunks), reply); }},
        {"answer_below_crossing", "answer-below=1100", read_request(1, 1000, 101), false,
         [](const Bytes&, const auto& chunks) { EXPECT_TRUE(chunks.empty()); }},
        {"answer_below_write_above", "answer-below=1100", write_request(1, 2000, {5}), false,
         [](const Bytes&, const auto& chunks) { EXPECT_TRUE(chunks.empty()); }},
    };
}

class FaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, ShapesTheReply)
{
    const FaultCase& c = GetParam();
    const auto fault = parse_fault(c.fault);
    ASSERT_TRUE(fault.has_value());
    const RtuRequest request = request_of(c.request);
    EXPECT_EQ(fault_executes(*fault, request), c.executes);
    const Bytes reply = correct_reply(request);
    c.check(reply, shape_reply(*fault, request, reply));
}

INSTANTIATE_TEST_SUITE_P(Cases, FaultTest, ::testing::ValuesIn(fault_cases()),
                         [](const auto& info) { return info.param.name; });

TEST(FaultNames, OnlyKnownFaultsParse)
{
    for (const char* good : {"none", "silent", "crc", "garbage-prefix", "trickle", "exception", "wrong-address",
                             "answer-below=0", "answer-below=4000"})
        EXPECT_TRUE(parse_fault(good).has_value()) << good;
    for (const char* bad : {"", "loud", "answer-below", "answer-below=", "answer-below=-1", "answer-below=12x",
                            "answer-below=4001", "CRC"})
        EXPECT_FALSE(parse_fault(bad).has_value()) << bad;
    EXPECT_EQ(parse_fault("answer-below=400")->limit, 400);
}

}  // namespace
}  // namespace gnx::sim::test
