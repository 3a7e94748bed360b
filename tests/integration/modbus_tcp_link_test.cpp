// The link through a Modbus TCP gateway (modbus-tcp://): against the
// simulated unit behind the tests' own gateway (MBAP on 127.0.0.1, RTU on
// the unit's pseudo-terminal), and against an independent Modbus TCP server
// on libmodbus.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/files/temp_folder.h"
#include "unit/configuration_transfer.h"
#include "online/online_poll.h"
#include "model/register_names.h"
#include "unit/session.h"
#include "serial/port_factory.h"
#include "support/recording_user_port.h"
#include "support/rtu_gateway.h"
#include "support/sim_process.h"

namespace gnx::test {
namespace {

// Binary mode keeps the bytes as they are on disk, which the byte-for-byte comparison needs. A
// file that cannot be opened is recorded as a failure, and the caller goes on with an empty
// string.
std::string file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts the program's path in front, so callers pass only its arguments. The tests look at the exit
// status and at both output streams of the result.
CommandResult cli(std::vector<std::string> args)
{
    args.insert(args.begin(), bin_path("granexcfg-cli"));
    return run_command(args);
}

// Reads one unit twice, first over its serial device and then through the gateway, and compares
// the two saved files. The serial read has ended before the gateway is made on the same device
// path, so the two never share the line.
TEST(ModbusTcpGateway, WholeReadIsTheSerialReadByteForByte)
{
    TempFolder folder;
    SimProcess sim({"--firmware", "635", "--sensor-type", "1"});
    ASSERT_TRUE(sim.ok());
    const std::string serial = folder.file("serial.vae"), gateway = folder.file("gateway.vae");
    const auto direct = cli({"--port", sim.device_path(), "read", serial});
    ASSERT_EQ(direct.status, 0) << direct.err;

    RtuGateway gw(sim.device_path());
    ASSERT_TRUE(gw.ok());
    const std::string trace = folder.file("trace");
    const auto through = cli({"--port", gw.name(), "--trace", trace, "read", gateway});
    ASSERT_EQ(through.status, 0) << through.err;
    EXPECT_EQ(file_bytes(gateway), file_bytes(serial));
    const std::string traced = file_bytes(trace);
    // The frame by fields: transaction 00 01, protocol 00 00, length 00 06, unit id 01, function
    // 03, start 03 E8 (1000) and count 00 7D (125). The length counts the six bytes from the unit
    // id on. There is no CRC, as Modbus TCP carries none.
    EXPECT_NE(traced.find("00 01 00 00 00 06 01 03 03 E8 00 7D"), std::string::npos)
        << "the first request as its MBAP frame:\n" << traced.substr(0, 400);
    EXPECT_NE(traced.find("transaction 1, unit id 1: read 1000 family_code, count 125"), std::string::npos);
}

// The unit search through a gateway asks its unit ids; the gateway's late
// answers for the ids without a unit are passed over.
TEST(ModbusTcpGateway, TheUnitSearchFindsTheUnitByItsUnitId)
{
    SimProcess sim({"--address", "2", "--firmware", "634"});
    ASSERT_TRUE(sim.ok());
    RtuGateway gw(sim.device_path());
    ASSERT_TRUE(gw.ok());
    // The range 1-3 holds the unit's id 2 and one id without a unit on either side of it.
    const auto found = cli({"--port", gw.name(), "find", "--addresses", "1-3"});
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out.rfind(gw.name() + "  Address 2  ", 0), 0u) << found.out;
    // The whole of stderr is compared, so a message about the silent ids 1 and 3 would fail the
    // test too.
    EXPECT_EQ(found.err, "Search finished. Units found: 1\n");
}

class GatewaySession : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        ASSERT_TRUE(gw.ok());
        session.connection = {gw.name(), 38400, 1, Parity::odd};
        ASSERT_TRUE(session.set_com()) << static_cast<int>(session.port().last_open_error());
    }
    void TearDown() override { session.port().close(); }

    // The order of these members matters: the gateway is built from the unit's device path and the
    // session from the user port, and they are destroyed in reverse.
    SimProcess sim{{"--firmware", "635", "--sensor-type", "1"}};
    RtuGateway gw{sim.device_path()};
    RecordingUserPort user;
    Session session{make_serial_port(), user};
};

TEST_F(GatewaySession, ReadWriteAndOnlinePoll)
{
    DeviceContext ctx = session.device();
    ASSERT_TRUE(read_configuration(ctx));
    EXPECT_EQ(session.image.IdentBlock[0], 555);
    EXPECT_EQ(session.image.firmware_version(), 635);
    session.image.ParamBlock[2] = 1234;
    ASSERT_TRUE(write_configuration(ctx, false, false));
    std::int32_t back = 0;
    // Asks the unit itself for register 2002, where ParamBlock[2] is written, so 1234 here cannot
    // come from the edited image.
    ASSERT_EQ(session.master().read_registers(2002, 1, &back), LinkResult::link_ok);
    EXPECT_EQ(back, 1234);
    for (int tick = 0; tick < 3; ++tick) EXPECT_TRUE(poll_online(ctx, OnlineWindow::multi_sensor)) << tick;
    EXPECT_TRUE(user.errors().empty());
}

