// The current input (1088): the raw reading of the fed current with a little
// noise, and the values the command line and control channel take for it and
// for the output watchdog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/fake_serial_port.h"
#include "unit_model.h"
#include "unit_registers.h"
#include "unit_settings.h"

namespace gnx::sim::test {
namespace {

TEST(CurrentInput, ReadingFollowsTheFedCurrentWithinTwoCounts)
{
    struct Case {
        double ma;
        int counts;  // round(mA * 1024 / 20)
    };
    // The counts follow from 51.2 per mA: 7.25 mA gives 371.2, rounded to 371, and 24 mA gives
    // 1228.8, rounded to 1229, the highest reading expected.
    const Case cases[] = {{4.0, 205}, {12.0, 614}, {20.0, 1024}, {0.0, 0}, {24.0, 1229}, {7.25, 371}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ma);
        gnx::test::FakeClock clock;
        UnitModel unit(UnitIdentity{}, clock);
        // A current equal to the default is not set, so such a row would test the reading of a
        // fresh unit.
        if (c.ma != default_current_input_ma) unit.set_current_input_ma(c.ma);
        // Both start outside the possible readings, so the first one replaces them.
        int low = 65535, high = -1;
        for (int i = 0; i < 200; ++i) {
            clock.advance(950);
            std::vector<std::uint16_t> out;
            ASSERT_EQ(unit.read(reg::current_input, 1, out), access_ok);
            low = std::min<int>(low, out[0]);
            high = std::max<int>(high, out[0]);
        }
        // Noise may not carry the reading below 0 or above 1229, so the allowed band is cut off at
        // both ends.
        EXPECT_GE(low, std::max(c.counts - 2, 0));
        EXPECT_LE(high, std::min(c.counts + 2, 1229));
        // The rows at 0 and 1229 are left out, because cutting the noise off there may leave too
        // little spread to demand.
        if (c.counts > 2 && c.counts < 1227) {
            EXPECT_GT(high, low) << "the reading is noisy";
        }
    }
}

TEST(CurrentInput, PinOverridesTheReading)
{
    gnx::test::FakeClock clock;
    UnitModel unit(UnitIdentity{}, clock);
    unit.set_current_input_ma(20.0);
    // 3900 lies far above the 1229 counts that 24 mA would give, so it can only come from the pin.
    unit.pin(reg::current_input, 3900);
    std::vector<std::uint16_t> out;
    ASSERT_EQ(unit.read(reg::current_input, 1, out), access_ok);
    EXPECT_EQ(out[0], 3900);
    unit.unpin(reg::current_input);
    ASSERT_EQ(unit.read(reg::current_input, 1, out), access_ok);
    // The 20 mA fed before the pin was set shows again once it is released: 20 * 1024 / 20 = 1024.
    EXPECT_NEAR(out[0], 1024, 2);
}

TEST(UnitSettings, CurrentAndWatchdogValues)
{
    std::string error;
    EXPECT_EQ(parse_current_ma("4", error), 4.0);
    EXPECT_EQ(parse_current_ma("12.5", error), 12.5);
    EXPECT_EQ(parse_current_ma("0", error), 0.0);
    EXPECT_EQ(parse_current_ma("24.000", error), 24.0);
    EXPECT_EQ(parse_watchdog_ms("0", error), 0);
    EXPECT_EQ(parse_watchdog_ms("2500", error), 2500);
    EXPECT_EQ(parse_watchdog_ms("3600000", error), 3600000);
    // Common number parsers take several of these, such as "nan", "inf", "1e1", "+4" and " 4";
    // only plain decimal digits with an optional point are wanted.
    for (const char* bad : {"", "24.01", "-1", "12,5", "4mA", "nan", "inf", "1e1", "+4", " 4"}) {
        error.clear();
        EXPECT_FALSE(parse_current_ma(bad, error).has_value()) << bad;
        EXPECT_NE(error.find("0..24 mA"), std::string::npos) << bad << ": " << error;
    }
    // 3600001 is one past the longest watchdog, which is an hour in milliseconds.
    for (const char* bad : {"", "-1", "1.5", "3600001", "1s", "0x10"}) {
        error.clear();
        EXPECT_FALSE(parse_watchdog_ms(bad, error).has_value()) << bad;
        EXPECT_NE(error.find("milliseconds"), std::string::npos) << bad << ": " << error;
    }
}

}  // namespace
}  // namespace gnx::sim::test
