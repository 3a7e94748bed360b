// The master through a Modbus TCP gateway: MBAP frames in place of address
// and CRC, replies told by their transaction.
#include <gtest/gtest.h>

#include "unit/traffic_text.h"
#include "serial/modbus_master.h"
#include "serial/traffic_ring.h"
#include "support/fake_serial_port.h"
#include "support/recording_user_port.h"

namespace gnx {
namespace {

using test::Bytes;

// The MBAP frame of a PDU for a transaction and unit.
Bytes frame(std::uint16_t transaction, std::uint8_t unit, const Bytes& pdu, std::uint16_t protocol = 0)
{
    // The length field counts the unit byte along with the PDU, hence the one added: the six bytes
    // of two_words give 7, in a frame of 13 bytes.
    const auto length = static_cast<std::uint16_t>(pdu.size() + 1);
    Bytes out{static_cast<std::uint8_t>(transaction >> 8), static_cast<std::uint8_t>(transaction),
              static_cast<std::uint8_t>(protocol >> 8),    static_cast<std::uint8_t>(protocol),
              static_cast<std::uint8_t>(length >> 8),      static_cast<std::uint8_t>(length),
              unit};
    out.insert(out.end(), pdu.begin(), pdu.end());
    return out;
}

// Takes the first two bytes, high byte first, and does not check the size, so the request must
// hold at least two bytes.
std::uint16_t transaction_of(const Bytes& request) { return static_cast<std::uint16_t>((request[0] << 8) | request[1]); }

// The PDU of a good reply to a read of two registers: function 3, four data bytes, then 0x1234
// (4660) and 0xFFFE, which is -2 once sign-extended.
const Bytes two_words{0x03, 0x04, 0x12, 0x34, 0xFF, 0xFE};

// The order of the members matters: master is built from port, clock, user and texts, so it has to
// stay declared after them.
class MbapMasterTest : public ::testing::Test {
protected:
    MbapMasterTest()
    {
        port.mbap = true;
        port.open({"modbus-tcp://gw", 9600, std::nullopt});
        // Unit 7 has to agree with the unit the tests pass to frame(), or their replies would be
        // passed over as another unit's.
        master.set_slave_address(7);
        master.set_traffic(&ring);
    }

    // Every request is answered by what reply() makes of its transaction.
    void answer(std::function<std::vector<test::Arrival>(std::uint16_t)> reply)
    {
        // The responder keeps its own copy of reply, so it outlives this call. Whatever reply
        // itself captures by reference must still live until the last request is made.
        port.responder = [reply](const Bytes& request) { return reply(transaction_of(request)); };
    }

    std::string last_line() const
    {
        // end() is one past the newest entry, so something must have been logged before this is
        // called.
        const auto held = ring.at(ring.end() - 1);
        return traffic_meaning(held.frame, texts);
    }

