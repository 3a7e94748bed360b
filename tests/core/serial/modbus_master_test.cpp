#include "serial/modbus_master.h"

#include <gtest/gtest.h>

#include "support/fake_serial_port.h"
#include "support/recording_user_port.h"
#include "serial/crc16.h"

namespace gnx {
namespace {

using test::Bytes;

Bytes with_crc(Bytes frame)
{
    const Crc16 crc = crc16_modbus(frame.data(), frame.size());
    frame.push_back(crc.first);
    frame.push_back(crc.second);
    return frame;
}

// A normal function 3 reply from address 1 carrying the given words.
Bytes read_reply(const std::vector<std::uint16_t>& words, std::uint8_t address = 1)
{
    Bytes frame{address, 0x03, static_cast<std::uint8_t>(2 * words.size())};
    for (auto w : words) {
        frame.push_back(static_cast<std::uint8_t>(w >> 8));
        frame.push_back(static_cast<std::uint8_t>(w & 0xFF));
    }
    return with_crc(frame);
}

class ModbusMasterTest : public ::testing::Test {
protected:
    ModbusMasterTest() { port.open({"/dev/fake", 9600, std::nullopt}); }

    // Every request gets the same scripted answer.
    void answer_with(std::vector<test::Arrival> arrivals)
    {
        port.responder = [arrivals](const Bytes&) { return arrivals; };
    }

    std::int64_t elapsed() const { return clock.now - started; }

