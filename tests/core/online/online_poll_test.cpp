/*
 * Checks what an online poll asks of the unit and where the answers end up, by running the real
 * ModbusMaster over a fake serial port against a fake unit that records its requests. The tests
 * set registers, run a poll, a total reset or the configuration read through `ctx`, and compare
 * the requests, the image and the messages shown. Polls fail silently at the first unanswered
 * read, while the reset and the configuration read report their failure to the user.
 */
#include "online/online_poll.h"

#include <gtest/gtest.h>

#include "support/fake_unit.h"
#include "support/recording_user_port.h"

namespace gnx {
namespace {

using test::Request;

// Modbus function 3 reads holding registers, function 16 writes several; a Request is function,
// first register and count.
constexpr Request rd(int start, int count) { return {3, start, count}; }
constexpr Request wr(int start, int count) { return {16, start, count}; }

// The members refer to one another, so their order matters: the clock comes before the port, the
// port before the unit and the master, and `ctx` last.
class OnlinePollTest : public ::testing::Test {
protected:
    OnlinePollTest()
    {
        port.open({"/dev/fake", 9600, std::nullopt});
        unit.registers[1000] = 555;
    }

    void set_unit(int firmware, int sensor_type)
    {
        // The firmware is set in the unit only. A poll learns it from its first block, which
        // covers register 1001, and chooses its further reads by it.
        unit.registers[1001] = static_cast<std::uint16_t>(firmware);
        unit.registers[3192] = static_cast<std::uint16_t>(sensor_type);
        // The polls do not read the type register 3192, so the image has to know the type
        // beforehand.
        image.set_sensor_type(sensor_type);
    }

    test::FakeClock clock;
    test::FakeSerialPort port{clock};
    test::FakeUnit unit{port};
    test::RecordingUserPort user;
    Catalogue texts{Language::english};
    ModbusMaster master{port, clock, user, texts};
    DeviceImage image;
    DeviceContext ctx{master, image, user, texts};
};

TEST(OnlineWindowChoice, DensityVelocityTypesGetTheirOwnWindow)
{
    // Starts at -1 and runs past the known types, because these too must get a window.
    for (int type = -1; type <= 14; ++type) {
        const bool density = type == 5 || type == 6;
        EXPECT_EQ(online_window_for(type), density ? OnlineWindow::density_velocity : OnlineWindow::multi_sensor)
            << type;
    }
}

// The multi-sensor poll adds registers 1125 to 1158 from firmware 633 on and ends with 3005. The
// density poll adds the pair at 1126 from 634 on and does not read 3005.
TEST_F(OnlinePollTest, EachTickReadsTheRangesOfItsWindowAndFirmware)
{
    struct Case {
        int firmware;
        int sensor_type;
        std::vector<Request> requests;
    } cases[] = {
        {632, 0, {rd(1000, 125), rd(3005, 1)}},
        {633, 0, {rd(1000, 125), rd(1125, 34), rd(3005, 1)}},
        {635, 12, {rd(1000, 125), rd(1125, 34), rd(3005, 1)}},
        {633, 5, {rd(1000, 125)}},
        {634, 6, {rd(1000, 125), rd(1126, 2)}},
        {619, 5, {rd(1000, 125)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "firmware " << c.firmware << " type " << c.sensor_type);
        set_unit(c.firmware, c.sensor_type);
        unit.requests.clear();
        EXPECT_TRUE(poll_online(ctx, online_window_for(c.sensor_type)));
        EXPECT_EQ(unit.requests, c.requests);
    }
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(OnlinePollTest, PollStoresValuesWhereTheWindowsLookForThem)
{
    set_unit(635, 0);
    unit.registers[1033] = 0xFFFE;
    unit.registers[1147] = 1;
    unit.registers[3005] = 5;
    unit.registers[1126] = 0x1234;
    ASSERT_TRUE(poll_unit(ctx));
    // Register 1000 + n goes to IdentBlock[n] as a signed word, so 0xFFFE reads as -2; register
    // 3000 + n goes to CalibBlock[n].
    EXPECT_EQ(image.IdentBlock[33], -2);
    EXPECT_EQ(image.IdentBlock[147], 1);
    EXPECT_EQ(image.CalibBlock[5], 5);

    set_unit(634, 6);
    ASSERT_TRUE(poll_brontis_unit(ctx));
    EXPECT_EQ(image.IdentBlock[126], 0x1234);
}

TEST_F(OnlinePollTest, AFailedReadEndsThePollAtOnceWithoutRetryOrMessage)
{
    struct Case {
        int firmware;
        int sensor_type;
        // The fake answers a request only if all its registers lie below this limit. With 1150 the
        // first block, up to 1124, is answered, but the second, up to 1158, is not. Each list
        // therefore ends with the failed read, sent once.
        int answer_below;
        std::vector<Request> requests;
    } cases[] = {
        {635, 0, 1000, {rd(1000, 125)}},
        {635, 0, 1150, {rd(1000, 125), rd(1125, 34)}},
        {635, 0, 3000, {rd(1000, 125), rd(1125, 34), rd(3005, 1)}},
        {635, 6, 1127, {rd(1000, 125), rd(1126, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer_below);
        set_unit(c.firmware, c.sensor_type);
        unit.answer_below = c.answer_below;
        unit.requests.clear();
        EXPECT_FALSE(poll_online(ctx, online_window_for(c.sensor_type)));
        EXPECT_EQ(unit.requests, c.requests);
    }
    EXPECT_TRUE(user.shown.empty());
}

// A reset is a command of the user, so unlike a poll it is tried three times and then reported,
// with one message for all attempts.
TEST_F(OnlinePollTest, TotalResetWritesTheResetCodeOnceOrReportsAfterThreeAttempts)
{
    set_unit(635, 0);
    EXPECT_TRUE(reset_total(ctx));
    EXPECT_EQ(unit.writes(), (std::vector<Request>{wr(1087, 1)}));
    EXPECT_EQ(unit.registers[1087], 0x55AA);
    EXPECT_TRUE(user.shown.empty());

    unit.requests.clear();
    unit.answer_below = 1000;
    EXPECT_FALSE(reset_total(ctx));
    EXPECT_EQ(unit.writes(), (std::vector<Request>(3, wr(1087, 1))));
    EXPECT_EQ(user.errors(), std::vector<std::string>{std::string(texts(MsgId::MsgLinkTimeout))});
}

TEST_F(OnlinePollTest, OnlineButtonReadsTheConfigurationAndPicksTheWindow)
{
    struct Case {
        int sensor_type;
        OnlineWindow window;
    } cases[] = {
        {0, OnlineWindow::multi_sensor}, {6, OnlineWindow::density_velocity}, {12, OnlineWindow::multi_sensor}};
    for (const Case& c : cases) {
        set_unit(635, c.sensor_type);
        // set_unit has put the type into the image as well. Overwriting it makes sure that the
        // window is chosen by the type read from the unit.
        image.set_sensor_type(-1);
        unit.requests.clear();
        EXPECT_EQ(read_for_online(ctx), c.window);
        EXPECT_EQ(unit.requests.size(), 6u) << "identification, extension, parameters, three calibration blocks";
    }
    unit.answer_below = 1000;
    EXPECT_EQ(read_for_online(ctx), std::nullopt);
    EXPECT_EQ(user.errors().size(), 1u);
}

}  // namespace
}  // namespace gnx
