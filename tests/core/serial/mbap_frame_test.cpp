#include "serial/mbap_frame.h"

#include <gtest/gtest.h>

#include <array>

namespace gnx {
namespace {

TEST(MbapFrame, HeaderCarriesTransactionProtocolLengthAndUnit)
{
    std::array<std::uint8_t, mbap_header_size> out{};
    // A read of 125 registers from 1000 at unit 1: a PDU of five bytes.
    write_mbap_header(0x1234, 0x01, 5, out.data());
    EXPECT_EQ(out, (std::array<std::uint8_t, 7>{0x12, 0x34, 0x00, 0x00, 0x00, 0x06, 0x01}));
    EXPECT_EQ(read_mbap_header(out.data()), (MbapHeader{0x1234, 0, 6, 1}));
    write_mbap_header(0xFFFF, 247, 253, out.data());
    EXPECT_EQ(read_mbap_header(out.data()), (MbapHeader{0xFFFF, 0, 254, 247}));
}

TEST(MbapFrame, OnlyTheRequestsTransactionUnitAndProtocolAnswerIt)
{
    struct Case {
        MbapHeader header;
        bool answers;
    };
    const Case cases[] = {
        {{7, 0, 253, 1}, true},
        {{7, 0, 3, 1}, true},     // an exception's PDU
        {{6, 0, 253, 1}, false},  // a late reply to the attempt before
        {{8, 0, 253, 1}, false},
        {{7, 1, 253, 1}, false},  // not Modbus
        {{7, 0, 253, 2}, false},  // another unit behind the gateway
        {{7, 0, 1, 1}, false},    // no function code
        {{7, 0, 0, 1}, false},
        {{7, 0, 255, 1}, false},  // longer than any PDU
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.header.transaction << " " << c.header.protocol << " "
                                        << c.header.length << " " << int(c.header.unit));
        EXPECT_EQ(mbap_header_answers(c.header, 7, 1), c.answers);
    }
}

}  // namespace
}  // namespace gnx
