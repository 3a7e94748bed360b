#pragma once
// Port names of units on the network: tcp://HOST:PORT, a serial device
// server in raw TCP mode (the RTU frames unchanged), and
// modbus-tcp://HOST[:PORT], a Modbus TCP gateway (MBAP frames, port 502
// unless named). HOST is a host name, an IPv4 address or an IPv6 address in
// brackets (tcp://[fe80::1%eth0]:4001), and PORT is 1..65535.
#include <optional>
#include <string>
#include <string_view>

namespace gnx {

inline constexpr std::string_view tcp_name_prefix = "tcp://";
inline constexpr std::string_view modbus_tcp_name_prefix = "modbus-tcp://";
inline constexpr int modbus_tcp_default_port = 502;

struct TcpEndpoint {
    std::string host;  // without the brackets of an IPv6 address
    int port = 0;
    // modbus-tcp://: the frames carry the MBAP header instead of the CRC.
    bool mbap = false;
    bool operator==(const TcpEndpoint&) const = default;
};

// The name asks for a TCP connection (its scheme is tcp:// or
// modbus-tcp://, in any case), whether or not the rest is a valid address.
bool is_tcp_port_name(std::string_view name);

// Host and port of a valid name; nothing for a name that is no TCP name or
// has no host, no port (tcp:// only), a port outside 1..65535, or
// characters no host name or address has.
std::optional<TcpEndpoint> parse_tcp_port_name(std::string_view name);

}  // namespace gnx
