// The simulated unit's registers: identity, default configuration, live
// values that move with the clock, and the command registers.
#include "unit_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/default_config.h"
#include "model/device_image.h"
#include "support/fake_serial_port.h"
#include "unit_registers.h"

namespace gnx::sim::test {
namespace {

// Each test gets a fresh unit on its own clock. Time passes only where a test advances the clock,
// so two reads without a step between them see the same moment.
class UnitModelTest : public ::testing::Test {
protected:
    // The helpers check with EXPECT because ASSERT cannot be used in a function that returns a
    // value. A refused read marks the test as failed and yields 0.
    std::uint16_t read1(int address)
    {
        std::vector<std::uint16_t> out;
        EXPECT_EQ(unit.read(address, 1, out), access_ok);
        return out.empty() ? 0 : out[0];
    }
    std::int16_t read_signed(int address) { return static_cast<std::int16_t>(read1(address)); }
    // 32-bit values lie with the low word at the lower address: the words 0x869F, 0x0001 give
    // 0x0001869F, which is 99999. Floats use the same order, so read_float() reinterprets these
    // bits.
    std::uint32_t read_pair(int address)
    {
        std::vector<std::uint16_t> out;
        EXPECT_EQ(unit.read(address, 2, out), access_ok);
        return out.size() == 2 ? out[0] | (static_cast<std::uint32_t>(out[1]) << 16) : 0;
    }
    float read_float(int address) { return std::bit_cast<float>(read_pair(address)); }
    // Hands the result back unchecked, so that a test can also expect a refusal.
    AccessResult write(int address, std::vector<std::uint16_t> values) { return unit.write(address, values); }

