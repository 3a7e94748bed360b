// Capture of calibration points against the simulated unit: the command the
// "<-" buttons send, where the accepted value lands, the speed sensors' feet
// scaling, the dialog's poll with its busy flag, sensor error and lost link.
#include <gtest/gtest.h>

#include <bit>

#include "calibration/point_capture.h"
#include "unit/configuration_transfer.h"
#include "support/unit_session.h"

namespace gnx::test {
namespace {

// Float pair words as the unit sends them, low word first.
std::uint16_t low_word(float f) { return static_cast<std::uint16_t>(std::bit_cast<std::uint32_t>(f) & 0xFFFF); }
// Shifts the float's bit pattern down by 16: 1234.5f is 0x449A5000, so the high word is 0x449A =
// 17562 and low_word gives 0x5000 = 20480.
std::uint16_t high_word(float f) { return static_cast<std::uint16_t>(std::bit_cast<std::uint32_t>(f) >> 16); }
// Builds the argument of one --set option; pin(1086, 17562) gives "1086=17562".
std::string pin(int reg, int value) { return std::to_string(reg) + "=" + std::to_string(value); }

// Start options for a unit whose three register pairs hold three different floats: raw at 1085,
// twice raw at 1021 and three times raw at 1025. With raw = 1234.5 these are 1234.5, 2469 and
// 3703.5, so a stored value shows which pair it was taken from.
std::vector<std::string> unit_with_raw(const char* type, const char* firmware, float raw)
{
    return {"--sensor-type", type, "--firmware", firmware, "--set", pin(1085, low_word(raw)),
            "--set", pin(1086, high_word(raw)), "--set", pin(1021, low_word(raw * 2)), "--set", pin(1022, high_word(raw * 2)),
            "--set", pin(1025, low_word(raw * 3)), "--set", pin(1026, high_word(raw * 3))};
}

// One button with its expected traffic and target. An empty command list means that the page's
// point has no command and that nothing may be sent before the poll.
struct CaptureCase {
    const char* what;
    const char* type;
    const char* firmware;
    int calib_mode;  // register 3191
    CapturePage page;
    int tag;
    std::vector<std::string> command;  // requests of the "<-" button
    // Index of the first of the two cells; the second is calib_off + 1.
    int calib_off;                     // CalibBlock pair filled by "Speichern"
    float stored;                      // the float stored there
};

TEST(PointCapture, EachButtonSendsItsCommandAndStoresItsPoint)
{
    // This value and its double and triple are exact in a float, so the stored results can be
    // compared with EXPECT_EQ.
    const float raw = 1234.5f;
    // Tags count from 0, so tag 2 is point 3. The offsets of the first four rows fit a step of 2
    // cells per tag and 40 per sensor from 66: sensor 2, point 3 is 66 + 40 + 4 = 110, and sensor
    // 3, point 5 is 66 + 80 + 8 = 154. In the command, the second word is the sensor's index from
    // 0, or 65535 for all sensors.
    const std::vector<CaptureCase> cases = {
        {"sensor 2, point 3", "0", "635", 0, CapturePage::sensor2, 2, {"write 1070 3 = 30 1 1"}, 110, raw},
        {"sensor 1, point 1", "0", "635", 0, CapturePage::sensor1, 0, {"write 1070 3 = 30 0 1"}, 66, raw},
        {"sensor 3, point 5", "0", "635", 0, CapturePage::sensor3, 4, {"write 1070 3 = 30 2 1"}, 154, raw},
        {"common page, all sensors", "0", "635", 0, CapturePage::common, 1, {"write 1070 3 = 30 65535 1"}, 68, raw},
        {"ZelvoP mode 2 from 6.35", "12", "635", 2, CapturePage::common, 0, {"write 1070 3 = 30 65535 1"}, 86,
         raw * 3.28084f},
        {"ZelvoP mode 2 before 6.35", "12", "634", 2, CapturePage::common, 0, {"write 1070 3 = 30 65535 1"}, 66,
         raw * 3.28084f},
        {"expert density point 2", "5", "635", 0, CapturePage::expert_density, 1, {}, 305, raw * 2},
        {"expert velocity point 5", "5", "635", 0, CapturePage::expert_velocity, 4, {}, 301, raw * 3},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.what);
        UnitSession u(unit_with_raw(c.type, c.firmware, raw));
        ASSERT_TRUE(u.ok());
        DeviceContext ctx = u.ctx();
        ASSERT_TRUE(read_configuration(ctx));
        // Set after the read, so that what the unit delivers cannot replace it. The filter value
        // 10 becomes the first command word, 10 * 3 = 30.
        u.session.image.CalibBlock[calib::calib_filter] = 10;
        u.session.image.CalibBlock[calib::calib_mode] = c.calib_mode;
        // Fetching the requests also empties the log, so the requests of the read do not turn up
        // in the checks below.
        u.requests();

        // The point depends on the image (mode 2 moves the target from 66 to 86 on firmware 635),
        // so it is taken only after the cells above are set.
        const CapturePoint point = capture_point(c.page, c.tag, u.session.image);
        if (point.command) {
            ASSERT_TRUE(start_capture(ctx, point));
        }
        // Checked outside the if, so the expert pages, which skip start_capture, are held to an
        // empty list.
        EXPECT_EQ(describe(u.requests()), c.command);

        bool busy = false;
        const CaptureTick tick = capture_tick(ctx, busy, true, point, '.');
        ASSERT_EQ(tick.result, CaptureTick::Result::shown);
        // A single read of 120 registers covers 1005 to 1124 and with them the three pairs at
        // 1021, 1025 and 1085.
        EXPECT_EQ(describe(u.requests()), std::vector<std::string>{"read 1005 120"});
        EXPECT_FALSE(busy);

        // Copied after the poll, so the comparison below sees only what store_capture changes.
        const DeviceImage before = u.session.image;
        // It gets the image and the point but no context, so the float has to come from registers
        // already read and not from a new request.
        store_capture(u.session.image, point);
        EXPECT_EQ(u.session.image.pair_float(c.calib_off, Block::calib), c.stored);
        for (int i = 0; i < block_cells; ++i) {
            if (i == c.calib_off || i == c.calib_off + 1) continue;
            // Any other changed cell would damage a neighbouring setting or point. ASSERT ends the
            // test at the first one instead of reporting each cell.
            ASSERT_EQ(u.session.image.CalibBlock[i], before.CalibBlock[i]) << "CalibBlock index " << i;
        }
        EXPECT_TRUE(u.user.shown.empty());
    }
}

// Speed sensors hold their points in feet-based units: the stored point is
// scaled whatever the display, the shown value only for imperial display.
TEST(PointCapture, SpeedSensorShowsByDisplayUnitAndStoresInFeet)
{
    struct Case {
        int length_unit;  // register 3333: 0 metric
        const char* shown;
    };
    // A raw value of 1 makes both results show the bare factor: 1 for metric display, 3.28084 for
    // imperial.
    for (const Case& c : {Case{0, "1.000000"}, Case{1, "3.280840"}}) {
        SCOPED_TRACE(c.length_unit);
        UnitSession u(unit_with_raw("3", "635", 1.0f));
        ASSERT_TRUE(u.ok());
        DeviceContext ctx = u.ctx();
        ASSERT_TRUE(read_configuration(ctx));
        // Overrides the unit's own setting and has to come before capture_point and the poll,
        // which work from this image.
        u.session.image.CalibBlock[calib::length_unit] = c.length_unit;
        const CapturePoint point = capture_point(CapturePage::sensor1, 0, u.session.image);
        bool busy = false;
        EXPECT_EQ(capture_tick(ctx, busy, true, point, '.').value, c.shown);
        store_capture(u.session.image, point);
        // The same expectation for both display units; storing the shown text instead would put
        // 1.0 here in the metric case.
        EXPECT_EQ(u.session.image.pair_float(calib::calib_raw_s1, Block::calib), 1.0f * 3.28084f);
    }
}

// A skipped poll must cause no traffic, while a missing sensor only sets a flag beside a value
// that is still shown.
TEST(PointCapture, PollSkipsWhileBusyAndMarksAMissingSensor)
{
    UnitSession u({"--sensor-type", "0", "--set", "1005=5"});  // sensors 1 and 3 work, 2 does not
    ASSERT_TRUE(u.ok());
    DeviceContext ctx = u.ctx();
    ASSERT_TRUE(read_configuration(ctx));
    // Empties the log, without which the check for no requests would fail on those of the read.
    u.requests();

    bool busy = true;
    EXPECT_EQ(capture_tick(ctx, busy, true, capture_point(CapturePage::sensor1, 0, u.session.image), '.').result,
              CaptureTick::Result::skipped);
    // Cleared so that only the hidden page, the false argument, can cause the second skip.
    busy = false;
    EXPECT_EQ(capture_tick(ctx, busy, false, capture_point(CapturePage::sensor1, 0, u.session.image), '.').result,
              CaptureTick::Result::skipped);
    EXPECT_TRUE(u.requests().empty()) << "no poll while busy or hidden";

    struct Case {
        CapturePage page;
        bool error;
    };
    // 7 = 1 + 2 + 4 puts all three sensors in use, while the unit reports 5 = 1 + 4. Sensor 2 is
    // the difference, so its own page and the common page show the error and the pages of sensors
    // 1 and 3 do not.
    u.session.image.CalibBlock[calib::sensors_in_use] = 7;
    for (const Case& c : {Case{CapturePage::sensor1, false}, Case{CapturePage::sensor2, true},
                          Case{CapturePage::sensor3, false}, Case{CapturePage::common, true}}) {
        const CaptureTick tick = capture_tick(ctx, busy, true, capture_point(c.page, 0, u.session.image), '.');
        EXPECT_EQ(tick.result, CaptureTick::Result::shown);
        EXPECT_EQ(tick.sensor_error, c.error);
        EXPECT_FALSE(tick.value.empty()) << "the value keeps updating beside the error";
    }
}

TEST(PointCapture, FailuresOfCommandAndPollAreReportedAndStoreNothing)
{
    UnitSession u({"--sensor-type", "0"});
    ASSERT_TRUE(u.ok());
    DeviceContext ctx = u.ctx();
    ASSERT_TRUE(read_configuration(ctx));
    // The reference for both failures below: neither the command nor the poll may change a
    // calibration cell.
    const DeviceImage before = u.session.image;
    const CapturePoint point = capture_point(CapturePage::sensor1, 0, u.session.image);

    // The capture command writes three registers from 1070, that is 1070 to 1072, so this fault
    // lies inside its range.
    ASSERT_TRUE(u.control("fault silent at 1071"));
    EXPECT_FALSE(start_capture(ctx, point));
    EXPECT_EQ(u.user.errors(), (std::vector<std::string>{"Verbindung zum Gerät kann nicht aufgebaut werden (Time-Out). "
                                                         "Funktion abgebrochen.",
                                                         "Verbindung zum Gerät kann nicht aufgebaut werden. Funktion "
                                                         "abgebrochen."}));
    // The busy display has to be closed on the failure path too.
    EXPECT_EQ(u.user.busy_depth, 0);
    EXPECT_EQ(u.session.image.CalibBlock, before.CalibBlock);

    // Drops the two messages of the failed command, so that the next check sees only the one of
    // the poll.
    u.user.shown.clear();
    // Without a register the silence also hits the poll, which reads from 1005.
    ASSERT_TRUE(u.control("fault silent"));
    bool busy = false;
    EXPECT_EQ(capture_tick(ctx, busy, true, point, '.').result, CaptureTick::Result::lost);
    // A flag left set here would make each later poll return skipped.
    EXPECT_FALSE(busy);
    EXPECT_EQ(u.user.errors(), std::vector<std::string>{"Verbindung zum Gerät kann nicht aufgebaut werden. On-Line "
                                                        "darstellung nicht möglich."});
    EXPECT_EQ(u.session.image.CalibBlock, before.CalibBlock);
}

// The word is three times the filter, held to 0..65535. 21845 * 3 = 65535 just fits, 21846 * 3 =
// 65538 is cut to 65535 instead of wrapping round to 2, and -5 gives 0.
TEST(PointCapture, FilterSettingIsHeldToOneRegister)
{
    DeviceImage image;
    struct Case {
        int filter;
        int word;
    };
    for (const Case& c : {Case{0, 0}, Case{10, 30}, Case{21845, 65535}, Case{21846, 65535}, Case{-5, 0}}) {
        image.CalibBlock[calib::calib_filter] = c.filter;
        EXPECT_EQ(capture_setting_word(image), c.word) << c.filter;
    }
}

}  // namespace
}  // namespace gnx::test
