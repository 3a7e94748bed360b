#pragma once
// Port names of units behind a serial device server in raw TCP mode:
// tcp://HOST:PORT, where HOST is a host name, an IPv4 address or an IPv6
// address in brackets (tcp://[fe80::1%eth0]:4001), and PORT is 1..65535.
#include <optional>
#include <string>
#include <string_view>

namespace gnx {

inline constexpr std::string_view tcp_name_prefix = "tcp://";

struct TcpEndpoint {
    std::string host;  // without the brackets of an IPv6 address
    int port = 0;
    bool operator==(const TcpEndpoint&) const = default;
};

// The name asks for a TCP connection (its scheme is tcp://, in any case),
// whether or not the rest is a valid address.
bool is_tcp_port_name(std::string_view name);

// Host and port of a valid name; nothing for a name that is no TCP name or
// has no host, no port, a port outside 1..65535, or characters no host
// name or address has.
std::optional<TcpEndpoint> parse_tcp_port_name(std::string_view name);

}  // namespace gnx