    // Must stay declared before the unit: members are built in this order, and the unit's
    // constructor is given the clock.
    gnx::test::FakeClock clock;
    UnitModel unit{UnitIdentity{}, clock};
};

// Compares the unit's registers with an image filled by the same default configuration code that
// the program uses, so a changed default needs no change here. The casts compare raw words, as a
// negative default reads back as its unsigned 16-bit pattern.
TEST_F(UnitModelTest, FreshUnitHoldsTheDefaultConfiguration)
{
    DeviceImage image;
    fill_default_configuration(image);
    for (int i = 0; i < param::count; ++i)
        ASSERT_EQ(read1(param_base + i), static_cast<std::uint16_t>(image.ParamBlock[i])) << "param " << i;
    for (int i = 0; i < calib::count; ++i) {
        // The sensor type follows from the UnitIdentity and not from the default configuration, so
        // it is left out.
        if (i == calib::sensor_type) continue;
        ASSERT_EQ(read1(calib_base + i), static_cast<std::uint16_t>(image.CalibBlock[i])) << "calib " << i;
    }
}

// One sensor type and the firmware type its inputs must report. GoogleTest finds PrintTo by
// argument lookup and shows the type in its messages instead of the bytes of the struct.
struct IdentityCase {
    int sensor_type;
    int firmware_type;
    friend void PrintTo(const IdentityCase& c, std::ostream* os) { *os << "type " << c.sensor_type; }
};

class UnitIdentityTest : public ::testing::TestWithParam<IdentityCase> {};

// Builds its own unit, as the identity is fixed at construction. The block read starts at 1000, so
// ident[5] is register 1005 and the firmware types of the three inputs are registers 1006 to 1008.
TEST_P(UnitIdentityTest, ReportsFamilyFirmwareAndTheSensorsFirmwareType)
{
    gnx::test::FakeClock clock;
    UnitModel unit(UnitIdentity{555, 634, GetParam().sensor_type}, clock);
    std::vector<std::uint16_t> ident;
    ASSERT_EQ(unit.read(1000, 9, ident), access_ok);
    EXPECT_EQ(ident[0], 555);
    EXPECT_EQ(ident[1], 634);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(ident[6 + n], GetParam().firmware_type) << "input " << n + 1;
    EXPECT_EQ(unit.registers().get_signed(reg::sensor_type), GetParam().sensor_type);
    EXPECT_NE(ident[5], 0) << "sensor state";
}

INSTANTIATE_TEST_SUITE_P(SensorTypes, UnitIdentityTest,
                         ::testing::Values(IdentityCase{0, 50}, IdentityCase{1, 31}, IdentityCase{3, 40},
                                           IdentityCase{5, 60}, IdentityCase{9, 18}, IdentityCase{12, 40}));

TEST_F(UnitModelTest, WritesPersistAndLiveValuesMoveWithTheClock)
{
    // 0xFFF8 is 65528 unsigned and -8 as a signed word, which the read of 2011 below expects.
    ASSERT_EQ(write(2010, {7, 0xFFF8}), access_ok);
    const std::int16_t measured = read_signed(reg::measured_value);
    const float raw = read_float(reg::raw_value);
    // Live values are a function of the clock, so the step must bring the signal to a different
    // value; a signal that repeats every 20 s would fail the two checks for a change.
    clock.advance(20000);
    EXPECT_EQ(read1(2010), 7);
    EXPECT_EQ(read_signed(2011), -8);
    EXPECT_NE(read_signed(reg::measured_value), measured);
    EXPECT_NE(read_float(reg::raw_value), raw);
    EXPECT_GT(read_signed(reg::measured_value), 0);
    for (int n = 0; n < 3; ++n) {
        const int t = read_signed(reg::temperature + n);
        EXPECT_GT(t, 0);
        EXPECT_LT(t, 800);  // tenths of a degree
    }
}

TEST_F(UnitModelTest, TotalGrowsAndResetsOnlyWithItsCode)
{
    // An hour of simulated flow builds a total large enough to compare with the ten minutes
    // counted after the reset.
    clock.advance(3600 * 1000);
    const auto total = static_cast<std::int32_t>(read_pair(reg::total));
    EXPECT_GT(total, 0);
    // A wrong code is still accepted as a write; it just has no effect on the total or the reset
    // counter.
    ASSERT_EQ(write(reg::total_reset, {0x1234}), access_ok);
    EXPECT_GE(static_cast<std::int32_t>(read_pair(reg::total)), total);
    EXPECT_EQ(unit.counters().total_resets, 0);

    ASSERT_EQ(write(reg::total_reset, {total_reset_code}), access_ok);
    EXPECT_EQ(read_pair(reg::total), 0u);
    EXPECT_EQ(unit.counters().total_resets, 1);
    // Ten minutes after the reset the total must be above zero but below the hour's total, which
    // shows that counting began again from zero and that the old total did not come back.
    clock.advance(600 * 1000);
    EXPECT_GT(static_cast<std::int32_t>(read_pair(reg::total)), 0);
    EXPECT_LT(static_cast<std::int32_t>(read_pair(reg::total)), total);
}

TEST_F(UnitModelTest, CaptureCountsGrowWhileRunningAndFreezeOnStop)
{
    // The third word starts the run in the same write as its settings. This start counts like a
    // later one written to capture_run alone, hence the two capture_starts at the end.
    ASSERT_EQ(write(reg::capture_setting, {30, 0xFFFF, capture_start}), access_ok);
    EXPECT_EQ(read1(reg::sample_count), 0);
    clock.advance(1000);
    const int after_one_second = read1(reg::sample_count);
    // Integer division: a sample counts once its whole interval has passed.
    EXPECT_EQ(after_one_second, 1000 / capture_sample_ms);
    clock.advance(1000);
    EXPECT_GT(read1(reg::sample_count), after_one_second);
    EXPECT_GT(read1(reg::sample_count + 1), 0);
    EXPECT_GT(read1(reg::sample_count + 2), 0);
    const float captured = read_float(reg::captured_raw);
    EXPECT_GT(captured, 0.0f);
    // The captured value is an average over two seconds and the raw value a momentary one, so they
    // agree only roughly; 20 percent leaves room for the movement of the signal.
    EXPECT_NEAR(captured, read_float(reg::raw_value), 0.2f * read_float(reg::raw_value));

    ASSERT_EQ(write(reg::capture_run, {capture_stop}), access_ok);
    const int frozen = read1(reg::sample_count);
    clock.advance(5000);
    EXPECT_EQ(read1(reg::sample_count), frozen);
    // An exact comparison of floats is right here, because a frozen value must keep the very same
    // bits.
    EXPECT_EQ(read_float(reg::captured_raw), captured);

    // A new start needs no new settings, and it clears the sample count of the last run.
    ASSERT_EQ(write(reg::capture_run, {capture_start}), access_ok);
    EXPECT_EQ(read1(reg::sample_count), 0);
    EXPECT_EQ(unit.counters().capture_starts, 2);
}

TEST_F(UnitModelTest, CaptureOfOneSensorAveragesThatSensor)
{
    // The second word selects the sensor, counted from zero: 2 is the third sensor. Its raw value
    // is a float of two registers, so it lies 2 * 2 = 4 registers after that of the first.
    ASSERT_EQ(write(reg::capture_setting, {30, 2, capture_start}), access_ok);
    clock.advance(1000);
    const float sensor3 = read_float(reg::raw_value + 4);
    const float sensor1 = read_float(reg::raw_value);
    EXPECT_NEAR(read_float(reg::captured_raw), sensor3, 0.03f * sensor3);
    // The average must also lie clearly away from sensor 1; otherwise a capture that took the
    // wrong sensor could pass the check above.
    EXPECT_GT(std::abs(read_float(reg::captured_raw) - sensor1), 0.03f * sensor1);
}

// Whatever a capture does, a multi-sensor or speed unit goes on reporting
// its filtered raw values; only the density/velocity sensor puts the run's
// averages there (its calibration run reads them), frozen at the stop. The
// captured raw value is the run's average in every case.
TEST(UnitModelCapture, FilteredValuesStayFilteredExceptForTheDensityVelocitySensor)
{
    for (const auto& [type, averages_shown] :
         {std::pair{0, false}, std::pair{4, false}, std::pair{12, false}, std::pair{5, true}, std::pair{6, true}}) {
        SCOPED_TRACE("sensor type " + std::to_string(type));
        gnx::test::FakeClock clock;
        UnitModel capturing(UnitIdentity{555, 635, type}, clock);
        // The reference: a unit with the same identity on the same clock that never captures. Any
        // difference between the two comes from the capture.
        UnitModel idle(UnitIdentity{555, 635, type}, clock);
        const auto filtered = [](UnitModel& unit) {
            std::vector<std::uint16_t> out;
            EXPECT_EQ(unit.read(reg::filtered_raw, 6, out), access_ok);
            return out;
        };
        clock.advance(1000);
        ASSERT_EQ(capturing.write(reg::capture_setting, {30, 0xFFFF, capture_start}), access_ok);
        if (averages_shown) {
            // Six zero words are three floats of 0.0, one pair of registers each.
            EXPECT_EQ(filtered(capturing), std::vector<std::uint16_t>(6, 0)) << "cleared at the start";
        } else {
            EXPECT_EQ(filtered(capturing), filtered(idle)) << "at the start";
        }
        clock.advance(2000);
        // Read at the same clock time as the captured value below, so the density average can be
        // compared word for word.
        const std::vector<std::uint16_t> during = filtered(capturing);
        std::vector<std::uint16_t> captured;
        ASSERT_EQ(capturing.read(reg::captured_raw, 2, captured), access_ok);
        EXPECT_NE(captured, (std::vector<std::uint16_t>{0, 0}));
        if (averages_shown) {
            EXPECT_NE(during, filtered(idle));
            EXPECT_EQ(std::vector<std::uint16_t>(during.begin(), during.begin() + 2), captured) << "density average";
        } else {
            EXPECT_EQ(during, filtered(idle));
        }
        ASSERT_EQ(capturing.write(reg::capture_run, {capture_stop}), access_ok);
        const std::vector<std::uint16_t> at_stop = filtered(capturing);
        // The idle unit's signal goes on during this second: a frozen average must ignore it,
        // while filtered values must still follow it.
        clock.advance(1000);
        if (averages_shown) {
            EXPECT_EQ(filtered(capturing), at_stop) << "frozen after the run";
        } else {
            EXPECT_EQ(filtered(capturing), filtered(idle)) << "after the run";
        }
    }
}

struct AddressCase {
    const char* name;
    int start;
    std::vector<std::uint16_t> values;
    bool accepted;
    friend void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the parameter through WithParamInterface, because UnitModelTest already derives from
// ::testing::Test and TestWithParam would bring in a second copy of that base.
class AddressCommandTest : public UnitModelTest, public ::testing::WithParamInterface<AddressCase> {};

// The command word 522 is 0x020A: the high byte 2 is the new address, which speed_address then
// shows, and the low byte 0x0A is the tag. A refused write must leave the command register, the
// address and the counter as they were.
TEST_P(AddressCommandTest, NeedsBothGuardWordsInTheSameWrite)
{
    const AddressCase& c = GetParam();
    const AccessResult r = write(c.start, c.values);
    if (c.accepted) {
        EXPECT_EQ(r, access_ok);
        EXPECT_EQ(read1(reg::speed_address), 2);
        EXPECT_EQ(unit.counters().address_commands, 1);
    } else {
        EXPECT_EQ(r, exception_illegal_value);
        EXPECT_EQ(read1(reg::address_command), 0);
        EXPECT_EQ(read1(reg::speed_address), 1);
        EXPECT_EQ(unit.counters().address_commands, 0);
    }
}

// The guards belong in 631 and 632 and the command in 633. The longer write starts at 630 and puts
// the same words in the same places, so position counts, not the start of the write. The wrong tag
// 0x0200 carries address 2 with a low byte of 0. The names become parts of test names and may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddressCommandTest,
    ::testing::Values(AddressCase{"guards_then_address", 631, {address_guard_first, address_guard_second, 522}, true},
                      AddressCase{"longer_write_with_guards", 630, {0, address_guard_first, address_guard_second, 522},
                                  true},
                      AddressCase{"address_alone", 633, {522}, false},
                      AddressCase{"guards_swapped", 631, {address_guard_second, address_guard_first, 522}, false},
                      AddressCase{"one_guard_missing", 632, {address_guard_second, 522}, false},
                      AddressCase{"wrong_tag_byte", 631, {address_guard_first, address_guard_second, 0x0200}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitModelTest, GuardWordsWrittenEarlierDoNotCount)
{
    // The guard registers take the words like ordinary ones, yet the unit must judge the command
    // by the write that carries it, not by what the registers hold.
    ASSERT_EQ(write(631, {address_guard_first, address_guard_second}), access_ok);
    EXPECT_EQ(write(633, {522}), exception_illegal_value);
}

// A write and by how much each of the two command counters must stand after it, starting from a
// fresh unit with both at zero.
struct CommandCountCase {
    const char* name;
    int start;
    std::vector<std::uint16_t> values;
    int param_commands;
    int calib_commands;
    friend void PrintTo(const CommandCountCase& c, std::ostream* os) { *os << c.name; }
};

class CommandCountTest : public UnitModelTest, public ::testing::WithParamInterface<CommandCountCase> {};

// Only the configuration-write command (1) counts, not every write of the
// command registers.
TEST_P(CommandCountTest, CountsOnlyTheConfigurationWriteCommand)
{
    const CommandCountCase& c = GetParam();
    ASSERT_EQ(write(c.start, c.values), access_ok);
    EXPECT_EQ(unit.counters().param_command_writes, c.param_commands);
    EXPECT_EQ(unit.counters().calib_command_writes, c.calib_commands);
}

// The two command registers are neighbours, so {1, 1} reaches both, and each is judged by its own
// word. The longer write puts 635 in 1001, 0 in 1002 and 1 in 1003, which is the parameter
// command.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandCountTest,
    ::testing::Values(CommandCountCase{"parameters_written", reg::param_command, {1}, 1, 0},
                      CommandCountCase{"calibration_written", reg::calib_command, {1}, 0, 1},
                      CommandCountCase{"both_in_one_write", reg::param_command, {1, 1}, 1, 1},
                      CommandCountCase{"after_a_reference_command", reg::param_command, {0x8000}, 0, 0},
                      CommandCountCase{"other_value_beside_a_command", reg::param_command, {0x8000, 1}, 0, 1},
                      CommandCountCase{"zero", reg::calib_command, {0}, 0, 0},
                      CommandCountCase{"longer_write_ending_in_1003", 1001, {635, 0, 1}, 1, 0},
                      CommandCountCase{"elsewhere", 2000, {1}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A pin covers a register's value for reads through read(); registers() goes on showing the unit's
// own value. Both views are compared here.
TEST_F(UnitModelTest, PinnedRegistersReadAsPinnedUntilReleased)
{
    unit.pin(reg::ac_state, 2);
    unit.pin(reg::temperature, 4001);
    unit.pin(reg::current_input, 1234);
    unit.pin(reg::s4_state, 0);
    // Register numbers start at zero, so register_count is one past the last.
    unit.pin(register_count, 1);  // no such register: ignored
    EXPECT_EQ(unit.pins().size(), 4u);
    clock.advance(5000);
    std::vector<std::uint16_t> block;
    ASSERT_EQ(unit.read(1000, 125, block), access_ok);
    EXPECT_EQ(block[reg::ac_state - 1000], 2);
    EXPECT_EQ(block[reg::temperature - 1000], 4001);
    EXPECT_EQ(block[reg::current_input - 1000], 1234);
    EXPECT_EQ(block[reg::temperature + 1 - 1000], unit.registers().get(reg::temperature + 1)) << "beside a pin";
    // Reads 1020 to 1027 so that the pinned register is the last word, where an end bound that is
    // one short would miss it.
    ASSERT_EQ(unit.read(1020, 8, block), access_ok);
    EXPECT_EQ(block.back(), 2) << "pin at the end of a read";
    EXPECT_EQ(read1(reg::s4_state), 0);
    EXPECT_EQ(unit.registers().get(reg::ac_state), 0) << "the unit's own value stays underneath";

    unit.unpin(reg::ac_state);
    EXPECT_EQ(read1(reg::ac_state), 0);
    EXPECT_EQ(read1(reg::temperature), 4001);
    unit.unpin_all();
    // 4001 lies far above the 800 that live temperatures stay below, so this shows the live value
    // is back.
    EXPECT_LT(read_signed(reg::temperature), 800);
    EXPECT_EQ(read1(reg::s4_state), 1);
}

TEST_F(UnitModelTest, WriteToAPinnedRegisterIsCarriedOutUnderneath)
{
    // The pin covers the very register that takes the reset code: the command must act on the word
    // written, not on the 7 that reads show.
    unit.pin(reg::total_reset, 7);
    unit.pin(2010, 100);
    clock.advance(3600 * 1000);
    ASSERT_GT(read_pair(reg::total), 0u);
    ASSERT_EQ(write(reg::total_reset, {total_reset_code}), access_ok);
    EXPECT_EQ(unit.counters().total_resets, 1);
    EXPECT_EQ(read_pair(reg::total), 0u);
    EXPECT_EQ(read1(reg::total_reset), 7);

    ASSERT_EQ(write(2010, {55}), access_ok);
    EXPECT_EQ(read1(2010), 100);
    // The 55 was stored while the pin hid it, so it appears without another write.
    unit.unpin(2010);
    EXPECT_EQ(read1(2010), 55);
}

TEST_F(UnitModelTest, FullReferenceStoresRawBulkDensity)
{
    // A flow reference counts as a command but must leave the full reference value alone; the zero
    // check has to come before the full reference is taken.
    ASSERT_EQ(write(reg::reference_command, {reference_flow}), access_ok);
    EXPECT_EQ(read_pair(reg::full_raw), 0u);
    ASSERT_EQ(write(reg::reference_command, {reference_full}), access_ok);
    const float full = read_float(reg::full_raw);
    EXPECT_GT(full, 0.3f);
    EXPECT_LT(full, 0.6f);
    EXPECT_EQ(unit.counters().reference_commands, 2);
}

TEST_F(UnitModelTest, OutputCalibrationRegistersKeepWhatWasWritten)
{
    // One write fills three neighbouring registers, the mode and the first two raw values. The
    // clock step then shows that the update of live values does not overwrite them.
    ASSERT_EQ(write(reg::output_cal_mode, {1, 2003, 4000}), access_ok);
    ASSERT_EQ(write(reg::output_raw_3, {17}), access_ok);
    clock.advance(5000);
    EXPECT_EQ(read1(reg::output_cal_mode), 1);
    EXPECT_EQ(read1(reg::output_raw_1), 2003);
    EXPECT_EQ(read1(reg::output_raw_2), 4000);
    EXPECT_EQ(read1(reg::output_raw_3), 17);
}

TEST(UnitModelBlocks, ExtendedIdentificationFromFirmware633Only)
{
    gnx::test::FakeClock clock;
    UnitModel old_unit(UnitIdentity{555, 632, 0}, clock);
    UnitModel new_unit(UnitIdentity{555, 633, 0}, clock);
    std::vector<std::uint16_t> old_ext, new_ext;
    ASSERT_EQ(old_unit.read(reg::ident_ext, reg::ident_ext_count, old_ext), access_ok);
    ASSERT_EQ(new_unit.read(reg::ident_ext, reg::ident_ext_count, new_ext), access_ok);
    // Older firmware does not refuse the block; it reads as zeros.
    EXPECT_EQ(old_ext, std::vector<std::uint16_t>(reg::ident_ext_count, 0));
    EXPECT_EQ(new_ext[reg::s4_state - reg::ident_ext], 1);
    // The second word of a float is its high half, with the sign and exponent, so it is nonzero
    // for any ordinary nonzero value, while the low half may well be 0.
    EXPECT_NE(new_ext[reg::raw_density - reg::ident_ext + 1], 0) << "raw density float";
}

TEST(UnitModelBlocks, SpeedSensorBlockForSpeedTypesOnly)
{
    gnx::test::FakeClock clock;
    for (const auto& [type, filled] : {std::pair{3, true}, std::pair{12, true}, std::pair{0, false}}) {
        UnitModel unit(UnitIdentity{555, 635, type}, clock);
        std::vector<std::uint16_t> block;
        ASSERT_EQ(unit.read(reg::speed_block, low::speed_sensor_count, block), access_ok);
        // The read succeeds for other sensor types too, so the first word tells whether the block
        // is filled: 40 for the speed types, something else for type 0.
        EXPECT_EQ(block[0] == 40, filled) << "type " << type;
    }
}

TEST(UnitModelBlocks, RestoredStateKeepsConfigurationButNotIdentity)
{
    gnx::test::FakeClock clock;
    UnitModel unit(UnitIdentity{555, 635, 0}, clock);
    RegisterSpace saved;
    // A family code that differs from the identity's 555, so that the check below can tell which
    // of the two won.
    saved.set(reg::family_code, 1);
    saved.set(2016, 4321);
    saved.set_u32(reg::total, 99999);
    UnitCounters counters;
    counters.param_command_writes = 4;
    unit.restore(saved, counters);
    EXPECT_EQ(unit.registers().get(reg::family_code), 555);
    EXPECT_EQ(unit.registers().get(2016), 4321);
    // The total may grow on from the restored value, so it is checked as a lower bound; 99999 does
    // not fit in 16 bits and so needs both words restored.
    EXPECT_GE(unit.registers().get_u32(reg::total), 99999u);
    EXPECT_EQ(unit.counters().param_command_writes, 4);
}

}  // namespace
}  // namespace gnx::sim::test
