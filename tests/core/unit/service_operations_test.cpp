/*
 * Checks the service functions by the requests they send, the messages they show and the values
 * they take from the device image. The fixture joins a real ModbusMaster to a fake unit, whose
 * register contents and silence each test sets before the call. Refresh and address setting go
 * over this link and are judged by the recorded requests. The speed sensor status and the address
 * button are worked out from the image alone, so those tests fill its blocks directly.
 */
#include "unit/service_operations.h"

#include <gtest/gtest.h>

#include "unit/unit_commands.h"
#include "support/fake_unit.h"
#include "support/recording_user_port.h"

namespace gnx {
namespace {

class ServiceOperations : public ::testing::Test {
protected:
    ServiceOperations() { port.open({"/dev/fake", 9600, std::nullopt}); }

    // The sensor type goes into the image, the firmware into the unit's register, where the
    // refresh has to read it. With the default limit of 4000 every block used here is answered.
    ServiceRefresh refresh(int type, int firmware, int answer_below = 4000)
    {
        image.set_sensor_type(type);
        unit.registers[ident_base + ident::firmware_version] = static_cast<std::uint16_t>(firmware);
        unit.answer_below = answer_below;
        DeviceContext ctx{master, image, user, texts};
        return service_refresh(ctx);
    }

    test::FakeClock clock;
    test::FakeSerialPort port{clock};
    test::FakeUnit unit{port};
    test::RecordingUserPort user;
    Catalogue texts;
    // Members are built in the order they are declared, so the master must stay below the port,
    // clock, user port and texts it is given.
    ModbusMaster master{port, clock, user, texts};
    DeviceImage image;
};

struct RefreshCase {
    const char* name;
    int type;
    int firmware;
    int answer_below;
    ServiceRefresh result;
    std::vector<test::Request> requests;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class Refresh : public ServiceOperations, public ::testing::WithParamInterface<RefreshCase> {};

// Which blocks a refresh asks for, and what a speed block that does not
// come means: its page goes, nothing is said, the rest stands.
TEST_P(Refresh, ReadsTheBlocksOfTheUnitAtHand)
{
    const RefreshCase& c = GetParam();
    EXPECT_EQ(refresh(c.type, c.firmware, c.answer_below), c.result);
    EXPECT_EQ(unit.requests, c.requests);
    const bool failed = c.result == ServiceRefresh::failed;
    EXPECT_EQ(user.shown.empty(), !failed) << "only a failed identification is a message";
}

// Function, first register, count. The first two reads join without a gap: 1000 + 125 = 1125, and
// 125 is the most registers one Modbus read may ask for.
const test::Request ident_read{3, 1000, 125}, ext_read{3, 1125, 34}, speed_read{3, 600, 59};

// Firmware 632 and 633 with the same type 3 mark the limit below which only the identification is
// read. In the last case the limit of 1000 silences the identification itself, which is tried
// three times before the refresh fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refresh,
    ::testing::Values(
        RefreshCase{"before_633_identification_only", 3, 632, 4000, ServiceRefresh::done, {ident_read}},
        RefreshCase{"multi_sensor_no_speed_block", 0, 635, 4000, ServiceRefresh::done, {ident_read, ext_read}},
        RefreshCase{"type_3_speed_block", 3, 633, 4000, ServiceRefresh::speed_block_read,
                    {ident_read, ext_read, speed_read}},
        RefreshCase{"type_12_speed_block", 12, 635, 4000, ServiceRefresh::speed_block_read,
                    {ident_read, ext_read, speed_read}},
        RefreshCase{"identification_unanswered", 3, 635, 1000, ServiceRefresh::failed,
                    {ident_read, ident_read, ident_read}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceOperations, SpeedBlockThatDoesNotAnswerIsTriedOnceWithoutMessage)
{
    // FakeUnit answers only below its limit; the speed block lies below the
    // identification, so the unit is told to stop after the identification.
    unit.silent_after = 2;
    EXPECT_EQ(refresh(12, 635), ServiceRefresh::speed_block_missing);
    EXPECT_EQ(unit.requests, (std::vector<test::Request>{ident_read, ext_read, speed_read}));
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(ServiceOperations, SpeedSensorStatusFromItsBlock)
{
    struct Case {
        int status;      // 607
        int status_low;  // 608
        bool ok;
    };
    // The pair 0x0001, 0x0002 is good although each value is a fault in the other word, so a
    // mix-up of 607 and 608 would show here.
    for (const Case c : {Case{0, 0, true}, Case{0x0001, 0x0002, true}, Case{0x0002, 0, false}, Case{0x0400, 0, false},
                         Case{0x0800, 0xFF20, true}, Case{0, 0x0001, false}, Case{0, 0x0010, false}}) {
        image.LowBlock[607] = c.status;
        image.LowBlock[608] = c.status_low;
        EXPECT_EQ(speed_sensor_status(image).ok, c.ok) << std::hex << c.status << " " << c.status_low;
    }
    image.LowBlock[602] = -1;  // 0xFFFF as read
    image.LowBlock[603] = -1;
    image.LowBlock[600] = 40;
    image.LowBlock[605] = 215;
    EXPECT_EQ(speed_sensor_status(image).serial, -1);
    EXPECT_EQ(speed_sensor_status(image).fw_type, 40);
    EXPECT_EQ(speed_sensor_status(image).fw_version, 215);
}

TEST_F(ServiceOperations, AddressButtonOnlyForADisconnectedInputInUse)
{
    // Bits 0 and 2 stand for inputs 1 and 3. Input 2 fails only for its clear bit, input 3 only
    // for its status 2, so each condition is tested alone.
    image.CalibBlock[calib::sensors_in_use] = 0b101;
    image.IdentBlock[ident::status_kind + 0] = 1;
    image.IdentBlock[ident::status_kind + 1] = 1;
    image.IdentBlock[ident::status_kind + 2] = 2;
    EXPECT_TRUE(address_button_enabled(image, 1));
    EXPECT_FALSE(address_button_enabled(image, 2)) << "input not in use";
    EXPECT_FALSE(address_button_enabled(image, 3)) << "not disconnected";
}

TEST_F(ServiceOperations, SetAddressWritesGuardWordsAndCommandInOneRequest)
{
    DeviceContext ctx{master, image, user, texts};
    ASSERT_TRUE(set_sensor_address(ctx, 2));
    EXPECT_EQ(unit.requests, (std::vector<test::Request>{{16, 631, 3}}));
    EXPECT_EQ(unit.registers[631], unit_command::address_guard_first);
    EXPECT_EQ(unit.registers[632], unit_command::address_guard_second);
    EXPECT_EQ(unit.registers[633], 522);

    // The request list is not cleared: one request from the first call and three attempts now make
    // four. The three attempts together give a single message.
    unit.answer_below = 0;
    EXPECT_FALSE(set_sensor_address(ctx, 3));
    EXPECT_EQ(unit.requests.size(), 4u) << "three attempts";
    EXPECT_EQ(user.shown.size(), 1u);
}

}  // namespace
}  // namespace gnx
