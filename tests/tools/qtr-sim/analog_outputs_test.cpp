// The analog outputs as the plant sees them (40..42, hundredths of a mA):
// driven by the raw settings in the output-calibration mode, by the measured
// value outside it, and the watchdog that ends a forgotten mode.
#include <gtest/gtest.h>

#include "analog_outputs.h"
#include "support/fake_serial_port.h"
#include "unit_model.h"
#include "unit_registers.h"

namespace gnx::sim::test {
namespace {

class AnalogOutputsTest : public ::testing::Test {
protected:
    // A refused read fails the test but still returns the vector, and at(0) in mode() then throws
    // on an empty one.
    std::vector<std::uint16_t> read(int start, int count)
    {
        std::vector<std::uint16_t> out;
        EXPECT_EQ(unit.read(start, count, out), access_ok);
        return out;
    }
    std::vector<std::uint16_t> currents() { return read(reg::output_current, reg::output_count); }
    std::uint16_t mode() { return read(reg::output_cal_mode, 1).at(0); }
    // ASSERT_EQ returns only from this helper, so the calling test goes on after a refused write.
    void write(int start, std::vector<std::uint16_t> values) { ASSERT_EQ(unit.write(start, values), access_ok); }

    // Declared before the unit because members are built in this order and the unit's constructor
    // is given the clock.
    gnx::test::FakeClock clock;
    UnitModel unit{UnitIdentity{}, clock};
};

TEST_F(AnalogOutputsTest, InTheModeEachOutputCarriesTheCurrentOfItsRawSetting)
{
    struct Case {
        std::uint16_t raw;
        std::uint16_t hundredths_ma;
    };
    // The full scale of 4095 stands for 24 mA, so the current is raw * 24 / 4095, rounded to
    // hundredths: 683 gives 4.003 mA and reads 400. Raw 1 gives 0.586 hundredths and must read 1,
    // which truncation would miss.
    const Case cases[] = {
        {683, 400},    // 4.003 mA
        {3413, 2000},  // 20.003 mA
        {1, 1},        // 0.006 mA
        {2048, 1200},  // 12.003 mA
        {4095, 2400},
        {0, 0},
        {9999, 2400},  // beyond the converter: its full scale
    };
    write(reg::output_cal_mode, {output_cal_on});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        // Outputs 1 and 2 have adjacent registers and take one write, while output 3 needs its
        // own. The fixed values on 2 and 3 show that changing output 1 leaves them alone.
        write(reg::output_raw_1, {c.raw, 683});
        write(reg::output_raw_3, {3413});
        EXPECT_EQ(currents(), (std::vector<std::uint16_t>{c.hundredths_ma, 400, 2000}));
    }
}

TEST_F(AnalogOutputsTest, OutsideTheModeEveryOutputCarriesTheMeasuredValue)
{
    // About 20 mA on all three outputs, which must not show because the mode was never switched
    // on.
    write(reg::output_raw_1, {3413, 3413});
    write(reg::output_raw_3, {3413});
    for (int step = 0; step < 5; ++step) {
        clock.advance(17000);
        // The clock stands still between this read and the one of the measured value, so both
        // belong to the same moment.
        const std::vector<std::uint16_t> block = read(reg::output_current, reg::output_count);
        const int measured = static_cast<std::int16_t>(unit.registers().get(reg::measured_value));
        const int range_end = unit.registers().get_signed(reg::range_end);
        const double expected = 4.0 + 16.0 * measured / range_end;
        // The registers hold steps of 0.01 mA, so rounding alone can be off by 0.005; the
        // tolerance lies just above that.
        for (std::uint16_t hundredths : block) EXPECT_NEAR(hundredths / 100.0, expected, 0.006);
    }
}

// The range maps onto the 16 mA above 4, so 5000 of 10000 gives 4 + 8 = 12. Unlimited, 32767 would
// give about 56.4 mA and -300 would give 3.52, so the last two lines check the limits.
TEST(OutputCurrent, MeasuredValueIsKeptTo4To20Milliamperes)
{
    EXPECT_DOUBLE_EQ(measured_value_ma(0, 10000), 4.0);
    EXPECT_DOUBLE_EQ(measured_value_ma(5000, 10000), 12.0);
    EXPECT_DOUBLE_EQ(measured_value_ma(10000, 10000), 20.0);
    EXPECT_DOUBLE_EQ(measured_value_ma(32767, 10000), 20.0);
    EXPECT_DOUBLE_EQ(measured_value_ma(-300, 10000), 4.0);
}

TEST_F(AnalogOutputsTest, LeavingTheModeReturnsToTheMeasuredValue)
{
    // One write of three values sets the mode and the raw settings of outputs 1 and 2, whose
    // registers follow it.
    write(reg::output_cal_mode, {output_cal_on, 683, 683});
    write(reg::output_raw_3, {683});
    EXPECT_EQ(currents(), (std::vector<std::uint16_t>{400, 400, 400}));
    write(reg::output_cal_mode, {output_cal_off});
    // The raw settings alone would read exactly 400, so anything above shows that the outputs
    // follow the measured value again. This relies on that value being above zero here.
    for (std::uint16_t hundredths : currents()) EXPECT_GT(hundredths, 400);
    EXPECT_EQ(read(reg::output_raw_1, 1).at(0), 683) << "raw settings kept";
}

TEST_F(AnalogOutputsTest, WithoutAWatchdogTheModeStaysOn)
{
    EXPECT_EQ(unit.output_watchdog_ms(), 0);
    write(reg::output_cal_mode, {output_cal_on, 1000});
    clock.advance(24 * 3600 * 1000);
    EXPECT_EQ(mode(), output_cal_on);
}

// The period runs from the last write that touched 1035, 1036, 1037 or 1073;
// reads and other writes do not hold the mode.
TEST_F(AnalogOutputsTest, WatchdogEndsTheModeAfterItsPeriodWithoutATouchingWrite)
{
    unit.set_output_watchdog_ms(1000);
    write(reg::output_cal_mode, {output_cal_on});
    struct Step {
        const char* what;
        int write_at;  // -1: none
        std::int64_t advance_ms;
        std::uint16_t mode;
    };
    // The steps build on each other's time. Each trim arrives 999 ms into the period, 1 ms before
    // its end, and starts a new one. The last step adds 1 ms to the 999 since the trim of output
    // 3, so the mode must end at exactly 1000 ms, not later.
    const Step steps[] = {
        {"just before the period", -1, 999, output_cal_on},
        {"trim of output 1 restarts it", reg::output_raw_1, 999, output_cal_on},
        {"trim of output 2", reg::output_raw_2, 999, output_cal_on},
        {"trim of output 3", reg::output_raw_3, 999, output_cal_on},
        {"a write elsewhere does not count", 2010, 1, output_cal_off},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The write comes before the advance, so it lands at the time the preceding step left
        // behind.
        if (s.write_at >= 0) write(s.write_at, {1500});
        clock.advance(s.advance_ms);
        EXPECT_EQ(mode(), s.mode);
    }
    const std::vector<std::uint16_t> after = currents();
    EXPECT_GE(after[0], 400) << "the outputs carry the measured value again";
    EXPECT_EQ(after[1], after[0]);

    write(reg::output_raw_1, {683});  // a trim alone does not bring the mode back
    EXPECT_EQ(mode(), output_cal_off);
    // Switching the mode on again starts a full new period, which the next 1000 ms use up exactly.
    write(reg::output_cal_mode, {output_cal_on});
    clock.advance(1000);
    EXPECT_EQ(mode(), output_cal_off);

    // A period of 0 turns the watchdog off, so the mode must outlast sixty of the former periods.
    unit.set_output_watchdog_ms(0);
    write(reg::output_cal_mode, {output_cal_on});
    clock.advance(60000);
    EXPECT_EQ(mode(), output_cal_on) << "watchdog switched off";
}

}  // namespace
}  // namespace gnx::sim::test