    test::FakeClock clock;
    std::int64_t started = clock.now;
    test::FakeSerialPort port{clock};
    test::RecordingUserPort user;
    Catalogue texts{Language::english};
    ModbusMaster master{port, clock, user, texts};
};

TEST_F(ModbusMasterTest, ReadRequestIsAddressFunctionStartCountAndCrc)
{
    master.set_slave_address(7);
    answer_with({});
    std::int32_t out[125];
    master.read_registers(1000, 125, out);
    ASSERT_EQ(port.writes.size(), 1u);
    EXPECT_EQ(port.writes[0], with_crc({0x07, 0x03, 0x03, 0xE8, 0x00, 0x7D}));
    EXPECT_EQ(port.purges, 1);
}

TEST_F(ModbusMasterTest, WriteRequestSendsLow16BitsHighByteFirst)
{
    answer_with(test::at_once(with_crc({0x01, 0x10, 0x07, 0xD0, 0x00, 0x03})));
    const std::int32_t values[] = {-1, 0x1234, 65536 + 5};
    EXPECT_EQ(master.write_registers(2000, 3, values), LinkResult::link_ok);
    EXPECT_EQ(port.writes[0],
              with_crc({0x01, 0x10, 0x07, 0xD0, 0x00, 0x03, 0x06, 0xFF, 0xFF, 0x12, 0x34, 0x00, 0x05}));
}

TEST_F(ModbusMasterTest, ReadValuesAreSignExtended)
{
    answer_with(test::at_once(read_reply({0x0000, 0x7FFF, 0x8000, 0xFFFF, 0x022B})));
    std::int32_t out[5] = {};
    ASSERT_EQ(master.read_registers(0, 5, out), LinkResult::link_ok);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 32767);
    EXPECT_EQ(out[2], -32768);
    EXPECT_EQ(out[3], -1);
    EXPECT_EQ(out[4], 555);
}

// Replies that go wrong, each with the result and the fake time at which the
// collection gave up or finished.
struct ReplyCase {
    const char* name;
    std::vector<test::Arrival> arrivals;
    LinkResult result;
    std::int64_t ends_at;  // ms after the request
};

class ReplyCollection : public ModbusMasterTest, public ::testing::WithParamInterface<ReplyCase> {};

Bytes good_reply() { return read_reply({0x1111, 0x2222, 0x3333}); }

Bytes short_by_one()
{
    Bytes b = good_reply();
    b.pop_back();
    return b;
}

Bytes bad_crc_high()
{
    Bytes b = good_reply();
    b.back() ^= 0x01;
    return b;
}

Bytes garbage_then_reply()
{
    Bytes b{0x00, 0x55, 0xFE, 0x03};
    const Bytes r = good_reply();
    b.insert(b.end(), r.begin(), r.end());
    return b;
}

// A reply to another request, then this one's: the first is passed over.
Bytes other_reply_then_reply(const Bytes& other)
{
    Bytes b = other;
    const Bytes r = good_reply();
    b.insert(b.end(), r.begin(), r.end());
    return b;
}

std::vector<test::Arrival> first_byte_after(std::int64_t ms)
{
    const Bytes r = good_reply();
    return {{ms, {r[0]}}, {1, Bytes(r.begin() + 1, r.end())}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyCollection,
    ::testing::Values(
        ReplyCase{"complete", test::at_once(good_reply(), 20), LinkResult::link_ok, 20},
        ReplyCase{"one_byte_short_times_out_after_the_gap", test::at_once(short_by_one(), 20),
                  LinkResult::link_timeout, 20 + 1001},
        ReplyCase{"garbage_before_the_address_is_skipped", test::at_once(garbage_then_reply(), 20),
                  LinkResult::link_ok, 20},
        ReplyCase{"wrong_crc_high_byte", test::at_once(bad_crc_high(), 20), LinkResult::link_crc_error, 20},
        ReplyCase{"silence_times_out_at_the_first_gap", {}, LinkResult::link_timeout, 1001},
        // 11 bytes 150 ms apart: no gap reaches 1000 ms, but the reply is not complete by 1200 ms.
        ReplyCase{"trickle_times_out_at_1200_ms", test::trickle(good_reply(), 150), LinkResult::link_timeout, 1201},
        ReplyCase{"first_byte_at_exactly_1000_ms_is_in_time", first_byte_after(1000), LinkResult::link_ok, 1001},
        ReplyCase{"first_byte_after_1000_ms_is_too_late", first_byte_after(1001), LinkResult::link_timeout, 1001},
        ReplyCase{"exception_reply_is_a_timeout", test::at_once(with_crc({0x01, 0x83, 0x02}), 20),
                  LinkResult::link_timeout, 20 + 1001},
        // Late replies to earlier requests (another count, a write's echo)
        // are not taken for this one, whatever their length.
        ReplyCase{"reply_with_another_byte_count_is_passed_over",
                  test::at_once(other_reply_then_reply(read_reply({0x0101, 0x0301, 0x0603, 0x0101})), 20),
                  LinkResult::link_ok, 20},
        ReplyCase{"write_echo_of_the_same_length_is_passed_over",
                  test::at_once(other_reply_then_reply(with_crc({0x01, 0x10, 0x00, 0x64, 0x00, 0x03, 0x01})), 20),
                  LinkResult::link_ok, 20},
        ReplyCase{"exception_then_nothing_is_a_timeout_after_the_gap",
                  test::at_once(with_crc({0x01, 0x83, 0x04, 0x01, 0x03, 0x06}), 20), LinkResult::link_timeout,
                  20 + 1001},
        // Dropped bytes still count as activity on the line for the gap limit.
        ReplyCase{"reply_from_another_address_is_dropped", test::at_once(read_reply({1, 2, 3}, 2), 20),
                  LinkResult::link_timeout, 20 + 1001}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ReplyCollection, EndsWithTheExpectedResultInTime)
{
    answer_with(GetParam().arrivals);
    std::int32_t out[3] = {-7, -7, -7};
    EXPECT_EQ(master.read_registers(100, 3, out), GetParam().result);
    EXPECT_EQ(elapsed(), GetParam().ends_at);
    if (GetParam().result == LinkResult::link_ok) {
        EXPECT_EQ(out[0], 0x1111);
        EXPECT_EQ(out[2], 0x3333);
    } else {
        EXPECT_EQ(out[0], -7) << "a failed read leaves the output untouched";
    }
}

// A unit that answers an attempt after the master gave up on it: the retry
// takes that late reply, and the retry's own reply comes while the next
// request waits. The next request gets its own values, not the leftover's,
// and a write after it is not confused by the leftover either.
TEST_F(ModbusMasterTest, LateReplyToAnEarlierAttemptIsNotTakenForTheNextRequest)
{
    const Bytes block_a = read_reply({0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA});
    const Bytes block_b = read_reply({0x0303, 0x0303, 0x0303});
    const Bytes same_count = read_reply({0xBBBB, 0xBBBB, 0xBBBB, 0xBBBB});
    int request = 0;
    port.responder = [&](const Bytes&) -> std::vector<test::Arrival> {
        switch (request++) {
        case 0: return {};                           // the unit is busy: no reply in time
        case 1: return test::at_once(block_a, 50);   // the reply to the first attempt
        case 2: {                                    // the second attempt's reply, then B's
            Bytes both = block_a;
            both.insert(both.end(), block_b.begin(), block_b.end());
            return test::at_once(both, 5);
        }
        default: return test::at_once(same_count, 5);
        }
    };
    std::int32_t a[4] = {};
    ASSERT_TRUE(master.read_registers_retry(100, 4, a));
    EXPECT_EQ(a[0], -21846);
    std::int32_t b[3] = {};
    ASSERT_EQ(master.read_registers(200, 3, b), LinkResult::link_ok);
    EXPECT_EQ(b[0], 0x0303) << "a reply of another byte count is passed over";
    EXPECT_EQ(b[2], 0x0303);
    EXPECT_TRUE(user.shown.empty());
}

// A late reply of the same length as the next request's cannot be told by
// its bytes: a retried request waits until the line is quiet, so it is gone
// with the next request's purge.
TEST_F(ModbusMasterTest, RetriedRequestWaitsForTheLineToGoQuietBeforeTheNext)
{
    const Bytes first = read_reply({0xAAAA, 0xAAAA, 0xAAAA});
    const Bytes second = read_reply({0x0303, 0x0303, 0x0303});
    int request = 0;
    port.responder = [&](const Bytes&) -> std::vector<test::Arrival> {
        switch (request++) {
        case 0: return {};
        // The late reply to the first attempt, then the retry's own 30 ms later.
        case 1: return {{50, first}, {30, first}};
        default: return test::at_once(second, 5);
        }
    };
    std::int32_t a[3] = {};
    ASSERT_TRUE(master.read_registers_retry(100, 3, a));
    EXPECT_EQ(elapsed(), 1001 + 50 + 30 + ModbusMaster::late_reply_quiet_ms + 1);
    std::int32_t b[3] = {};
    ASSERT_EQ(master.read_registers(200, 3, b), LinkResult::link_ok);
    EXPECT_EQ(b[0], 0x0303);

    // A request that succeeds at once waits only for the line's silence.
    const std::int64_t before = clock.now;
    ASSERT_TRUE(master.read_registers_retry(200, 3, b));
    EXPECT_EQ(clock.now - before, line_silence_us(9600) / 1000 + 5);
}

TEST_F(ModbusMasterTest, BytesAfterAReplyAreKeptForTheNextCollection)
{
    Bytes two = good_reply();
    const Bytes next = read_reply({0x4444, 0x5555, 0x6666});
    two.insert(two.end(), next.begin(), next.end());
    answer_with(test::at_once(two));
    std::int32_t out[3];
    ASSERT_EQ(master.read_registers(100, 3, out), LinkResult::link_ok);
    EXPECT_EQ(out[0], 0x1111);

    answer_with({});  // the unit stays silent: the leftover reply is taken despite the purge
    ASSERT_EQ(master.read_registers(100, 3, out), LinkResult::link_ok);
    EXPECT_EQ(out[0], 0x4444);
}

TEST_F(ModbusMasterTest, ClosedPortNegativeStartAndRefusedWriteAreTimeoutsWithoutWaiting)
{
    std::int32_t out[1];
    EXPECT_EQ(master.read_registers(-1, 1, out), LinkResult::link_timeout);
    port.refuse_writes = true;
    EXPECT_EQ(master.read_registers(0, 1, out), LinkResult::link_timeout);
    port.close();
    EXPECT_EQ(master.write_registers(0, 1, out), LinkResult::link_timeout);
    EXPECT_TRUE(port.writes.empty());
    EXPECT_EQ(elapsed(), 0);
}

TEST_F(ModbusMasterTest, RetryShowsExactlyOneMessageAfterThreeFailures)
{
    struct Case {
        Language language;
        std::vector<test::Arrival> arrivals;
        MsgId message;
    } cases[] = {
        {Language::english, {}, MsgId::MsgLinkTimeout},
        {Language::german, {}, MsgId::MsgLinkTimeout},
        {Language::french, test::at_once(bad_crc_high()), MsgId::MsgLinkCrc},
    };
    for (const auto& c : cases) {
        user.shown.clear();
        port.writes.clear();
        texts.set_language(c.language);
        answer_with(c.arrivals);
        std::int32_t out[3];
        EXPECT_FALSE(master.read_registers_retry(100, 3, out));
        EXPECT_EQ(port.writes.size(), 3u);
        ASSERT_EQ(user.shown.size(), 1u);
        EXPECT_EQ(user.errors().at(0), message_text(c.message, c.language));
    }
}

TEST_F(ModbusMasterTest, RetryStopsAtTheFirstSuccessWithoutAMessage)
{
    int calls = 0;
    port.responder = [&](const Bytes&) {
        return ++calls == 1 ? std::vector<test::Arrival>{} : test::at_once(with_crc({0x01, 0x10, 0x0B, 0xB8, 0x00, 0x01}));
    };
    const std::int32_t value = 1;
    EXPECT_TRUE(master.write_registers_retry(3000, 1, &value));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(user.shown.empty());
}

// The silence before every request, at each baud rate of the unit: counted
// from the last byte of a reply, and from the last byte of one that ran into
// the time-out; the wait steps the clock (it blocks, it does not poll).
TEST_F(ModbusMasterTest, EveryRequestWaitsThreeAndAHalfCharactersAfterTheLastByte)
{
    const struct {
        int baud;
        std::int64_t silence_us;
    } cases[] = {{4800, 8021}, {9600, 4011}, {19200, 2006}, {38400, 1750}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baud);
        ASSERT_EQ(line_silence_us(c.baud), c.silence_us);
        port.open({"/dev/fake", c.baud, std::nullopt});
        std::int32_t out[3];

        // After a reply taken 5 ms after its request.
        port.writes.clear();
        port.write_times_us.clear();
        answer_with(test::at_once(good_reply(), 5));
        const int sleeps = clock.sleeps;
        ASSERT_EQ(master.read_registers(100, 3, out), LinkResult::link_ok);
        ASSERT_EQ(master.read_registers(100, 3, out), LinkResult::link_ok);
        ASSERT_EQ(port.write_times_us.size(), 2u);
        EXPECT_EQ(port.write_times_us[1] - port.write_times_us[0], 5000 + c.silence_us);
        EXPECT_GT(clock.sleeps, sleeps);

        // After a time-out whose last byte (noise before any reply) came
        // 1200 ms after the request.
        port.write_times_us.clear();
        answer_with(test::trickle(Bytes(12, 0x55), 100));
        EXPECT_EQ(master.read_registers(100, 3, out), LinkResult::link_timeout);
        answer_with(test::at_once(good_reply(), 5));
        ASSERT_EQ(master.read_registers(100, 3, out), LinkResult::link_ok);
        ASSERT_EQ(port.write_times_us.size(), 2u);
        EXPECT_EQ(port.write_times_us[1] - port.write_times_us[0], 1200000 + c.silence_us);

        // After a time-out with nothing received, the silence has long passed.
        port.write_times_us.clear();
        answer_with({});
        EXPECT_EQ(master.read_registers(100, 3, out), LinkResult::link_timeout);
        ASSERT_EQ(master.read_registers(100, 3, out), LinkResult::link_timeout);
        EXPECT_EQ(port.write_times_us[1] - port.write_times_us[0], (ModbusMaster::gap_limit_ms + 1) * 1000);
    }
}

// An exception reply keeps the attempts and their time-outs, and the message
// after the last one names the exception instead of a connection failure.
TEST_F(ModbusMasterTest, ExceptionReplyEndsWithTheExceptionItsCodeNames)
{
    const struct {
        bool write;
        Bytes reply;  // without the CRC
        bool good_crc;
        int code;
        Language language;
        const char* message;
    } cases[] = {
        {false, {0x01, 0x83, 0x01}, true, 1, Language::english,
         "The unit refused the request (Modbus exception 1: illegal function). Function aborted."},
        {false, {0x01, 0x83, 0x02}, true, 2, Language::english,
         "The unit refused the request (Modbus exception 2: illegal data address). Function aborted."},
        {true, {0x01, 0x90, 0x03}, true, 3, Language::english,
         "The unit refused the request (Modbus exception 3: illegal data value). Function aborted."},
        {false, {0x01, 0x83, 0x04}, true, 4, Language::english,
         "The unit refused the request (Modbus exception 4: server device failure). Function aborted."},
        {false, {0x01, 0x83, 0x0C}, true, 12, Language::english,
         "The unit refused the request (Modbus exception 12). Function aborted."},
        // A gateway's own exceptions: the unit was not reached.
        {false, {0x01, 0x83, 0x0B}, true, 11, Language::english,
         "The gateway did not get the request through to the unit (Modbus exception 11: gateway target device "
         "failed to respond). Function aborted."},
        {true, {0x01, 0x90, 0x0A}, true, 10, Language::german,
         "Das Gateway hat die Anfrage nicht zum Gerät gebracht (Modbus-Ausnahme 10: Gateway-Pfad nicht "
         "verfügbar). Funktion abgebrochen."},
        {false, {0x01, 0x83, 0x02}, true, 2, Language::german,
         "Das Gerät hat die Anfrage abgelehnt (Modbus-Ausnahme 2: unzulässige Registeradresse). "
         "Funktion abgebrochen."},
        {true, {0x01, 0x90, 0x0C}, true, 12, Language::french,
         "L´appareil a refusé la requête (exception Modbus 12). Annulation de la fonction."},
        {false, {0x01, 0x83, 0x0B}, true, 11, Language::french,
         "La passerelle n´a pas transmis la requête à l´appareil (exception Modbus 11 : l´appareil derrière la "
         "passerelle ne répond pas). Annulation de la fonction."},
        // A garbled exception reply is no word from the unit.
        {false, {0x01, 0x83, 0x02}, false, 0, Language::english, "Connection failure (Time-Out). Function aborted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        user.shown.clear();
        port.writes.clear();
        texts.set_language(c.language);
        Bytes reply = with_crc(c.reply);
        if (!c.good_crc) reply.back() ^= 0xFF;
        answer_with(test::at_once(reply));
        const std::int64_t before = clock.now;
        std::int32_t values[3] = {};
        EXPECT_FALSE(c.write ? master.write_registers_retry(100, 3, values) : master.read_registers_retry(100, 3, values));
        EXPECT_EQ(port.writes.size(), 3u);
        EXPECT_GE(clock.now - before, 3 * ModbusMaster::gap_limit_ms);
        EXPECT_EQ(master.exception_code(), c.code);
        ASSERT_EQ(user.errors().size(), 1u);
        EXPECT_EQ(user.errors().at(0), c.message);
    }
}

TEST_F(ModbusMasterTest, WaitingBlocksOnThePortInsteadOfPolling)
{
    answer_with({});
    std::int32_t out[1];
    EXPECT_EQ(master.read_registers(0, 1, out), LinkResult::link_timeout);
    // One wait until the gap limit has passed, not a spin of empty polls.
    EXPECT_LE(port.waits, 2);
}

}  // namespace
}  // namespace gnx
