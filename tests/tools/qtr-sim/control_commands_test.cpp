// Lines of the control channel and the pins they and the command line set:
// what each line means, why a bad one is refused, and what carrying one out
// does to the running unit.
#include "control_commands.h"

#include <gtest/gtest.h>

#include "sim_requests.h"
#include "slave_session.h"
#include "support/fake_serial_port.h"
#include "unit_model.h"
#include "unit_registers.h"

namespace gnx::sim::test {
namespace {

using Kind = ControlCommand::Kind;

// fault is compared only in rows of Kind::fault and pin only in rows of Kind::pin; in other rows
// these two are fillers.
struct GoodLine {
    const char* line;
    Kind kind;
    FaultKind fault;
    PinChange pin;
};

TEST(ControlLines, GoodLinesAndWhatTheyMean)
{
    // Register values are kept as 16-bit words, so negative numbers are expected in two's
    // complement: -421 becomes 65536 - 421 = 65115 = 0xFE5B, and -32768 becomes 0x8000. "unset
    // all" is told from a single release by register -1.
    const GoodLine cases[] = {
        {"fault silent", Kind::fault, FaultKind::silent, {}},
        {"  fault\tnone \r", Kind::fault, FaultKind::none, {}},
        {"fault answer-below=1100", Kind::fault, FaultKind::answer_below, {}},
        {"fault silent after 2", Kind::fault, FaultKind::silent, {}},
        {"fault crc at 1035", Kind::fault, FaultKind::crc, {}},
        {"watchdog 1500", Kind::watchdog, FaultKind::none, {}},
        {"current-input 4.5", Kind::current_input, FaultKind::none, {}},
        {"set 1027 2", Kind::pin, FaultKind::none, {1027, 2}},
        {"set 1027=4", Kind::pin, FaultKind::none, {1027, 4}},
        {"set 1015 4001", Kind::pin, FaultKind::none, {1015, 4001}},
        {"set 1015 -421", Kind::pin, FaultKind::none, {1015, 0xFE5B}},
        {"set 1122 0x1A2B", Kind::pin, FaultKind::none, {1122, 0x1A2B}},
        {"set 1123 0XFFFF", Kind::pin, FaultKind::none, {1123, 0xFFFF}},
        {"set 0 65535", Kind::pin, FaultKind::none, {0, 0xFFFF}},
        {"set 3999 -32768", Kind::pin, FaultKind::none, {3999, 0x8000}},
        {"unset 1027", Kind::pin, FaultKind::none, {1027, std::nullopt}},
        {"unset all", Kind::pin, FaultKind::none, {-1, std::nullopt}},
        {"", Kind::nothing, FaultKind::none, {}},
        {"   ", Kind::nothing, FaultKind::none, {}},
        {"# fault silent", Kind::nothing, FaultKind::none, {}},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        const auto command = parse_control_line(c.line, error);
        // Blank lines and comments must also yield a command, of Kind::nothing; an empty result is
        // kept for lines that are refused with an error.
        ASSERT_TRUE(command.has_value()) << error;
        EXPECT_EQ(command->kind, c.kind);
        // Only the kind of fault is compared here, so the limit in "answer-below=1100" and the
        // aims "after 2" and "at 1035" may differ without failing this test.
        if (c.kind == Kind::fault) {
            EXPECT_EQ(command->fault.kind, c.fault);
        }
        if (c.kind == Kind::pin) {
            EXPECT_EQ(command->pin, c.pin);
        }
    }
}

TEST(ControlLines, BadLinesAreRefusedWithTheirReason)
{
    // Each second text is only a part of the expected message, so the wording around it may
    // change. Several rows sit one step outside a range: register 4000 after 3999, value 65536
    // after 65535, and -32769 below -32768.
    const std::pair<const char*, const char*> cases[] = {
        {"bogus", "unknown command 'bogus'"},
        {"Fault silent", "unknown command 'Fault'"},
        {"fault", "a fault KIND is needed"},
        {"fault loud", "unknown fault 'loud'"},
        {"fault silent now", "'now' is not 'after N' or 'at REG'"},
        {"set 1027", "set takes a register and a value"},
        {"set 1027 2 3", "set takes a register and a value"},
        {"set 4000 1", "register '4000'"},
        {"set -1 1", "register '-1'"},
        {"set 10x 1", "register '10x'"},
        {"set 1027 65536", "value '65536'"},
        {"set 1027 -32769", "value '-32769'"},
        {"set 1027 0x10000", "value '0x10000'"},
        {"set 1027 0x-1", "value '0x-1'"},
        {"set 1027 two", "value 'two'"},
        {"set 1027=", "value ''"},
        {"unset", "unset takes one register"},
        {"unset everything", "register 'everything'"},
        {"fault silent at 4000", "'at' takes a register"},
        {"fault silent after 0", "'after' takes a whole number"},
        {"watchdog", "watchdog takes one value"},
        {"watchdog -5", "'-5' is not a whole number of milliseconds"},
        {"watchdog 100 200", "watchdog takes one value"},
        {"current-input 25", "'25' is not a current 0..24 mA"},
        {"current-input 4,5", "'4,5' is not a current"},
        {"current-input", "current-input takes one value"},
    };
    for (const auto& [line, reason] : cases) {
        std::string error;
        EXPECT_FALSE(parse_control_line(line, error).has_value()) << line;
        EXPECT_NE(error.find(reason), std::string::npos) << line << ": " << error;
    }
}

TEST(PinOptions, SetAndReleaseTexts)
{
    std::string error;
    // The option form needs the equals sign, unlike a "set" line, which also takes a space; that
    // is why "1158 1" is among the bad texts below. Hexadecimal works in both: 0x0FA1 is 4001.
    EXPECT_EQ(parse_pin("1158=1", error), (PinChange{1158, 1}));
    EXPECT_EQ(parse_pin("1149=0x0FA1", error), (PinChange{1149, 4001}));
    EXPECT_EQ(parse_release("1158", error), (PinChange{1158, std::nullopt}));
    // Releasing everything is the default PinChange, which has no value and names no single
    // register.
    EXPECT_EQ(parse_release("all", error), PinChange{});
    for (const char* bad : {"1158", "=1", "1158=", "1158 1", "99999=1"}) {
        // Clearing first makes sure that the message found afterwards comes from this call and not
        // from the previous text.
        error.clear();
        EXPECT_FALSE(parse_pin(bad, error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_FALSE(parse_release("", error).has_value());
}

// Carrying out lines on a unit and its session, as the control channel does.
class ControlRunTest : public ::testing::Test {
protected:
    // Every line acts on the same unit and session, so effects add up over the lines of one test.
    ControlOutcome run(const char* line) { return run_control_line(line, unit, session); }
    // Sends a read of one register; its value, or nothing when no correct reply came.
    std::optional<std::uint16_t> read_on_line(int address)
    {
        const Bytes request = read_request(1, address, 1);
        session.receive(request.data(), request.size(), now_us);
        // The reply is collected at the very time the request came in, so a reply that a fault
        // delays would count as missing here.
        const Bytes reply = session.take_due(now_us);
        // Time moves on a second before the reply is checked, so the next request is set apart
        // from this one even when no correct reply came.
        now_us += 1000000;
        // A good reply to a one-register read has 7 bytes: address, function, byte count, two data
        // bytes and two CRC bytes. The size test must come first, since the indexing and the end()
        // - 2 below rely on it.
        if (reply.size() != 7 || reply[0] != 1 || reply[1] != 0x03 ||
            with_crc(Bytes(reply.begin(), reply.end() - 2)) != reply)
            return std::nullopt;
        // The high byte comes first: 0x02 and 0x2B give 0x022B, which is 555.
        return static_cast<std::uint16_t>((reply[3] << 8) | reply[4]);
    }

    gnx::test::FakeClock clock;
    // The order of these members matters: the unit is built from the clock and the session from
    // the unit, and members are initialised in the order of their declaration.
    UnitModel unit{UnitIdentity{}, clock};
    SlaveSession session{unit, SessionSettings{}};
    // The session's time is a plain number passed in with each call; moving it does not advance
    // the fake clock.
    std::int64_t now_us = 0;
};

TEST_F(ControlRunTest, FaultChangesTheNextRequestsAnswer)
{
    // A read before any fault shows that the missing answers further down come from the faults and
    // not from the request itself.
    ASSERT_TRUE(read_on_line(reg::family_code).has_value());
    const ControlOutcome silent = run("fault silent");
    EXPECT_TRUE(silent.ok);
    EXPECT_FALSE(silent.pins_changed);
    EXPECT_EQ(silent.message, "fault silent");
    EXPECT_FALSE(read_on_line(reg::family_code).has_value());
    // A new fault line replaces the earlier fault without "fault none" in between. The helper
    // gives nothing both for silence and for a reply with a wrong CRC, so the two look alike here.
    EXPECT_TRUE(run("fault crc").ok);
    EXPECT_FALSE(read_on_line(reg::family_code).has_value());
    EXPECT_TRUE(run("fault none").ok);
    EXPECT_EQ(read_on_line(reg::family_code), 555);
}

// Faults aimed at later requests or at one register: the requests they do
// not reach are answered normally, and "fault none" clears the aim too.
TEST_F(ControlRunTest, AimedFaultsReachOnlyTheirRequests)
{
    struct Step {
        const char* line;  // nullptr: only the reads
        std::vector<std::pair<int, bool>> reads;  // register, answered
    };
    // The steps share one session, and each line starts its own count: after "silent after 3" the
    // first two reads are answered and the third and fourth are not. The later "after 2" is
    // cancelled after one read, so the next read would stay unanswered if "none" left the aim in
    // place.
    const Step steps[] = {
        {"fault silent after 3", {{reg::family_code, true}, {reg::family_code, true}, {reg::family_code, false},
                                  {reg::family_code, false}}},
        {"fault none", {{reg::family_code, true}}},
        {"fault silent at 1035", {{reg::family_code, true}, {reg::output_cal_mode, false}, {reg::output_raw_1, true},
                                  {reg::output_cal_mode, false}}},
        {"fault silent after 2", {{reg::family_code, true}}},
        {"fault none", {{reg::output_cal_mode, true}, {reg::family_code, true}}},
    };
    for (const Step& step : steps) {
        const ControlOutcome outcome = run(step.line);
        ASSERT_TRUE(outcome.ok) << step.line << ": " << outcome.message;
        // The message repeats the command as it was understood, which for these lines is the very
        // text that was sent.
        EXPECT_EQ(outcome.message, std::string(step.line));
        for (const auto& [address, answered] : step.reads)
            EXPECT_EQ(read_on_line(address).has_value(), answered) << step.line << ", read of " << address;
    }
}

TEST_F(ControlRunTest, WatchdogAndCurrentInputLinesReachTheUnit)
{
    EXPECT_EQ(run("watchdog 2000").message, "watchdog 2000");
    EXPECT_EQ(unit.output_watchdog_ms(), 2000);
    EXPECT_EQ(run("watchdog 0").message, "watchdog 0");
    EXPECT_EQ(unit.output_watchdog_ms(), 0);
    EXPECT_EQ(run("current-input 4").message, "current-input 4");
    // 4 mA is 4 * 1024 / 20 = 204.8, so about 205 counts, and 19.75 mA is 1011.2, so about 1011;
    // the margin of 2 leaves room for the noise of the reading.
    EXPECT_NEAR(*read_on_line(reg::current_input), 205, 2);
    EXPECT_EQ(run("current-input 19.75").message, "current-input 19.75");
    EXPECT_NEAR(*read_on_line(reg::current_input), 1011, 2);
    EXPECT_FALSE(run("current-input 30").ok);
    // The refused 30 mA lies above the limit of 24, and the current accepted before it stays in
    // force.
    EXPECT_EQ(unit.current_input_ma(), 19.75);
}

TEST_F(ControlRunTest, SetAndUnsetPinAndReleaseALiveRegister)
{
    const ControlOutcome set = run("set 1027 2");
    EXPECT_TRUE(set.ok);
    // This flag is true for a pin line and false for a fault line, so a caller can tell when the
    // set of pins has to be looked at again.
    EXPECT_TRUE(set.pins_changed);
    EXPECT_EQ(set.message, "set 1027 2");
    EXPECT_EQ(read_on_line(reg::ac_state), 2);
    EXPECT_TRUE(run("set 1088 0x0800").ok);
    // The comparison is exact although this register is normally noisy, because a pinned value is
    // returned as it stands.
    EXPECT_EQ(read_on_line(reg::current_input), 0x0800);
    EXPECT_EQ(run("unset 1027").message, "unset 1027");
    EXPECT_EQ(read_on_line(reg::ac_state), 0) << "the unit's own A/C state";
    EXPECT_EQ(run("unset all").message, "unset all");
    // The pin on 1088 was still held after "unset 1027", so it is "unset all" that empties the
    // set.
    EXPECT_TRUE(unit.pins().empty());
}

TEST_F(ControlRunTest, BadLineChangesNothing)
{
    // One valid pin is in place first, so the checks at the end can show that no refused line
    // removed or changed it.
    ASSERT_TRUE(run("set 1027 3").ok);
    for (const char* line : {"set 1027 70000", "fault loud", "fault silent at 9999", "unset 5000", "watchdog x",
                             "bogus"}) {
        const ControlOutcome outcome = run(line);
        EXPECT_FALSE(outcome.ok) << line;
        EXPECT_FALSE(outcome.pins_changed) << line;
        EXPECT_FALSE(outcome.message.empty()) << line;
    }
    // The starting state must be intact after all six lines: the one pin, no fault and a watchdog
    // of 0. "fault silent at 9999" shows that a valid kind with a bad aim does not set the fault
    // halfway.
    EXPECT_EQ(unit.pins(), (PinnedRegisters{{1027, 3}}));
    EXPECT_EQ(session.fault().kind, FaultKind::none);
    EXPECT_EQ(unit.output_watchdog_ms(), 0);
}

}  // namespace
}  // namespace gnx::sim::test
