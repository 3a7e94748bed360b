#include "serial/tcp_port_name.h"

#include <gtest/gtest.h>

namespace gnx {
namespace {

TEST(TcpPortName, AddressesOfDeviceServersAreTakenApart)
{
    struct Case {
        const char* name;
        const char* host;
        int port;
    };
    // Brackets are stripped from an IPv6 host while a zone such as %eth0 stays part of it. The
    // scheme also matches in capitals, and 0502 gives 502, so a leading zero does not switch to
    // octal. Ports 1 and 65535 are the two ends of the accepted range.
    const Case cases[] = {
        {"tcp://192.168.0.7:4001", "192.168.0.7", 4001},
        {"tcp://[::1]:502", "::1", 502},
        {"tcp://[fe80::1%eth0]:10001", "fe80::1%eth0", 10001},
        {"tcp://[::ffff:10.0.0.1]:1", "::ffff:10.0.0.1", 1},
        {"TCP://moxa-hall3.plant.local:65535", "moxa-hall3.plant.local", 65535},
        {"tcp://localhost:0502", "localhost", 502},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(is_tcp_port_name(c.name));
        const auto endpoint = parse_tcp_port_name(c.name);
        // An ASSERT, since the next line dereferences the result.
        ASSERT_TRUE(endpoint);
        EXPECT_EQ(*endpoint, (TcpEndpoint{c.host, c.port}));
    }
}

TEST(TcpPortName, NamesThatAreNoAddressAreRefused)
{
    const char* malformed[] = {
        "tcp://host",             // no port
        "tcp://host:",            // empty port
        "tcp://host:0",           // port 0
        "tcp://host:70000",       // above 65535
        "tcp://host:123456",      // too many digits
        "tcp://host:50a",         // not a number
        "tcp://host:+502",        // sign
        "tcp://:502",             // no host
        "tcp://::1:502",          // IPv6 without brackets
        "tcp://[::1]",            // brackets, no port
        "tcp://[]:502",           // empty brackets
        "tcp://[host]:502",       // brackets around a name
        "tcp://my host:502",      // blank
        "tcp://user@host:502",    // no user part
        "tcp://host/path:502",    // no path
        "tcp://-oOption:502",     // nothing that reads as an option
        "tcp://host:502/",        // trailing slash
        "tcp://",                 // nothing
    };
    for (const char* name : malformed) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(is_tcp_port_name(name)) << "a network name, so its reason is the address";
        EXPECT_FALSE(parse_tcp_port_name(name));
    }
}

TEST(TcpPortName, GatewayNamesTakePort502UnlessTheyNameOne)
{
    struct Case {
        const char* name;
        const char* host;
        int port;
    };
    const Case cases[] = {
        {"modbus-tcp://192.168.0.7", "192.168.0.7", 502},
        {"modbus-tcp://192.168.0.7:1502", "192.168.0.7", 1502},
        {"MODBUS-TCP://gw-hall3.plant.local", "gw-hall3.plant.local", 502},
        {"modbus-tcp://[::1]", "::1", 502},
        {"modbus-tcp://[fe80::1%eth0]:5020", "fe80::1%eth0", 5020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(is_tcp_port_name(c.name));
        const auto endpoint = parse_tcp_port_name(c.name);
        ASSERT_TRUE(endpoint);
        EXPECT_EQ(*endpoint, (TcpEndpoint{c.host, c.port, true}));
    }
    // A device server in raw mode keeps its RTU frames and its named port.
    EXPECT_FALSE(parse_tcp_port_name("tcp://192.168.0.7:502")->mbap);
    for (const char* name : {"modbus-tcp://", "modbus-tcp://host:", "modbus-tcp://host:0", "modbus-tcp://::1",
                             "modbus-tcp://[::1]:", "modbus-tcp://host:502/", "modbus-tcp://-x"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(is_tcp_port_name(name));
        EXPECT_FALSE(parse_tcp_port_name(name));
    }
}

TEST(TcpPortName, SerialPortNamesAreNotNetworkNames)
{
    for (const char* name : {"/dev/ttyUSB0", "COM3", "", "tcp:/host:502", "udp://host:502", "/tmp/tcp://x:1", "modbus-rtu://host", "modbus-tcp:/host"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(is_tcp_port_name(name));
        EXPECT_FALSE(parse_tcp_port_name(name));
    }
}

}  // namespace
}  // namespace gnx
