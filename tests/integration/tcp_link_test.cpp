// The link through a serial device server in raw TCP mode: socat listens on
// 127.0.0.1 and carries the bytes to and from the simulated unit's
// pseudo-terminal unchanged, as a device server does with its serial line.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/files/temp_folder.h"
#include "unit/configuration_transfer.h"
#include "online/online_poll.h"
#include "model/register_names.h"
#include "unit/session.h"
#include "serial/port_factory.h"
#include "support/recording_user_port.h"
#include "support/sim_process.h"
#include "support/sim_trace.h"

namespace gnx::test {
namespace {

// socat between a TCP port on 127.0.0.1 (0: any free port) and a device, for
// one connection, as a device server that takes one client at a time.
class SocatBridge {
public:
    SocatBridge(const std::string& device, int baud, int port = 0)
        : process_({"socat", "-d", "-d", "-lf", "/dev/stdout",
                    "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr",
                    "FILE:" + device + ",raw,echo=0,b" + std::to_string(baud)})
    {
        const std::string lead = "listening on AF=2 127.0.0.1:";
        for (int line = 0; line < 10 && port_ == 0; ++line) {
            const std::string text = process_.read_line(5000);
            if (text.empty()) break;
            const auto at = text.find(lead);
            if (at != std::string::npos) port_ = std::stoi(text.substr(at + lead.size()));
        }
    }

    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    std::string name() const { return "tcp://127.0.0.1:" + std::to_string(port_); }
    // The device server switched off: its connections end at once.
    void kill() { process_.stop_with(SIGKILL); }

private:
    BackgroundProcess process_;
    int port_ = 0;
};

std::vector<std::string> heads(const std::vector<TracedRequest>& requests)
{
    std::vector<std::string> out;
    for (const TracedRequest& r : requests) out.push_back(r.head());
    return out;
}

TEST(TcpLink, ReadWriteAndOnlinePollThroughADeviceServer)
{
    TempFolder folder;
    const std::string trace = folder.file("trace");
    SimProcess sim({"--firmware", "635", "--sensor-type", "1", "--trace", trace});
    ASSERT_TRUE(sim.ok());
    SocatBridge bridge(sim.device_path(), 9600);
    ASSERT_TRUE(bridge.ok()) << "socat did not start";

    RecordingUserPort user;
    Session session(make_serial_port(), user);
    // Baud rate and parity belong to the device server: whatever the boxes
    // say, the frames go through.
    session.connection = {bridge.name(), 38400, 1, Parity::odd};
    ASSERT_TRUE(session.set_com()) << static_cast<int>(session.port().last_open_error());
    DeviceContext ctx = session.device();

    ASSERT_TRUE(read_configuration(ctx));
    EXPECT_EQ(session.image.IdentBlock[0], 555) << "the unit's family code";
    EXPECT_EQ(session.image.firmware_version(), 635);

    session.image.ParamBlock[2] = 1234;
    ASSERT_TRUE(write_configuration(ctx, false, false));
    std::int32_t back = 0;
    ASSERT_EQ(session.master().read_registers(2002, 1, &back), LinkResult::link_ok);
    EXPECT_EQ(back, 1234);

    for (int tick = 0; tick < 3; ++tick) EXPECT_TRUE(poll_online(ctx, OnlineWindow::multi_sensor)) << tick;
    EXPECT_TRUE(user.errors().empty());

    const std::vector<std::string> requests = heads(parse_trace(bytes_of(trace)));
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(), "read 1000 125");
    EXPECT_NE(std::find(requests.begin(), requests.end(), "write 1003 1"), requests.end())
        << "the parameter block's command register";
    EXPECT_EQ(requests.back(), "read 3005 1") << "the last poll's fitted sensors";
    session.port().close();
}

// The device server goes away while the unit's reply is on its way: the
// transaction ends in the link's time-out message, the port is lost with
// the reason a connection gives, and the next transaction after the server
// is back goes through without the port being chosen again.
TEST(TcpLink, ConnectionDroppedMidReadEndsInTheLinkMessageAndComesBack)
{
    // At 4800 baud a reply of 125 registers takes about 580 ms on the wire.
    SimProcess sim({"--pace", "--baud", "4800"});
    ASSERT_TRUE(sim.ok());
    auto bridge = std::make_unique<SocatBridge>(sim.device_path(), 4800);
    ASSERT_TRUE(bridge->ok()) << "socat did not start";
    const int number = bridge->port();

    RecordingUserPort user;
    Session session(make_serial_port(), user);
    int told = 0;
    session.master().set_port_observer([&] { ++told; });
    session.connection = {bridge->name(), 4800, 1, Parity::even};
    ASSERT_TRUE(session.set_com());
    std::vector<std::int32_t> values(125);
    ASSERT_TRUE(session.master().read_registers_retry(ident_base, 3, values.data()));

    std::thread server_off([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        bridge->kill();
    });
    const bool read = session.master().read_registers_retry(ident_base, 125, values.data());
    server_off.join();
    EXPECT_FALSE(read);
    ASSERT_EQ(user.errors().size(), 1u);
    EXPECT_EQ(user.errors()[0], message_text(MsgId::MsgLinkTimeout, Language::german));
    EXPECT_TRUE(session.port().lost());
    EXPECT_EQ(port_open_message(session.port().last_open_error()), MsgId::MsgPortRefused);
    EXPECT_GT(told, 0) << "the window is told, so it can show the reason";

    bridge = std::make_unique<SocatBridge>(sim.device_path(), 4800, number);
    ASSERT_TRUE(bridge->ok()) << "socat did not start again on port " << number;
    std::int32_t ident[3] = {};
    // Bytes of the cut reply may still come out of the pseudo-terminal, and
    // socat opens it only once a client has connected: an attempt or a whole
    // read may fail before the unit answers again, as a user's first click
    // after the server's return may. A few clicks, never choosing the port again.
    bool back = false;
    for (int click = 0; click < 4 && !back; ++click)
        back = session.master().read_registers_retry(ident_base, 3, ident);
    EXPECT_TRUE(back);
    EXPECT_EQ(ident[0], 555);
    EXPECT_FALSE(session.port().lost());
    EXPECT_TRUE(session.port().is_open());
    session.port().close();
}

class TcpLinkCli : public testing::Test {
protected:
    CommandResult cli(std::vector<std::string> args)
    {
        args.insert(args.begin(), bin_path("granexcfg-cli"));
        return run_command(args);
    }
};

TEST_F(TcpLinkCli, EveryUnitCommandTakesANetworkPort)
{
    TempFolder folder;
    SimProcess sim({"--firmware", "632", "--sensor-type", "9"});
    ASSERT_TRUE(sim.ok());
    // A device server serves one connection at a time: a bridge for each run.
    const auto through_server = [&](std::vector<std::string> args) {
        SocatBridge bridge(sim.device_path(), 9600);
        EXPECT_TRUE(bridge.ok()) << "socat did not start";
        args.insert(args.begin(), {"--port", bridge.name()});
        return cli(args);
    };

    const auto info = through_server({"info"});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out, "family code: 555\nDevice software version: 6.32\nsensor type: 9 QuentaHX\n");
    const std::string file = folder.file("unit.vae");
    const auto saved = through_server({"read", file});
    EXPECT_EQ(saved.status, 0) << saved.err;
    const auto compared = through_server({"compare", file});
    EXPECT_EQ(compared.status, 0) << compared.err;
    const auto written = through_server({"registers", "write", "2015", "-2", "300"});
    EXPECT_EQ(written.status, 0) << written.err;
    const auto read = through_server({"registers", "read", "2015", "2"});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, "2015 -2\n2016 300\n");
}

