// The procedures without a dialog against the simulated unit: reference
// commands with their confirmation, the current-input calibration, the 100 %
// density point and the reset of the automatic-calibration factor.
#include <gtest/gtest.h>

#include <bit>

#include "calibration/reference_commands.h"
#include "unit/configuration_transfer.h"
#include "support/unit_session.h"

namespace gnx::test {
namespace {

// Command line of the simulated unit shared by the tests of this file up to the failed
// current-input readings. The density point test builds its own line with sensor type 6, because
// it also presets registers.
const std::vector<std::string> density_unit = {"--sensor-type", "5", "--firmware", "635"};
const std::string request_sent = "Anforderung gesendet!";
const std::string adjust = "Sensor einmessen?";

// Each button's code goes to register 1084 and the closing confirmation to 1003. The order
// matters: the confirmation comes last, so the unit gets it only after the code was taken and, for
// two of the Full buttons, after the new raw density was read from 18 and 19. cmd_ref_full sends
// code 1280 and has no such read, so it leaves the calibration alone.
TEST(ReferenceCommand, EachButtonSendsItsCodeThenTheConfirmation)
{
    struct Case {
        const char* button;
        std::vector<std::string> requests;
    };
    const std::vector<Case> cases = {
        {"cmd_brontis_min", {"write 1084 1 = 2", "write 1003 1 = 32768"}},
        {"cmd_brontis_flow", {"write 1084 1 = 3", "write 1003 1 = 32768"}},
        {"cmd_brontis_empty", {"write 1084 1 = 4", "write 1003 1 = 32768"}},
        {"cmd_brontis_full", {"write 1084 1 = 5", "read 18 2", "write 1003 1 = 32768"}},
        {"cmd_tessel_full", {"write 1084 1 = 5", "read 18 2", "write 1003 1 = 32768"}},
        {"cmd_ref_empty", {"write 1084 1 = 1024", "write 1003 1 = 32768"}},
        {"cmd_ref_full", {"write 1084 1 = 1280", "write 1003 1 = 32768"}},
        {"cmd_man_comp", {"write 1084 1 = 1536", "write 1003 1 = 32768"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        UnitSession u(density_unit);
        ASSERT_TRUE(u.ok());
        DeviceContext ctx = u.ctx();
        // The image is first filled from the unit and accepted. The check of the overwrite flag
        // further down needs that flag false before the command is sent.
        ASSERT_TRUE(read_configuration(ctx));
        accept_read_configuration(u.session.image);
        // Taking the requests also empties the list. Dropping the ones that read the configuration
        // leaves only those of the command to compare.
        u.requests();
        EXPECT_EQ(send_reference_command(ctx, reference_code(c.button)), ReferenceResult::sent);
        EXPECT_EQ(describe(u.requests()), c.requests);
        // The question comes first and the notice second. The size is asserted, not just expected,
        // because the next two lines index into the list.
        ASSERT_EQ(u.user.shown.size(), 2u);
        EXPECT_EQ(u.user.shown[0].text, adjust);
        EXPECT_EQ(u.user.shown[1].text, request_sent);
        EXPECT_EQ(u.user.busy_depth, 0);
        // Three requests mean that the read of 18 was among them, which marks the buttons that
        // bring back a full value.
        const bool full = c.requests.size() == 3;
        EXPECT_EQ(u.session.image.overwrite.measurement_calib, full) << "only Full changes the calibration";
        if (full) {
            // The two registers form one float, low word first: the bits are register 18 plus
            // register 19 shifted up by 16. Comparing bit patterns instead of floats shows that
            // the words were neither swapped nor rounded on their way into the image.
            const float unit_full = u.session.image.pair_float(calib::bulk_density_raw, Block::calib);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(unit_full),
                      static_cast<std::uint32_t>(u.unit_register(18) | (u.unit_register(19) << 16)));
            EXPECT_GT(unit_full, 0.3f);
        }
    }
}

// An unknown button name ends before the user is asked anything, while a known one is asked about
// and then declined. That is why the two calls together leave exactly one question and no request.
TEST(ReferenceCommand, CancelOrNoCodeSendsNothing)
{
    UnitSession u(density_unit);
    ASSERT_TRUE(u.ok());
    DeviceContext ctx = u.ctx();
    u.user.default_answer = false;
    EXPECT_EQ(send_reference_command(ctx, reference_code("cmd_brontis_flow")), ReferenceResult::declined);
    EXPECT_EQ(send_reference_command(ctx, reference_code("cmd_unknown")), ReferenceResult::nothing);
    EXPECT_TRUE(u.requests().empty());
    EXPECT_EQ(u.user.questions().size(), 1u);
}

// A failing request is tried three times and then ends the procedure, so later steps never reach
// the unit. With the code refused, for example, the trace holds three writes to 1084 and neither
// the read of 18 nor the confirmation.
TEST(ReferenceCommand, AFailedStepEndsWithoutRequestSent)
{
    struct Case {
        const char* what;
        const char* fault;
        const char* button;
        std::vector<std::string> heads;  // requests without values
    };
    const std::vector<Case> cases = {
        {"code refused", "fault silent at 1084", "cmd_brontis_full", {"write 1084 1", "write 1084 1", "write 1084 1"}},
        {"full value not read", "fault crc at 18", "cmd_brontis_full",
         {"write 1084 1", "read 18 2", "read 18 2", "read 18 2"}},
        {"confirmation not taken", "fault silent at 1003", "cmd_brontis_flow",
         {"write 1084 1", "write 1003 1", "write 1003 1", "write 1003 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitSession u(density_unit);
        ASSERT_TRUE(u.ok());
        DeviceContext ctx = u.ctx();
        const DeviceImage before = u.session.image;
        ASSERT_TRUE(u.control(c.fault));
        EXPECT_EQ(send_reference_command(ctx, reference_code(c.button)), ReferenceResult::failed);
        std::vector<std::string> heads;
        // Only the heads are compared, since the cases are about which requests go out and how
        // often, not about their values.
        for (const TracedRequest& r : u.requests()) heads.push_back(r.head());
        EXPECT_EQ(heads, c.heads);
        EXPECT_TRUE(u.user.infos().empty()) << "no Request send!";
        EXPECT_EQ(u.user.errors().size(), 1u) << "the link's message";
        EXPECT_EQ(u.user.busy_depth, 0);
        // The calibration stays as it was, also in the case where the full value was asked for and
        // every reply came back damaged.
        EXPECT_EQ(u.session.image.CalibBlock, before.CalibBlock);
    }
}

// The second argument chooses the point: 0 stores the reading as the 4 mA value, 1 as the 20 mA
// value. Success shows no message, and it marks the I/O calibration for overwriting, not the
// measurement calibration.
TEST(CurrentInput, FourAndTwentyMilliampereGoToTheirPoints)
{
    UnitSession u(density_unit);
    ASSERT_TRUE(u.ok());
    DeviceContext ctx = u.ctx();
    // Pinning register 1088 to a known number shows that the reading is stored unchanged.
    ASSERT_TRUE(u.control("set 1088 1234"));
    ASSERT_TRUE(calibrate_current_input(ctx, 1));
    EXPECT_EQ(u.session.image.CalibBlock[calib::current_in_cal_20ma], 1234);
    EXPECT_TRUE(u.session.image.overwrite.io_calib);
    EXPECT_FALSE(u.session.image.overwrite.measurement_calib);

    // The pin has to go before the simulated current can matter. With 1088 still fixed, both
    // points would read 1234 and the comparison below would fail.
    ASSERT_TRUE(u.control("unset 1088"));
    ASSERT_TRUE(u.control("current-input 4"));
    ASSERT_TRUE(calibrate_current_input(ctx, 0));
    const int at_4 = u.session.image.CalibBlock[calib::current_in_cal_4ma];
    ASSERT_TRUE(u.control("current-input 20"));
    ASSERT_TRUE(calibrate_current_input(ctx, 1));
    const int at_20 = u.session.image.CalibBlock[calib::current_in_cal_20ma];
    // A reading proportional to the current would be five times as large at 20 mA as at 4 mA.
    // Asking for more than four times leaves room for an offset and rounding.
    EXPECT_GT(at_20, 4 * at_4) << "4 mA " << at_4 << ", 20 mA " << at_20;
    EXPECT_TRUE(u.user.shown.empty());
}

TEST(CurrentInput, FailuresLeaveTheImage)
{
    UnitSession u(density_unit);
    ASSERT_TRUE(u.ok());
    DeviceContext ctx = u.ctx();
    const DeviceImage before = u.session.image;
    // Here the identification succeeds and only the reading fails, so the message is that of the
    // procedure itself. In the second half the unit is silent from the start and the
    // identification reports the failure.
    ASSERT_TRUE(u.control("fault silent after 3"));  // the reading after the two identification reads
    EXPECT_FALSE(calibrate_current_input(ctx, 0));
    EXPECT_EQ(u.user.errors(),
              std::vector<std::string>{"Verbindung zum Gerät kann nicht aufgebaut werden. Funktion abgebrochen."});
    EXPECT_EQ(u.session.image.CalibBlock, before.CalibBlock);
    EXPECT_FALSE(u.session.image.overwrite.io_calib);

    ASSERT_TRUE(u.control("fault silent"));
    // The error of the first half has to be removed, or the count below would be two.
    u.user.shown.clear();
    EXPECT_FALSE(calibrate_current_input(ctx, 1));
    EXPECT_EQ(u.user.errors().size(), 1u) << "the identification's own message";
    EXPECT_EQ(u.session.image.CalibBlock, before.CalibBlock);
}

// Registers 1137 and 1138 are copied as they stand into two neighbouring calibration entries, and
// the density belonging to them is set to 10000, the stored form of 100 %.
TEST(DensityPoint, HundredPercentTakesTheLiveRawDensity)
{
    UnitSession u({"--sensor-type", "6", "--firmware", "635", "--set", "1137=4660", "--set", "1138=16128"});
    ASSERT_TRUE(u.ok());
    DeviceContext ctx = u.ctx();
    ASSERT_TRUE(read_configuration(ctx));
    accept_read_configuration(u.session.image);
    ASSERT_TRUE(capture_density_100(ctx));
    EXPECT_EQ(u.session.image.CalibBlock[calib::expert_density_raw], 4660);
    EXPECT_EQ(u.session.image.CalibBlock[calib::expert_density_raw + 1], 16128);
    EXPECT_EQ(u.session.image.CalibBlock[calib::expert_density], 10000);
    EXPECT_TRUE(u.session.image.overwrite.measurement_calib);

    // The copy is taken after the successful capture, so the failed one must leave the point just
    // stored, not an empty calibration.
    const DeviceImage before = u.session.image;
    ASSERT_TRUE(u.control("fault silent"));
    EXPECT_FALSE(capture_density_100(ctx));
    EXPECT_EQ(u.session.image.CalibBlock, before.CalibBlock);
    EXPECT_EQ(u.user.errors().size(), 1u);
    EXPECT_EQ(u.user.busy_depth, 0);
}

TEST(AutocalFactor, ResetChangesTheImageOnly)
{
    DeviceImage image;
    // Any start value other than 100 would do; it only has to differ from the result.
    image.ParamBlock[param::autocal_factor] = 137;
    reset_autocal_factor(image);
    EXPECT_EQ(image.ParamBlock[param::autocal_factor], 100);
}

}  // namespace
}  // namespace gnx::test