    test::FakeClock clock;
    test::FakeSerialPort port{clock};
    test::RecordingUserPort user;
    Catalogue texts{Language::english};
    TrafficRing ring{16};
    ModbusMaster master{port, clock, user, texts};
};

TEST_F(MbapMasterTest, RequestsCarryTheHeaderAndUnitIdInsteadOfAddressAndCrc)
{
    answer([](std::uint16_t t) { return test::at_once(frame(t, 7, two_words)); });
    std::int32_t out[2] = {};
    ASSERT_EQ(master.read_registers(1000, 2, out), LinkResult::link_ok);
    EXPECT_EQ(out[0], 0x1234);
    EXPECT_EQ(out[1], -2);
    // The scripted frame carries this write's own transaction and unit, so its header fits; only
    // the function code in its PDU tells that it is no write echo.
    EXPECT_EQ(master.write_registers(2000, 1, out), LinkResult::link_timeout)
        << "no write echo was scripted: the read's reply must not be taken for it";
}

TEST_F(MbapMasterTest, WriteIsAnsweredByItsEcho)
{
    port.responder = [](const Bytes& request) {
        // Skips the seven header bytes and takes the next five: function, start and count. The
        // byte count and the values of the request are not part of an echo.
        Bytes echo(request.begin() + 7, request.begin() + 12);
        return test::at_once(frame(transaction_of(request), 7, echo));
    };
    const std::int32_t values[2] = {5, -1};
    ASSERT_EQ(master.write_registers(2000, 2, values), LinkResult::link_ok);
    ASSERT_EQ(port.writes.size(), 1u);
    // The transaction is taken from the request itself, so the test does not depend on where
    // numbering starts. The value -1 goes out as its low 16 bits, 0xFFFF.
    EXPECT_EQ(port.writes[0], frame(transaction_of(port.writes[0]), 7,
                                    {0x10, 0x07, 0xD0, 0x00, 0x02, 0x04, 0x00, 0x05, 0xFF, 0xFF}));
}

TEST_F(MbapMasterTest, EveryRequestHasANewTransaction)
{
    answer([](std::uint16_t t) { return test::at_once(frame(t, 7, two_words)); });
    std::int32_t out[2];
    for (int k = 0; k < 3; ++k) ASSERT_EQ(master.read_registers(1000, 2, out), LinkResult::link_ok);
    ASSERT_EQ(port.writes.size(), 3u);
    EXPECT_EQ(port.writes[0], frame(transaction_of(port.writes[0]), 7, {0x03, 0x03, 0xE8, 0x00, 0x02}));
    // The sum is an int; the cast brings it back to 16 bits, so that 0xFFFF is followed by 0 and
    // not by 0x10000.
    EXPECT_EQ(transaction_of(port.writes[1]), static_cast<std::uint16_t>(transaction_of(port.writes[0]) + 1));
    EXPECT_EQ(transaction_of(port.writes[2]), static_cast<std::uint16_t>(transaction_of(port.writes[0]) + 2));
}

TEST_F(MbapMasterTest, FramesOfOtherTransactionsUnitsOrProtocolsArePassedOverWhole)
{
    // A late reply to the attempt before (its words differ), another unit's
    // reply and a non-Modbus frame come first, all in one segment.
    answer([](std::uint16_t t) {
        // Each of the three foreign frames differs from the expected header in one field only
        // (transaction, unit, protocol) and has words of its own, so out[0] shows which frame was
        // taken.
        Bytes bytes = frame(static_cast<std::uint16_t>(t - 1), 7, {0x03, 0x04, 0xAA, 0xAA, 0xAA, 0xAA});
        for (const Bytes& more : {frame(t, 8, {0x03, 0x04, 0xBB, 0xBB, 0xBB, 0xBB}),
                                  frame(t, 7, {0x03, 0x04, 0xCC, 0xCC, 0xCC, 0xCC}, 1), frame(t, 7, two_words)})
            bytes.insert(bytes.end(), more.begin(), more.end());
        return test::at_once(bytes);
    });
    std::int32_t out[2] = {};
    ASSERT_EQ(master.read_registers(1000, 2, out), LinkResult::link_ok);
    EXPECT_EQ(out[0], 0x1234);
}

TEST_F(MbapMasterTest, ALateReplyAloneIsATimeOutAndNeverTheNextRequestsReply)
{
    // The first attempt's reply comes after its time-out, during the second.
    int request = 0;
    answer([&](std::uint16_t t) {
        ++request;
        if (request == 1) return std::vector<test::Arrival>{};
        // Here t - 1 is the first request's transaction, while unit, protocol and PDU would all
        // fit the second request.
        return std::vector<test::Arrival>{{5, frame(static_cast<std::uint16_t>(t - 1), 7, two_words)}};
    });
    std::int32_t out[2] = {};
    EXPECT_EQ(master.read_registers(1000, 2, out), LinkResult::link_timeout);
    EXPECT_EQ(master.read_registers(1000, 2, out), LinkResult::link_timeout);
    EXPECT_EQ(out[0], 0) << "the old transaction's words were taken";
}

TEST_F(MbapMasterTest, GatewayExceptionsEndTheAttemptAtOnceAndAreNamed)
{
    for (const auto& [code, message] :
         {std::pair<std::uint8_t, const char*>{0x0B, "gateway target device failed to respond"},
          {0x0A, "gateway path unavailable"}}) {
        SCOPED_TRACE(int(code));
        // 0x83 is function 3 with its high bit set, which marks an exception; the byte after it is
        // the exception code.
        answer([code](std::uint16_t t) { return test::at_once(frame(t, 7, {0x83, code})); });
        user.shown.clear();
        const std::int64_t started = clock.now;
        std::int32_t out[2];
        EXPECT_FALSE(master.read_registers_retry(1000, 2, out));
        EXPECT_EQ(master.exception_code(), code);
        // A single attempt that ran on to the gap limit of 1000 ms would already break this bound
        // of 300 ms for all three.
        EXPECT_LT(clock.now - started, 3 * 100) << "each attempt waits only for the gateway's answer";
        const auto errors = user.errors();
        // One message for the whole call, not one for each attempt; shown is cleared on every pass
        // so that the first code's message is not counted again.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("gateway did not get the request through"), std::string::npos);
        EXPECT_NE(last_line().find(message), std::string::npos) << last_line();
    }
}

TEST_F(MbapMasterTest, TheLogTellsTransactionUnitAndMeaning)
{
    answer([](std::uint16_t t) { return test::at_once(frame(t, 7, two_words)); });
    std::int32_t out[2];
    ASSERT_EQ(master.read_registers(1000, 2, out), LinkResult::link_ok);
    const std::uint16_t t = transaction_of(port.writes[0]);
    // A read that is answered leaves two entries, the request and then its reply.
    const auto request = ring.at(ring.end() - 2);
    EXPECT_EQ(traffic_meaning(request.frame, texts),
              "transaction " + std::to_string(t) + ", unit id 7: read 1000 family_code, count 2");
    // The reply's bytes hold neither start address nor count of registers, so this text also
    // depends on the request logged before it.
    EXPECT_EQ(last_line(), "transaction " + std::to_string(t) + ", unit id 7: read 1000 family_code, count 2: 4660 -2");
}

TEST_F(MbapMasterTest, AReplyCutOffIsATimeOutWithWhatCame)
{
    answer([](std::uint16_t t) {
        Bytes whole = frame(t, 7, two_words);
        // Nine bytes are the header, the function code and the byte count, without any register
        // word.
        return test::at_once(Bytes(whole.begin(), whole.begin() + 9));
    });
    std::int32_t out[2];
    EXPECT_EQ(master.read_registers(1000, 2, out), LinkResult::link_timeout);
    EXPECT_EQ(ring.at(ring.end() - 1).frame.bytes.size(), 9u);
    // The 13 can be told from the header alone: six bytes up to the end of the length field, plus
    // the 7 it announces.
    EXPECT_NE(last_line().find("9 of 13 bytes"), std::string::npos) << "[" << last_line() << "]";
}

TEST_F(MbapMasterTest, NoSilenceIsKeptBeforeARequest)
{
    answer([](std::uint16_t t) { return test::at_once(frame(t, 7, two_words), 0); });
    std::int32_t out[2];
    ASSERT_EQ(master.read_registers(1000, 2, out), LinkResult::link_ok);
    // Counted after the first read, so that a reply has just ended when the second request is
    // sent. On a serial line that is where the silence would make the clock sleep.
    const int sleeps = clock.sleeps;
    ASSERT_EQ(master.read_registers(1000, 2, out), LinkResult::link_ok);
    EXPECT_EQ(clock.sleeps, sleeps);
}

}  // namespace
}  // namespace gnx
