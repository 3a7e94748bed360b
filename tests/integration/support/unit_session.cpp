#include "support/unit_session.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <system_error>
#include <thread>

#include "unit/traffic_text.h"
#include "serial/posix_serial_port.h"
#include "support/sim_control.h"
#include "support/sim_process.h"

namespace gnx::test {

UnitSession::UnitSession(std::vector<std::string> sim_options)
    : session(std::make_unique<PosixSerialPort>(), user)
{
    fifo = folder.file("control");
    trace_path = folder.file("trace");
    // The port is chosen by a name of this session's own: a pseudo-terminal's
    // number freed by a unit that vanished is soon another test's unit, and
    // reopening it by that number would reach the wrong unit.
    link_path = folder.file("tty");
    sim_options.insert(sim_options.end(), {"--control", fifo, "--trace", trace_path, "--link", link_path});
    sim = std::make_unique<SimProcess>(sim_options);
    if (sim->ok()) {
        session.connection = {link_path, 9600, 1, Parity::even};
        session.set_com();
    }
    session.master().set_traffic(&traffic);
}

UnitSession::~UnitSession()
{
    session.port().close();
    sim.reset();
}

bool UnitSession::ok() const { return sim->ok() && session.PortOpen; }

bool UnitSession::control(const std::string& line) { return send_control(fifo, line); }

void UnitSession::vanish()
{
    sim->stop_with(SIGKILL);
    std::error_code ignored;
    std::filesystem::remove(link_path, ignored);
}

std::vector<TracedRequest> UnitSession::requests()
{
    // The unit writes its trace line before it answers, so every request the
    // master has had a reply to (or given up on) is in the file.
    const std::vector<TracedRequest> all = parse_trace(bytes_of(trace_path));
    std::vector<TracedRequest> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, all.size())), all.end());
    seen_ = all.size();
    return fresh;
}

int UnitSession::unit_register(int address)
{
    // Up to three attempts, without a message: right after a fault is
    // cleared, the unit may still be trickling out the last reply it owed,
    // and a strict unit does not take a request whose start falls among
    // those bytes.
    std::int32_t value = 0;
    for (int attempt = 0; attempt < 3; ++attempt)
        if (session.master().read_registers(address, 1, &value) == LinkResult::link_ok) return value & 0xFFFF;
    return -1;
}

std::size_t UnitSession::requests_seen() const { return parse_trace(bytes_of(trace_path)).size(); }

std::string UnitSession::wire_story(std::uint64_t from_frame, std::size_t from_request) const
{
    std::string text = "the link's frames:\n";
    const Catalogue english(Language::english);
    for (std::uint64_t k = std::max(from_frame, traffic.begin()); k < traffic.end(); ++k) {
        const TrafficRing::Held held = traffic.at(k);
        text += "  " + traffic_line(held.frame, held.length, 0, english) + "\n";
    }
    text += "the requests the unit saw:\n";
    const std::vector<TracedRequest> seen = parse_trace(bytes_of(trace_path));
    for (std::size_t k = from_request; k < seen.size(); ++k) text += "  " + describe(seen[k]) + "\n";
    return text;
}

std::string describe(const TracedRequest& r)
{
    std::string text = r.head();
    if (r.verb != "write") return text;
    text += " =";
    for (std::uint16_t v : r.values) text += " " + std::to_string(v);
    return text;
}

std::vector<std::string> describe(const std::vector<TracedRequest>& requests)
{
    std::vector<std::string> out;
    for (const TracedRequest& r : requests) out.push_back(describe(r));
    return out;
}

}  // namespace gnx::test
