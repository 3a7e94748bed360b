/*
 * Finds ports by opening each candidate exclusively and closing it at once. Extra names are tried
 * first, so a port given both ways is listed in the caller's spelling and its number is skipped
 * later. The final sort puts both groups into one order.
 */
#include "serial/win32_port_probe.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "serial/win32_exclusive_open.h"

namespace gnx {
namespace {

constexpr char device_namespace[] = "\\\\.\\";

int com_number(const std::string& name)
{
    const auto plain = com_port_name(name);
    // 0 can stand for "no COM port" because com_port_name refuses a leading zero. It also lets
    // through three digits at most, so stoi cannot overflow.
    return plain.empty() ? 0 : std::stoi(plain.substr(3));
}

// COM ports by their numbers; other names after them.
bool probe_order(const PortInfo& a, const PortInfo& b)
{
    const int na = com_number(a.path);
    const int nb = com_number(b.path);
    if ((na == 0) != (nb == 0)) return nb == 0;
    // By number COM2 comes before COM10; as text it would come after.
    if (na != nb) return na < nb;
    return a.path < b.path;
}

}  // namespace

std::string com_port_name(const std::string& name)
{
    std::string s = name;
    // sizeof counts the closing zero too, hence the 1 taken off: four characters are removed.
    if (s.rfind(device_namespace, 0) == 0) s.erase(0, sizeof device_namespace - 1);
    // "COM" and one to three digits, so COM1 to COM999.
    if (s.size() < 4 || s.size() > 6) return {};
    for (int i = 0; i < 3; ++i) s[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    if (s.compare(0, 3, "COM") != 0 || s[3] == '0') return {};
    if (!std::all_of(s.begin() + 3, s.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return {};
    return s;
}

std::vector<PortInfo> probe_ports(const std::vector<std::string>& extra_candidates, const ProbeRoots& roots)
{
    std::vector<PortInfo> ports;
    std::set<std::string> seen;
    // Limits the ports listed, not the names tried, and holds for both loops together.
    const auto full = [&] { return ports.size() >= static_cast<std::size_t>(max_probed_ports); };

    for (const auto& name : extra_candidates) {
        if (name.empty() || full()) continue;
        const auto plain = com_port_name(name);
        // "com3" and "\\.\COM3" both go in as COM3, so the second is dropped. Other names are
        // compared exactly as written.
        if (!seen.insert(plain.empty() ? name : plain).second) continue;
        const auto opened = open_exclusive(name);
        close_exclusive(opened.handle);
        ports.push_back({name, name, opened.handle != nullptr});
    }
    for (int n = roots.first_com; n <= roots.last_com && !full(); ++n) {
        const std::string name = "COM" + std::to_string(n);
        if (!seen.insert(name).second) continue;
        const auto opened = open_exclusive(name);
        close_exclusive(opened.handle);
        // A port held by another program is there; one that is not found or
        // is no port is not listed.
        if (opened.handle != nullptr || opened.error == OpenError::busy) ports.push_back({name, name, opened.handle != nullptr});
    }
    std::sort(ports.begin(), ports.end(), probe_order);
    return ports;
}

}  // namespace gnx
