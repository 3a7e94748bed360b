// Each fault: which requests it is aimed at, whether the unit still carries
// out the request, and what goes on the line instead of the correct reply.
#include "fault.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "serial/crc16.h"
#include "sim_requests.h"

namespace gnx::sim::test {
namespace {

// Puts raw bytes through the real decoder, so the tests work on requests as decode_request
// understands them, including a function code it may not know.
RtuRequest request_of(const Bytes& bytes)
{
    RtuFrame frame;
    frame.bytes = bytes;
    return decode_request(frame);
}

bool crc_ok(const Bytes& b)
{
    // Without this check a very short reply would make size() - 2 wrap around or leave no byte to
    // compute the CRC over.
    if (b.size() < 3) return false;
    const Crc16 crc = crc16_modbus(b.data(), b.size() - 2);
    return b[b.size() - 2] == crc.first && b.back() == crc.second;
}

// A plausible correct reply: read of 2 registers, 9 bytes; or the echo of a write, 8 bytes.
Bytes correct_reply(const RtuRequest& r)
{
    // The echo always names register 2000 (0x07D0) and a count of 1, whatever the request was, so
    // it fits only the single-register write used in the cases below.
    if (r.kind == RequestKind::write) return with_crc({r.address, 0x10, 0x07, 0xD0, 0x00, 0x01});
    // The byte count is twice the register count and the data is filled with 0x11. Reading 20
    // registers therefore gives 3 + 40 + 2 = 45 bytes.
    Bytes b{r.address, 0x03, static_cast<std::uint8_t>(2 * r.count)};
    b.resize(3 + 2 * static_cast<std::size_t>(r.count), 0x11);
    return with_crc(b);
}

// executes tells whether the unit should still carry out the request, apart from what goes on the
// line. check receives the correct reply and the chunks made from it, and does its own comparison.
struct FaultCase {
    std::string name;
    std::string fault;
    Bytes request;
    bool executes;
    std::function<void(const Bytes& reply, const std::vector<ReplyChunk>&)> check;
    // GoogleTest finds this by argument lookup and prints the name in place of a dump of the
    // object's bytes.
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

// Puts the chunks together in their order and ignores their delays, for cases where only the bytes
// matter.
Bytes joined(const std::vector<ReplyChunk>& chunks)
{
    Bytes all;
    for (const ReplyChunk& c : chunks) all.insert(all.end(), c.bytes.begin(), c.bytes.end());
    return all;
}

std::vector<FaultCase> fault_cases()
{
    const Bytes read2 = read_request(1, 1000, 2);
    // The answer-below cases meet at the limit of 1100. A read of 100 registers from 1000 ends at
    // 1099 and is answered, while 101 registers reach 1100 and get silence, so one register at the
    // limit is enough to lose the whole request.
    return {
        {"none", "none", read2, true, [](const Bytes& reply, const auto& chunks) { EXPECT_EQ(joined(chunks), reply); }},
        {"silent", "silent", read2, false, [](const Bytes&, const auto& chunks) { EXPECT_TRUE(chunks.empty()); }},
        {"crc_high_byte_wrong", "crc", read2, true,
         [](const Bytes& reply, const auto& chunks) {
             const Bytes line = joined(chunks);
             ASSERT_EQ(line.size(), reply.size());
             // All bytes but the last must be untouched: only the high byte of the CRC, sent last,
             // is wrong.
             EXPECT_TRUE(std::equal(reply.begin(), reply.end() - 1, line.begin()));
             EXPECT_NE(line.back(), reply.back());
         }},
        {"garbage_prefix", "garbage-prefix", read2, true,
         [](const Bytes& reply, const auto& chunks) {
             const Bytes line = joined(chunks);
             ASSERT_GT(line.size(), reply.size());
             const std::size_t prefix = line.size() - reply.size();
             // No byte of the prefix may equal the unit's address, so a receiver that searches for
             // the address finds the true start of the reply. The intact reply follows right
             // behind.
             for (std::size_t i = 0; i < prefix; ++i) EXPECT_NE(line[i], reply[0]);
             EXPECT_TRUE(std::equal(reply.begin(), reply.end(), line.begin() + static_cast<std::ptrdiff_t>(prefix)));
         }},
        {"trickle_short_reply_late", "trickle", write_request(1, 2000, {5}), true,
         [](const Bytes& reply, const auto& chunks) {
             EXPECT_EQ(joined(chunks), reply);
             std::int64_t previous = 0;
             for (const ReplyChunk& c : chunks) {
                 // Delays count from one common start, so the gap is the difference between
                 // neighbours. Each gap stays below the gap limit while the last chunk still comes
                 // after the reply limit, so only a limit on the whole reply notices this fault.
                 EXPECT_LT(c.delay_us - previous, 1000000);  // gap limit 1000 ms
                 previous = c.delay_us;
             }
             EXPECT_GT(chunks.back().delay_us, 1200000);  // reply limit 1200 ms
         }},
        {"trickle_long_reply_never_complete", "trickle", read_request(1, 1000, 20), true,
         [](const Bytes& reply, const auto& chunks) {
             // This reply has 45 bytes, too many to trickle out in full, so its end is left off
             // and the sending stops within two gaps of the 1200 ms.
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
             // The address and the CRC are left out of this comparison. The CRC has to match the
             // changed address, so the reply is valid in itself and only its address gives it
             // away.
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
    // Execution is checked apart from the reply: with "crc" the unit acts on the request although
    // its answer is spoiled, and with "silent" it does neither.
    EXPECT_EQ(fault_executes(*fault, request), c.executes);
    const Bytes reply = correct_reply(request);
    c.check(reply, shape_reply(*fault, request, reply));
}

// GoogleTest allows only letters, digits and underscores in these names, so a case has a name of
// its own beside the fault text with its hyphens.
INSTANTIATE_TEST_SUITE_P(Cases, FaultTest, ::testing::ValuesIn(fault_cases()),
                         [](const auto& info) { return info.param.name; });

TEST(FaultNames, OnlyKnownFaultsParse)
{
    // Both ends of the limit, 0 and 4000, are allowed and 4001 is not; names are case-sensitive,
    // so "CRC" is refused.
    for (const char* good : {"none", "silent", "crc", "garbage-prefix", "trickle", "exception", "wrong-address",
                             "answer-below=0", "answer-below=4000"})
        EXPECT_TRUE(parse_fault(good).has_value()) << good;
    for (const char* bad : {"", "loud", "answer-below", "answer-below=", "answer-below=-1", "answer-below=12x",
                            "answer-below=4001", "CRC"})
        EXPECT_FALSE(parse_fault(bad).has_value()) << bad;
    EXPECT_EQ(parse_fault("answer-below=400")->limit, 400);
}

// A run of requests after a fault is set, and which of them get it.
struct AimCase {
    // requests and faulted run in parallel: entry i of faulted tells whether request i gets the
    // fault, so both need the same length.
    std::string name;
    std::string fault;
    std::vector<Bytes> requests;
    std::vector<bool> faulted;
    friend void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<AimCase> aim_cases()
{
    const Bytes ident = read_request(1, 1000, 125);       // covers 1000..1124
    const Bytes mode = write_request(1, 1035, {1});
    const Bytes trims = write_request(1, 1035, {1, 683, 683});
    const Bytes param = read_request(1, 2000, 87);
    const Bytes just_below = read_request(1, 1030, 5);    // 1030..1034
    const Bytes just_above = read_request(1, 1036, 2);
    // A well-formed frame with function 0x06 for register 0x040B, which is 1035. The case aimed at
    // 1035 still expects it to pass without the fault, although it names that register.
    const Bytes other_function = with_crc({0x01, 0x06, 0x04, 0x0B, 0x00, 0x01});
    // With both aims, only requests that touch the register are counted. In "exception at 1035
    // after 2" the first write is number 1, the two parameter reads do not count, and the long
    // read over 1000..1124 is number 2, where the fault begins and from then on stays.
    return {
        {"from_the_next_request", "silent", {ident, mode, param}, {true, true, true}},
        {"after_1_is_the_next", "silent after 1", {ident, mode}, {true, true}},
        {"after_3", "crc after 3", {ident, mode, param, ident, mode}, {false, false, true, true, true}},
        {"at_a_register", "silent at 1035", {ident, param, just_below, just_above, mode, trims, other_function},
         {true, false, false, false, true, true, false}},
        {"at_a_register_after_2_counts_only_those_requests", "exception at 1035 after 2",
         {mode, param, param, ident, mode, trims}, {false, false, false, true, true, true}},
        {"none_aims_at_nothing", "none", {ident, mode}, {false, false}},
    };
}

class FaultAimTest : public ::testing::TestWithParam<AimCase> {};

TEST_P(FaultAimTest, AppliesToTheRequestsItIsAimedAt)
{
    const AimCase& c = GetParam();
    std::string error;
    const auto fault = parse_fault_line(c.fault, error);
    ASSERT_TRUE(fault.has_value()) << error;
    // One object serves the whole run because it keeps the count of requests; for_request must be
    // called once for each request and in order.
    ArmedFault armed(*fault);
    for (std::size_t i = 0; i < c.requests.size(); ++i) {
        const FaultSpec got = armed.for_request(request_of(c.requests[i]));
        EXPECT_EQ(got.kind != FaultKind::none, c.faulted[i]) << "request " << i + 1;
        if (c.faulted[i]) {
            // The fault handed out is the complete one that was set, with its aim, not just its
            // kind.
            EXPECT_EQ(got, *fault);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FaultAimTest, ::testing::ValuesIn(aim_cases()),
                         [](const auto& info) { return info.param.name; });

TEST(FaultLines, TargetsParseAndReadBackAsWritten)
{
    struct Good {
        const char* text;
        FaultSpec fault;
        const char* read_back;
    };
    // The text read back is a standard form: "after" stands before "at", extra blanks are gone,
    // and "after 1" is dropped because it is the default. Register 0 is a real aim, so "at 0" must
    // survive and not be taken for no aim.
    const Good cases[] = {
        {"silent", {.kind = FaultKind::silent}, "silent"},
        {"none", {}, "none"},
        {"crc after 3", {.kind = FaultKind::crc, .after = 3}, "crc after 3"},
        {"  trickle \t at 1084 ", {.kind = FaultKind::trickle, .at = 1084}, "trickle at 1084"},
        {"exception at 1035 after 2", {.kind = FaultKind::exception, .after = 2, .at = 1035},
         "exception after 2 at 1035"},
        {"answer-below=1100 after 1", {.kind = FaultKind::answer_below, .limit = 1100}, "answer-below=1100"},
        {"wrong-address at 0", {.kind = FaultKind::wrong_address, .at = 0}, "wrong-address at 0"},
    };
    for (const Good& c : cases) {
        std::string error;
        const auto fault = parse_fault_line(c.text, error);
        ASSERT_TRUE(fault.has_value()) << c.text << ": " << error;
        EXPECT_EQ(*fault, c.fault) << c.text;
        EXPECT_EQ(fault_text(*fault), c.read_back);
        // The standard form has to parse to the same fault again, so a text that was reported can
        // be used as input.
        EXPECT_EQ(parse_fault_line(fault_text(*fault), error), fault) << c.text;
    }
    // The messages quote the offending word, or '' when the number is missing. Hexadecimal is
    // refused here although pin values accept it, and "none" may not be aimed, since there is
    // nothing to aim.
    const std::pair<const char*, const char*> bad[] = {
        {"", "a fault KIND is needed"},
        {"loud at 1035", "unknown fault 'loud'"},
        {"silent after", "'after' takes a whole number 1..1000000, not ''"},
        {"silent after 0", "not '0'"},
        {"silent after -2", "not '-2'"},
        {"silent after 1000001", "not '1000001'"},
        {"silent at", "'at' takes a register 0..3999, not ''"},
        {"silent at 4000", "not '4000'"},
        {"silent at 0x400", "not '0x400'"},
        {"silent at 1035 at 1036", "'at' is given twice"},
        {"silent after 2 after 3", "'after' is given twice"},
        {"silent now", "'now' is not 'after N' or 'at REG'"},
        {"silent 1035", "'1035' is not 'after N' or 'at REG'"},
        {"none at 1035", "'none' takes no 'after' or 'at'"},
    };
    for (const auto& [text, reason] : bad) {
        std::string error;
        EXPECT_FALSE(parse_fault_line(text, error).has_value()) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
    }
}

}  // namespace
}  // namespace gnx::sim::test