// Here the gateway does answer, with an exception, so this is not a time-out on the link. The
// retrying read makes three attempts but shows the user one message.
TEST_F(GatewaySession, AUnitThatDoesNotAnswerIsTheGatewaysException)
{
    session.master().set_slave_address(9);
    std::int32_t value = 0;
    EXPECT_FALSE(session.master().read_registers_retry(ident_base, 1, &value));
    ASSERT_EQ(user.errors().size(), 1u);
    EXPECT_EQ(user.errors()[0],
              "Das Gateway hat die Anfrage nicht zum Gerät gebracht (Modbus-Ausnahme 11: Gerät hinter dem Gateway "
              "antwortet nicht). Funktion abgebrochen.");
    EXPECT_EQ(gw.requests(), 3) << "three attempts, each answered by the gateway";
}

TEST_F(GatewaySession, ALateReplyIsNeverTakenForTheNextRequests)
{
    // Both replies carry one register; only the transaction tells them apart.
    gw.delay_next_reply(1500);
    std::int32_t family = 0, firmware = 0;
    // The delay of 1500 must outlast the master's wait for one reply. Otherwise this read would
    // succeed and no late reply would be left to meet the next request.
    EXPECT_EQ(session.master().read_registers(ident_base, 1, &family), LinkResult::link_timeout);
    ASSERT_EQ(session.master().read_registers(ident_base + 1, 1, &firmware), LinkResult::link_ok);
    EXPECT_EQ(firmware, 635) << "555 is the family code of the late reply";
}

// The independent server holds register r as r * 3 + 1.
std::int32_t peer_value(int r) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(r * 3 + 1)); }

class LibmodbusTcpServer : public testing::Test {
protected:
    void start(std::vector<std::string> options = {})
    {
        options.insert(options.begin(), bin_path("modbus_peer_tcp_server"));
        server = std::make_unique<BackgroundProcess>(options);
        // The server prints this line only once it is listening, so the connection made next finds
        // an open port.
        const std::string ready = server->read_line(5000);
        ASSERT_EQ(ready.rfind("ready ", 0), 0u) << ready;
        // The six characters of "ready " are cut off, so "ready 40123" gives port 40123. The
        // server takes any unit id, 17 included.
        session.connection = {"modbus-tcp://127.0.0.1:" + ready.substr(6), 9600, 17, Parity::even};
        ASSERT_TRUE(session.set_com());
    }

    std::unique_ptr<BackgroundProcess> server;
    RecordingUserPort user;
    Session session{make_serial_port(), user};
};

TEST_F(LibmodbusTcpServer, ReadsAndWritesHoldingRegisters)
{
    start();
    std::vector<std::int32_t> values(125);
    ASSERT_TRUE(session.master().read_registers_retry(1000, 125, values.data()));
    for (int k = 0; k < 125; ++k) ASSERT_EQ(values[k], peer_value(1000 + k)) << k;
    const std::int32_t written[] = {-1, 0x1A0D, 0x0A11, 555};
    ASSERT_TRUE(session.master().write_registers_retry(3000, 4, written));
    // Reads 2999 to 3004, one register more on each side of the four written. The outer two must
    // still hold their start values, 8998 and 9013, which shows that the write did not spill over.
    ASSERT_TRUE(session.master().read_registers_retry(2999, 6, values.data()));
    EXPECT_EQ(values[0], peer_value(2999));
    // Goes out as the 16-bit value FFFF and must come back sign-extended to -1, not as 65535.
    EXPECT_EQ(values[1], -1);
    EXPECT_EQ(values[4], 555);
    EXPECT_EQ(values[5], peer_value(3004));
    EXPECT_TRUE(user.shown.empty());
    session.port().close();
}

TEST_F(LibmodbusTcpServer, AConnectionDroppedMidReplyIsATimeOutAndIsMadeAgain)
{
    // Every second request's reply is cut off and its connection closed.
    start({"drop"});
    std::vector<std::int32_t> values(125);
    ASSERT_EQ(session.master().read_registers(1000, 125, values.data()), LinkResult::link_ok);
    // The second request gets only the first 9 bytes of its reply. Single attempts are used here
    // because read_registers_retry could hide the time-out behind a repeat.
    EXPECT_EQ(session.master().read_registers(1000, 125, values.data()), LinkResult::link_timeout);
    // The next transaction connects again and is answered whole.
    values.assign(125, 0);
    ASSERT_EQ(session.master().read_registers(1000, 125, values.data()), LinkResult::link_ok);
    // The buffer was cleared before the third read, so the last register's value, 1124 * 3 + 1 =
    // 3373, can only come from the new reply.
    EXPECT_EQ(values[124], peer_value(1124));
    session.port().close();
}

}  // namespace
}  // namespace gnx::test
