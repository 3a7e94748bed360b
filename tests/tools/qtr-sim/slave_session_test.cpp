// A slave on the line: pacing of replies, the request trace, and which
// writes count as carried out.
#include "slave_session.h"

#include <gtest/gtest.h>

#include "sim_requests.h"
#include "support/fake_serial_port.h"

namespace gnx::sim::test {
namespace {

// Wires a session to a unit and records what it reports. Time is passed in by hand through send()
// and take_due(), so no test has to wait.
class SlaveSessionTest : public ::testing::Test {
protected:
    SlaveSession& start(SessionSettings settings)
    {
        // Each call makes a new session over the same unit: pending replies are gone, but the
        // registers keep their contents. The callbacks belong to the session and have to be set
        // again.
        session = std::make_unique<SlaveSession>(unit, settings);
        session->on_trace = [this](const std::string& line) { trace.push_back(line); };
        session->on_write = [this] { ++writes_saved; };
        return *session;
    }
    void send(const Bytes& bytes, std::int64_t at) { session->receive(bytes.data(), bytes.size(), at); }

    gnx::test::FakeClock clock;
    UnitModel unit{UnitIdentity{}, clock};
    std::unique_ptr<SlaveSession> session;
    std::vector<std::string> trace;
    int writes_saved = 0;
};

// The expected values follow from characters * 11 * 1000000 / baud, rounded up so that a reply is
// not called due before its last bit.
TEST(WireTime, ElevenBitsACharacterRoundedUpToTheMicrosecond)
{
    struct Case {
        std::size_t characters;
        int baud;
        std::int64_t us;
    };
    const Case cases[] = {
        {8, 9600, 9167},      // 88 bits: 9166.7 us
        {255, 9600, 292188},  // 2805 bits: 292187.5 us
        {13, 19200, 7448},    // 143 bits: 7447.9 us
        {19, 38400, 5443},    // one-register write and its echo: 5442.7 us
        {96, 9600, 110000},   // exactly 110 ms: nothing added
        {0, 9600, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(wire_time_us(c.characters, c.baud), c.us) << c.characters << " @ " << c.baud;
}

TEST_F(SlaveSessionTest, WithoutPaceReplyIsDueWhenTheRequestIsComplete)
{
    start({});
    const Bytes request = read_request(1, 1000, 2);
    send(Bytes(request.begin(), request.begin() + 4), 5000000);
    // With half a request received there is nothing to answer, so no due time may be set.
    EXPECT_FALSE(session->next_due().has_value());
    send(Bytes(request.begin() + 4, request.end()), 5030000);
    ASSERT_TRUE(session->next_due().has_value());
    EXPECT_EQ(*session->next_due(), 5030000);
    // The 9 bytes are address, function, byte count, two registers of two bytes and the CRC.
    // Taking them clears the due time.
    EXPECT_EQ(session->take_due(5030000).size(), 9u);
    EXPECT_FALSE(session->next_due().has_value());
}

TEST_F(SlaveSessionTest, PacedReplyWaitsForTheWireTimeFromTheFirstByte)
{
    start({1, 9600, true, {}});
    const Bytes request = read_request(1, 1000, 125);  // reply 255 bytes
    send(Bytes(request.begin(), request.begin() + 2), 5000250);
    send(Bytes(request.begin() + 2, request.end()), 5004000);
    // Request and reply together are 263 characters, 2893 bits, or 301355 us rounded up. Counted
    // from the first byte at 5000250, the reply is due at 5301605; the second chunk's time of
    // 5004000 must not shift it.
    const std::int64_t due = 5000250 + wire_time_us(8 + 255, 9600);
    ASSERT_TRUE(session->next_due().has_value());
    EXPECT_EQ(*session->next_due(), due);
    // One microsecond early yields nothing, and the reply stays queued for the next call.
    EXPECT_TRUE(session->take_due(due - 1).empty());
    EXPECT_EQ(session->take_due(due).size(), 255u);
}

TEST_F(SlaveSessionTest, TraceListsEveryRequestToThisSlaveEvenWhenSilent)
{
    FaultSpec silent{FaultKind::silent, 0};
    start({1, 9600, false, silent});
    // Five frames arrive in one read but three trace lines are expected: the one for address 2 is
    // not ours, and the function 6 request gets no line.
    send(concat({read_request(1, 1000, 125), read_request(2, 1000, 9), write_request(1, 2000, {1, 0x8000, 0xFFFF}),
                 with_crc({0x01, 0x06, 0x07, 0xD0, 0x00, 0x05}), write_request(1, 1087, {0x55AA})}),
         0);
    // A write lists its words in register order, as unsigned decimal numbers.
    EXPECT_EQ(trace, (std::vector<std::string>{"read 1000 125", "write 2000 3 = 1 32768 65535", "write 1087 1 = 21930"}));
    EXPECT_FALSE(session->next_due().has_value());
}

TEST_F(SlaveSessionTest, OnlyCarriedOutWritesAreReported)
{
    // A reply with a damaged CRC still follows a write that took effect, so it counts; with the
    // exception and silent faults the register must stay unchanged.
    for (const auto& [fault, saved] : {std::pair{FaultKind::none, 1}, std::pair{FaultKind::crc, 1},
                                       std::pair{FaultKind::exception, 0}, std::pair{FaultKind::silent, 0}}) {
        writes_saved = 0;
        start({1, 9600, false, {fault, 0}});
        send(write_request(1, 2020, {42}), 0);
        send(write_request(1, 3999, {1, 2}), 0);  // refused by the unit
        EXPECT_EQ(writes_saved, saved) << static_cast<int>(fault);
        EXPECT_EQ(unit.registers().get(2020) == 42, saved == 1) << static_cast<int>(fault);
        // Puts the register back to 0, so that a 42 left by this round cannot pass for the next
        // round's write. If this write is counted, the reset at the top of the loop drops it.
        send(write_request(1, 2020, {0}), 0);
    }
}

TEST_F(SlaveSessionTest, NewRequestEndsATrickle)
{
    start({1, 9600, false, {FaultKind::trickle, 0}});
    send(read_request(1, 1000, 20), 0);
    // Two gaps after the request, two bytes of the 45-byte reply have gone out and 43 are still
    // waiting.
    EXPECT_EQ(session->take_due(trickle_gap_us * 2).size(), 2u);
    send(read_request(1, 1000, 1), 500000);
    Bytes rest;
    // Polls for 4.5 simulated seconds in steps of 100 ms. Leftovers of the old reply would push
    // the sum above the 7 bytes of the new one.
    for (std::int64_t t = 500000; t <= 5000000; t += 100000) {
        const Bytes b = session->take_due(t);
        rest.insert(rest.end(), b.begin(), b.end());
    }
    EXPECT_EQ(rest.size(), 7u) << "only the new reply (read of one register) trickles";
}

// Strict: a request that starts sooner than 3.5 characters after the last
// byte on the line (the unit's own reply, or bytes it received) is not
// answered and is counted in the trace; one after the silence is answered,
// also when it arrives in pieces.
TEST_F(SlaveSessionTest, StrictUnitIgnoresARequestThatComesTooSoonAndCountsIt)
{
    const struct {
        int baud;
        std::int64_t silence_us;
    } cases[] = {{4800, 8021}, {9600, 4011}, {19200, 2006}, {38400, 1750}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baud);
        trace.clear();
        EXPECT_EQ(frame_silence_us(c.baud), c.silence_us);
        SessionSettings settings;
        settings.baud = c.baud;
        settings.strict = true;
        start(settings);
        const Bytes request = read_request(1, 1000, 2);
        std::int64_t t = 5000000;
        send(request, t);
        ASSERT_EQ(session->take_due(t).size(), 9u);

        // Too soon after the reply: not seen.
        t += c.silence_us - 1;
        send(request, t);
        EXPECT_FALSE(session->next_due().has_value());
        EXPECT_EQ(session->ignored_requests(), 1);
        // Too soon after the ignored request's bytes, though long after the reply.
        t += c.silence_us - 1;
        send(request, t);
        EXPECT_FALSE(session->next_due().has_value());
        // Bytes right before a request make it part of one garbled frame.
        t += c.silence_us;
        send(concat({Bytes{0x55, 0x55}, request}), t);
        EXPECT_FALSE(session->next_due().has_value());
        EXPECT_EQ(session->ignored_requests(), 3);

        // After the silence, in two pieces close together: answered.
        t += c.silence_us;
        send(Bytes(request.begin(), request.begin() + 3), t);
        send(Bytes(request.begin() + 3, request.end()), t + 10);
        ASSERT_TRUE(session->next_due().has_value());
        EXPECT_EQ(session->ignored_requests(), 3);

        const std::string needed = "needed " + std::to_string(c.silence_us) + " us)";
        EXPECT_EQ(trace, (std::vector<std::string>{
                             "read 1000 2",
                             "ignored 1: read 1000 2 (silence " + std::to_string(c.silence_us - 1) + " us, " + needed,
                             "ignored 2: read 1000 2 (silence " + std::to_string(c.silence_us - 1) + " us, " + needed,
                             "ignored 3: read 1000 2 (silence 0 us, " + needed,
                             "read 1000 2",
                         }));
    }

    // Without strict, the unit takes a request at once after its reply.
    trace.clear();
    start({});
    const Bytes request = read_request(1, 1000, 2);
    send(request, 5000000);
    ASSERT_EQ(session->take_due(5000000).size(), 9u);
    send(request, 5000001);
    EXPECT_TRUE(session->next_due().has_value());
    EXPECT_EQ(session->ignored_requests(), 0);
}

}  // namespace
}  // namespace gnx::sim::test
