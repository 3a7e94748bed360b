// Reference commands at 1084: what each code stores, the refusal of any
// other code, and the confirmation 0x8000 at 1003 that follows them.
#include "reference_commands.h"

#include <gtest/gtest.h>

#include "support/fake_serial_port.h"
#include "unit_model.h"
#include "unit_registers.h"

namespace gnx::sim::test {
namespace {

// Registers a reference command may store into.
constexpr int stored_floats[] = {reg::empty_raw, reg::full_raw, reg::no_flow_raw, reg::flow_raw,
                                 reg::manual_correction_raw, reg::e2c_reference};

struct ReferenceCase {
    const char* name;
    int code;
    int sensor_type;
    int stores;     // the float pair that receives the value
    // The bounds are somewhat wider than the values can be: sensor counts of 12000 x 0.4..0.7 are
    // 4800..8400, checked against 4000..9000, so noise does not break the test.
    float low, high;  // where the stored value lies
    friend void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }
};

class ReferenceCommandTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceCommandTest, StoresItsValueAndNothingElse)
{
    const ReferenceCase& c = GetParam();
    gnx::test::FakeClock clock;
    UnitModel unit(UnitIdentity{555, 635, c.sensor_type}, clock);
    // Time passes and a read is made before the registers are copied, so the command meets a unit
    // that has already been running.
    clock.advance(30000);
    std::vector<std::uint16_t> out;
    ASSERT_EQ(unit.read(0, 30, out), access_ok);
    // A copy, not a reference; otherwise the comparisons below would hold the registers against
    // themselves.
    const RegisterSpace before = unit.registers();

    ASSERT_EQ(unit.write(reg::reference_command, {static_cast<std::uint16_t>(c.code)}), access_ok);
    EXPECT_EQ(unit.counters().reference_commands, 1);
    EXPECT_EQ(unit.registers().get(reg::reference_command), c.code) << "the last code can be read back";
    for (int pair : stored_floats) {
        const float value = unit.registers().get_float(pair);
        // The pair that is stored must lie in its range and also differ from before, since a
        // starting value inside the range would pass the range check with nothing stored.
        if (pair == c.stores) {
            EXPECT_GE(value, c.low) << pair;
            EXPECT_LE(value, c.high) << pair;
            EXPECT_NE(unit.registers().get_u32(pair), before.get_u32(pair)) << pair;
        } else {
            // The other pairs are compared as raw 32-bit words, so even a change of one bit shows,
            // without any tolerance for floats.
            EXPECT_EQ(unit.registers().get_u32(pair), before.get_u32(pair)) << pair;
        }
    }
}

// Multi-sensor (type 0): raw flow rate = raw sensor counts, about 12000 x
// 0.4..0.7; density/velocity sensor (type 5): flow-rate channel about
// 1500 x 0.4..0.7, raw bulk density 0.42 + 0.05 x 0.4..0.7, E2C value
// 0.93 +- 0.01 (0.95 in a fresh unit).
INSTANTIATE_TEST_SUITE_P(
    Codes, ReferenceCommandTest,
    ::testing::Values(ReferenceCase{"no_flow", reference_no_flow, 0, reg::no_flow_raw, 4000, 9000},
                      ReferenceCase{"flow", reference_flow, 0, reg::flow_raw, 4000, 9000},
                      ReferenceCase{"flow_density_sensor", reference_flow, 5, reg::flow_raw, 500, 1100},
                      ReferenceCase{"empty", reference_empty, 0, reg::empty_raw, 0.02f, 0.03f},
                      ReferenceCase{"full", reference_full, 0, reg::full_raw, 0.43f, 0.46f},
                      ReferenceCase{"ref_empty", reference_e2c_empty, 5, reg::e2c_reference, 0.915f, 0.945f},
                      ReferenceCase{"ref_full", reference_e2c_full, 5, reg::e2c_reference, 0.915f, 0.945f},
                      ReferenceCase{"ref_full_multi_sensor", reference_e2c_full, 0, reg::e2c_reference, 0.915f,
                                    0.945f},
                      ReferenceCase{"manual_correction", reference_manual_correction, 5, reg::manual_correction_raw,
                                    0.43f, 0.46f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReferenceCommand, UnknownCodeIsRefusedAndChangesNothing)
{
    gnx::test::FakeClock clock;
    UnitModel unit(UnitIdentity{}, clock);
    // A valid command comes first, so there is a last code and a stored value that a refused one
    // could wrongly overwrite.
    ASSERT_EQ(unit.write(reg::reference_command, {reference_full}), access_ok);
    for (std::uint16_t code : {0, 1, 6, 0x100, 0x401, 0x700, 0x8000, 0xFFFF}) {
        SCOPED_TRACE(code);
        const RegisterSpace before = unit.registers();
        EXPECT_EQ(unit.write(reg::reference_command, {code}), exception_illegal_value);
        // This write starts one register earlier, so the 7 by itself is not at the command
        // register. The bad code must refuse the write as a whole, and the check on that register
        // below shows that the 7 was not stored either.
        EXPECT_EQ(unit.write(reg::reference_command - 1, {7, code}), exception_illegal_value) << "within a longer write";
        EXPECT_EQ(unit.registers().get(reg::reference_command), reference_full);
        EXPECT_EQ(unit.registers().get(reg::reference_command - 1), before.get(reg::reference_command - 1));
        EXPECT_EQ(unit.registers().get_u32(reg::full_raw), before.get_u32(reg::full_raw));
    }
    // Only the first command counts; the two refused writes for each code leave the counter alone.
    EXPECT_EQ(unit.counters().reference_commands, 1);
}

TEST(ReferenceCommand, ConfirmationAt1003IsCountedApart)
{
    gnx::test::FakeClock clock;
    UnitModel unit(UnitIdentity{}, clock);
    ASSERT_EQ(unit.write(reg::reference_command, {reference_no_flow}), access_ok);
    ASSERT_EQ(unit.write(reg::param_command, {reference_confirm}), access_ok);
    ASSERT_EQ(unit.write(reg::reference_command, {reference_flow}), access_ok);
    // The confirmation is also recognised as the first value of a longer write; the 1 behind it
    // goes to the next register and adds to none of the counters checked below.
    ASSERT_EQ(unit.write(reg::param_command, {reference_confirm, 1}), access_ok);
    ASSERT_EQ(unit.write(reg::param_command, {1}), access_ok);
    // The same value at another register is no confirmation: here it counts as a calibration
    // command.
    ASSERT_EQ(unit.write(reg::calib_command, {reference_confirm}), access_ok);
    EXPECT_EQ(unit.counters().reference_commands, 2);
    // Two confirmations came in at 1003, one alone and one in the longer write. The plain 1
    // written there is the only one counted as a parameter command, so no write is counted under
    // both.
    EXPECT_EQ(unit.counters().reference_confirmations, 2);
    EXPECT_EQ(unit.counters().param_command_writes, 1);
    EXPECT_EQ(unit.counters().calib_command_writes, 1);
}

}  // namespace
}  // namespace gnx::sim::test
