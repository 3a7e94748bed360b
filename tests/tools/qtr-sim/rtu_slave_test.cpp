// Replies of the unit to function 3 and 16, byte for byte, and its exception
// replies to requests it cannot carry out.
#include "rtu_slave.h"

#include <gtest/gtest.h>

#include <string>

#include "sim_requests.h"
#include "support/fake_serial_port.h"

namespace gnx::sim::test {
namespace {

// Runs requests straight through decoding and execution, without framer or line, against a unit
// with the default identity.
class RtuSlaveTest : public ::testing::Test {
protected:
    // Only the bytes of the frame are filled in; its arrival time plays no part in the content of
    // a reply.
    Bytes answer(const Bytes& request)
    {
        RtuFrame frame;
        frame.bytes = request;
        return execute_request(decode_request(frame), unit);
    }

    // Declared before the unit, since members are built in this order and the unit is constructed
    // with the clock.
    gnx::test::FakeClock clock;
    UnitModel unit{UnitIdentity{}, clock};
};

TEST_F(RtuSlaveTest, ReadOfFamilyAndFirmwareIsByteExact)
{
    // 0x03E8 is register 1000. In the reply, byte count 4 is followed by 0x022B = 555 and 0x027B =
    // 635, high byte first.
    const Bytes request{0x01, 0x03, 0x03, 0xE8, 0x00, 0x02, 0x44, 0x7B};
    EXPECT_EQ(read_request(1, 1000, 2), request);
    EXPECT_EQ(answer(request), (Bytes{0x01, 0x03, 0x04, 0x02, 0x2B, 0x02, 0x7B, 0xCA, 0xC0}));
}

TEST_F(RtuSlaveTest, WriteIsEchoedAndReadsBackByteExact)
{
    const Bytes request{0x01, 0x10, 0x07, 0xDA, 0x00, 0x02, 0x04, 0x12, 0x34, 0xFF, 0xFF, 0x1D, 0xBA};
    EXPECT_EQ(write_request(1, 2010, {0x1234, 0xFFFF}), request);
    // The echo stops after start and count; the data words are not sent back, so the CRC differs
    // from the request's.
    EXPECT_EQ(answer(request), (Bytes{0x01, 0x10, 0x07, 0xDA, 0x00, 0x02, 0x61, 0x47}));
    EXPECT_EQ(answer(read_request(1, 2010, 2)), (Bytes{0x01, 0x03, 0x04, 0x12, 0x34, 0xFF, 0xFF, 0xBF, 0x35}));
}

TEST_F(RtuSlaveTest, LargestRequestsAreAnswered)
{
    // Address, function, byte count and two CRC bytes make 5, plus 250 data bytes: 255 in all.
    EXPECT_EQ(answer(read_request(1, 3000, 125)).size(), 5u + 2 * 125);
    Bytes write{0x01, 0x10, 0x0B, 0xB8, 0x00, 123, 246};
    // Register 3000 + i receives i, so the last one, 3122, must hold 122.
    for (int i = 0; i < 123; ++i) write.insert(write.end(), {0x00, static_cast<std::uint8_t>(i)});
    EXPECT_EQ(answer(with_crc(write)), (with_crc({0x01, 0x10, 0x0B, 0xB8, 0x00, 123})));
    EXPECT_EQ(unit.registers().get(3122), 122);
}

struct ExceptionCase {
    std::string name;
    Bytes request;
    std::uint8_t function;
    std::uint8_t code;
    friend void PrintTo(const ExceptionCase& c, std::ostream* os) { *os << c.name; }
};

// Asks for 124 registers, one more than the largest write answered above. Its byte count of 248
// agrees with that, so the register count is the only thing to refuse.
Bytes oversized_write()
{
    Bytes b{0x01, 0x10, 0x07, 0xD0, 0x00, 124, 248};
    b.resize(b.size() + 248, 0);
    return with_crc(b);
}

class ExceptionReplyTest : public RtuSlaveTest, public ::testing::WithParamInterface<ExceptionCase> {};

TEST_P(ExceptionReplyTest, AnswersWithExceptionAndChangesNothing)
{
    // Snapshot taken before the request. The write cases here start at 2000 or above, so comparing
    // from 2000 covers their targets.
    const auto before = unit.registers().words();
    const ExceptionCase& c = GetParam();
    EXPECT_EQ(answer(c.request), exception_reply(1, c.function, c.code));
    for (int r = 2000; r < register_count; ++r) ASSERT_EQ(unit.registers().get(r), before[static_cast<std::size_t>(r)]) << r;
}

// Code 3 is expected for a bad count and code 2 for a range that leaves the register space: 3999
// exists, 4000 does not. The byte-count case announces two registers but brings 2 data bytes
// instead of 4. Function 6 is framed like a request but answered with code 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExceptionReplyTest,
    ::testing::Values(ExceptionCase{"read_of_none", read_request(1, 1000, 0), 0x03, 0x03},
                      ExceptionCase{"read_of_126", read_request(1, 1000, 126), 0x03, 0x03},
                      ExceptionCase{"read_past_the_end", read_request(1, 3999, 2), 0x03, 0x02},
                      ExceptionCase{"write_of_124", oversized_write(), 0x10, 0x03},
                      ExceptionCase{"write_past_the_end", write_request(1, 3999, {1, 2}), 0x10, 0x02},
                      ExceptionCase{"byte_count_not_twice_count",
                                    with_crc({0x01, 0x10, 0x07, 0xD0, 0x00, 0x02, 0x02, 0x00, 0x01}), 0x10, 0x03},
                      ExceptionCase{"write_single_register", with_crc({0x01, 0x06, 0x07, 0xD0, 0x00, 0x05}), 0x06,
                                    0x01}),
    [](const auto& info) { return info.param.name; });

TEST(ExceptionReply, IsByteExact)
{
    // The function byte comes back with its top bit set: 0x03 becomes 0x83.
    EXPECT_EQ(exception_reply(1, 0x03, 0x02), (Bytes{0x01, 0x83, 0x02, 0xC0, 0xF1}));
}

}  // namespace
}  // namespace gnx::sim::test