// What a connection that is not made says, in the language asked for.
TEST_F(TcpLinkCli, ConnectFailuresNameThePortAndTheReason)
{
    std::string closed;
    {
        // A port number with nothing listening: taken from a bridge that ends.
        SimProcess sim({});
        ASSERT_TRUE(sim.ok());
        SocatBridge bridge(sim.device_path(), 9600);
        ASSERT_TRUE(bridge.ok());
        closed = bridge.name();
        bridge.kill();
    }
    struct Case {
        std::string port;
        const char* lang;
        Language language;
        MsgId reason;
    };
    const Case cases[] = {
        {closed, "en", Language::english, MsgId::MsgPortRefused},
        {"tcp://no-such-host.invalid:502", "de", Language::german, MsgId::MsgPortHostNotFound},
        {"tcp://127.0.0.1", "fr", Language::french, MsgId::MsgPortBadAddress},
        {"tcp://127.0.0.1:70000", "en", Language::english, MsgId::MsgPortBadAddress},
        {"tcp://255.255.255.255:502", "fr", Language::french, MsgId::MsgPortUnreachable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        const auto r = cli({"--port", c.port, "--lang", c.lang, "info"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.port + ": " + std::string(message_text(c.reason, c.language)) + "\n");
    }
}

}  // namespace
}  // namespace gnx::test
