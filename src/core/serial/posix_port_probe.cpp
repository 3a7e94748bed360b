#include "serial/posix_port_probe.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#if __has_include(<linux/serial.h>)
#include <linux/serial.h>
#endif

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "serial/posix_exclusive_open.h"
#include "serial/posix_pseudo_terminal.h"

namespace gnx {
namespace {

namespace fs = std::filesystem;

// In the order in which candidates take the places of a full list.
enum class Kind { extra, by_id, sim, usb, acm, uart };

struct Candidate {
    std::string path;
    std::string target;
    Kind kind;
};

struct NodeFamily {
    const char* prefix;
    Kind kind;
};

constexpr NodeFamily node_families[] = {
    {"ttyUSB", Kind::usb},
    {"ttyACM", Kind::acm},
    {"ttyS", Kind::uart},
};

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The prefix must be followed by digits alone, at least one: "ttyS0" passes, "ttyS" and "ttySAC0"
// do not.
bool is_family_name(const std::string& name, const std::string& prefix)
{
    if (!starts_with(name, prefix) || name.size() == prefix.size()) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The device a path leads to, or empty when it leads nowhere.
std::string resolve(const std::string& path)
{
    std::error_code ec;
    const auto target = fs::canonical(path, ec);
    return ec ? std::string() : target.string();
}

bool is_char_device(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// Looks at the path itself without following it; a plain status call would describe the device
// behind the link.
bool is_symlink(const fs::path& p)
{
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(p, ec));
}

// A folder every user may write to (such as /tmp) holds other users'
// simulated units too; a folder that cannot be looked at counts as such.
bool writable_by_all(const std::string& dir)
{
    struct stat st{};
    return ::stat(dir.c_str(), &st) != 0 || (st.st_mode & S_IWOTH) != 0;
}

// In a shared folder only the user's own links are the user's units: a link
// another user made leads to that user's simulated unit.
bool own_link(const std::string& path)
{
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 && st.st_uid == ::geteuid();
}

// A folder that is missing or cannot be read gives an empty list. Directory order is unspecified,
// so sorting keeps the choice between duplicates and the cut at the limit repeatable.
std::vector<std::string> names_in(const std::string& dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end(), natural_less);
    return names;
}

std::string join(const std::string& dir, const std::string& name) { return (fs::path(dir) / name).string(); }

std::vector<Candidate> collect(const std::vector<std::string>& extra, const ProbeRoots& roots)
{
    std::vector<Candidate> found;
    for (const auto& path : extra) {
        if (path.empty()) continue;
        const auto target = resolve(path);
        found.push_back({path, target.empty() ? path : target, Kind::extra});
    }
    for (const auto& name : names_in(roots.by_id_dir)) {
        const auto path = join(roots.by_id_dir, name);
        const auto target = resolve(path);
        if (is_symlink(path) && !target.empty() && is_char_device(target)) found.push_back({path, target, Kind::by_id});
    }
    const bool shared_sim_dir = writable_by_all(roots.sim_dir);
    for (const auto& name : names_in(roots.sim_dir)) {
        if (!starts_with(name, sim_link_prefix)) continue;
        const auto path = join(roots.sim_dir, name);
        if (shared_sim_dir && !own_link(path)) continue;
        const auto target = resolve(path);
        if (is_symlink(path) && !target.empty() && is_pseudo_terminal(target)) found.push_back({path, target, Kind::sim});
    }
    const auto dev_names = names_in(roots.dev_dir);
    for (const auto& family : node_families) {
        for (const auto& name : dev_names) {
            if (!is_family_name(name, family.prefix)) continue;
            const auto path = join(roots.dev_dir, name);
            const auto target = resolve(path);
            if (!target.empty() && is_char_device(target)) found.push_back({path, target, family.kind});
        }
    }

    // One entry per device, the first found: a path the caller named as it
    // was named, else a by-id link before the node it leads to.
    std::vector<Candidate> unique;
    std::set<std::string> seen;
    for (auto& c : found)
        if (seen.insert(c.target).second) unique.push_back(std::move(c));
    return unique;
}

// A UART node whose driver found no chip behind it (the legacy ports every
// PC kernel creates) opens, but is no port.
bool uart_answers(int fd)
{
#if defined(TIOCGSERIAL) && defined(PORT_UNKNOWN)
    serial_struct info{};
    if (ioctl(fd, TIOCGSERIAL, &info) == 0) return info.type != PORT_UNKNOWN;
#endif
    // Reached when the driver does not answer the serial-info request; any device with terminal
    // attributes then counts as a port.
    termios t{};
    return tcgetattr(fd, &t) == 0;
}

// A device can be listed without being available, such as one held by another program.
struct Verdict {
    bool listed = false;
    bool available = false;
};

Verdict examine(const Candidate& c)
{
    const auto opened = open_exclusive(c.path);
    if (opened.fd >= 0) {
        // Only UARTs found in the device folder are questioned. One the caller named has kind
        // extra, so opening it is enough.
        const bool answers = c.kind != Kind::uart || uart_answers(opened.fd);
        close_exclusive(opened.fd);
        return {answers || c.kind == Kind::extra, answers};
    }
    if (c.kind == Kind::extra) return {true, false};
    switch (opened.error) {
    case OpenError::busy: return {true, false};  // held by another program, so it is there
    case OpenError::not_found:
    case OpenError::not_a_port: return {false, false};
    default: return {c.kind != Kind::uart, false};  // a UART we may not open tells nothing
    }
}

}  // namespace

// Walks both names together, comparing digit runs as numbers and other characters singly. For
// "ttyUSB2" and "ttyUSB10" the runs are "2" and "10": one digit against two, so the first is less.
bool natural_less(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t ie = i;
            std::size_t je = j;
            while (ie < a.size() && digit(a[ie])) ++ie;
            while (je < b.size() && digit(b[je])) ++je;
            // Leading zeros are skipped but the last digit stays, so "00" becomes "0" and no run
            // is empty.
            std::size_t is = i;
            std::size_t js = j;
            while (is + 1 < ie && a[is] == '0') ++is;
            while (js + 1 < je && b[js] == '0') ++js;
            const auto na = a.substr(is, ie - is);
            const auto nb = b.substr(js, je - js);
            // Without leading zeros the longer run is the larger number. Comparing text avoids a
            // conversion that long serial numbers in by-id names could overflow.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // At least one name is used up here, so the one that ends first sorts first: "ttyS" before
    // "ttyS1".
    if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
    return a < b;  // equal by value ("ttyS01" and "ttyS1"): any fixed order
}

std::vector<PortInfo> probe_ports(const std::vector<std::string>& extra_candidates, const ProbeRoots& roots)
{
    std::vector<PortInfo> ports;
    for (const auto& c : collect(extra_candidates, roots)) {
        // Checked before examining, so devices beyond the limit are not opened; candidates that
        // were turned down take no place.
        if (ports.size() == static_cast<std::size_t>(max_probed_ports)) break;
        const auto verdict = examine(c);
        if (verdict.listed) ports.push_back({c.path, c.target, verdict.available});
    }
    std::sort(ports.begin(), ports.end(), [](const PortInfo& x, const PortInfo& y) { return natural_less(x.path, y.path); });
    return ports;
}

}  // namespace gnx
