/*
 * Takes a network port name apart by text checks alone, with no look-up. The scheme picks the
 * framing and whether a port is required, the rest is cut at its last colon, and each half is then
 * checked on its own. One bad part makes the whole name yield nothing.
 */
#include "serial/tcp_port_name.h"

#include <algorithm>
#include <cctype>

namespace gnx {
namespace {

// The cast matters: std::isalnum is undefined for a negative char, which a byte above 127 can be.
bool is_alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Letters, digits, dots, hyphens and underscores: host names and IPv4
// addresses. Nothing a resolver or a shell would read another way.
bool valid_host_name(std::string_view host)
{
    return !host.empty() && host.front() != '-' && std::all_of(host.begin(), host.end(), [](char c) {
        return is_alnum(c) || c == '.' || c == '-' || c == '_';
    });
}

// Hex digits and colons, an embedded IPv4 tail, and a zone after '%'.
bool valid_ipv6_text(std::string_view address)
{
    if (address.find(':') == std::string_view::npos) return false;
    const std::size_t zone = address.find('%');
    const std::string_view head = address.substr(0, zone);
    const bool head_ok = std::all_of(head.begin(), head.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '.';
    });
    if (!head_ok) return false;
    if (zone == std::string_view::npos) return true;
    // An empty zone ("fe80::1%") or a second '%' fails here.
    return valid_host_name(address.substr(zone + 1));
}

std::optional<int> port_number(std::string_view text)
{
    // Five digits hold value to 99999, so the sum cannot overflow; "00502" gives 502, "000502" is
    // refused.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    return value;
}

// Only name is lowered, so prefix must be given in lower case.
bool has_prefix(std::string_view name, std::string_view prefix)
{
    if (name.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), name.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

bool is_tcp_port_name(std::string_view name)
{
    return has_prefix(name, tcp_name_prefix) || has_prefix(name, modbus_tcp_name_prefix);
}

std::optional<TcpEndpoint> parse_tcp_port_name(std::string_view name)
{
    if (!is_tcp_port_name(name)) return std::nullopt;
    const bool mbap = has_prefix(name, modbus_tcp_name_prefix);
    const std::string_view rest = name.substr(mbap ? modbus_tcp_name_prefix.size() : tcp_name_prefix.size());
    // A gateway's port may be left out: after the last colon, outside an
    // IPv6 address's brackets, comes the port.
    std::size_t colon = rest.rfind(':');
    // In "[fe80::1]" the last colon, at index 6, comes before the bracket at 8, so it belongs to
    // the address and no port was given.
    if (colon != std::string_view::npos && rest.find(']') != std::string_view::npos && colon < rest.rfind(']'))
        colon = std::string_view::npos;
    if (colon == std::string_view::npos && !mbap) return std::nullopt;
    std::string_view host = rest.substr(0, colon);
    const auto port = colon == std::string_view::npos ? std::optional<int>(modbus_tcp_default_port)
                                                      : port_number(rest.substr(colon + 1));
    if (!port) return std::nullopt;
    // An IPv6 address without brackets ends in the other branch, where its remaining colons are
    // refused: "fe80::1:502" splits into "fe80::1" and 502.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
        if (!valid_ipv6_text(host)) return std::nullopt;
    } else if (!valid_host_name(host)) {
        return std::nullopt;
    }
    return TcpEndpoint{std::string(host), *port, mbap};
}

}  // namespace gnx
