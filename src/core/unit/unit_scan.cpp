/*
 * Plans a search as a flat list of steps, then runs it. scan_steps orders ports, line settings and
 * addresses; scan_for_units walks the list with one master and reopens the port when the port or
 * the line setting changes. Two records let it pass over steps on the way: ports that failed to
 * open, and pairs of port and address already found. Outcomes go both to the result and to the
 * callbacks.
 */
#include "unit/unit_scan.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <span>
#include <utility>

#include "model/register_names.h"
#include "serial/tcp_port_name.h"
#include "user_port.h"

namespace gnx {
namespace {

constexpr int bits_per_character = 11;  // start, 8 data, parity, stop
constexpr int request_characters = 8;   // function 3: address, function, start, count, CRC
constexpr int reply_characters = 9;     // two registers: address, function, count, 4 data, CRC
constexpr int ident_words = 2;          // 1000 family, 1001 firmware
// Room for the scheduling of both ends once the first byte has come.
constexpr int reply_slack_ms = 20;

int wire_ms(int characters, int baud)
{
    // Rounds up, so that a wait is not shorter than the wire time: 9 characters at 9600 baud are
    // 99000 / 9600 = 10.3, taken as 11 ms. baud must be above zero.
    const int bits = characters * bits_per_character * 1000;
    return (bits + baud - 1) / baud;
}

void add_line(std::vector<LineSetting>& lines, LineSetting line)
{
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
}

}  // namespace

std::vector<LineSetting> scan_line_order(std::optional<LineSetting> saved)
{
    std::vector<LineSetting> lines;
    // add_line drops repeats, so the list has 12 settings, or 13 when the saved one is not among
    // those of the loops.
    if (saved) add_line(lines, *saved);
    for (Parity parity : {Parity::even, Parity::odd, Parity::none}) {
        for (int baud : {9600, 19200, 38400, 4800}) add_line(lines, {baud, parity});
    }
    return lines;
}

std::vector<ScanStep> scan_steps(const ScanRequest& request)
{
    const int first = std::max(request.first_address, first_unit_address);
    const int last = std::min(request.last_address, last_unit_address);
    std::vector<int> likely;
    // Without a saved address both entries are 1 and the second is dropped. With 17 saved and a
    // range of 1 to 20, likely is 17, 1 and rest is the others in rising order.
    for (int address : {request.saved_address.value_or(first_unit_address), first_unit_address}) {
        if (address >= first && address <= last && std::find(likely.begin(), likely.end(), address) == likely.end())
            likely.push_back(address);
    }
    std::vector<int> rest;
    for (int address = first; address <= last; ++address) {
        if (std::find(likely.begin(), likely.end(), address) == likely.end()) rest.push_back(address);
    }

    const std::vector<LineSetting> lines = scan_line_order(request.saved_line);
    std::vector<ScanStep> steps;
    // The likely addresses are tried on every port and line before any of the rest. A range with
    // first above last leaves both lists empty and gives no steps.
    for (const std::vector<int>* round : {&likely, &rest}) {
        for (std::size_t port = 0; port < request.ports.size(); ++port) {
            // Behind a device server the line is the server's: one pass.
            const std::size_t line_count = is_tcp_port_name(request.ports[port]) ? 1 : lines.size();
            for (const LineSetting& line : std::span(lines).first(line_count)) {
                for (int address : *round) steps.push_back({port, line, address});
            }
        }
    }
    return steps;
}

ReplyLimits scan_reply_limits(int baud, int answer_ms)
{
    // At 9600 baud and 50 ms the first byte may take 11 + 50 = 61 ms; the other eight add 10 and
    // the slack 20, 91 in all. A negative answer_ms counts as 0.
    const int first_byte = wire_ms(request_characters + 1, baud) + std::max(answer_ms, 0);
    return {first_byte + wire_ms(reply_characters - 1, baud) + reply_slack_ms, first_byte};
}

ScanResult scan_for_units(SerialPort& port, const Clock& clock, const ScanRequest& request,
                          const ScanCallbacks& callbacks)
{
    SilentUserPort nobody;
    const Catalogue texts;
    ModbusMaster master(port, clock, nobody, texts);
    master.set_traffic(callbacks.traffic);

    const std::vector<ScanStep> steps = scan_steps(request);
    ScanResult result;
    std::vector<bool> skipped(request.ports.size(), false);
    std::set<std::pair<std::size_t, int>> found;
    std::optional<std::pair<std::size_t, LineSetting>> open_as;

    for (std::size_t k = 0; k < steps.size(); ++k) {
        const ScanStep& step = steps[k];
        if (callbacks.stop && callbacks.stop()) {
            result.stopped = true;
            break;
        }
        // Steps passed over here still move the progress on, since it reports k.
        if (skipped[step.port] || found.count({step.port, step.address})) continue;
        const std::string& name = request.ports[step.port];
        if (!open_as || open_as->first != step.port || !(open_as->second == step.line)) {
            // Cleared before the attempt, so that a failed open does not leave the old pair
            // standing for a port that is no longer open that way.
            open_as.reset();
            if (!port.open(PortSettings{name, step.line.baud, step.line.parity})) {
                skipped[step.port] = true;
                result.skipped.push_back({name, port.last_open_error()});
                if (callbacks.skipped) callbacks.skipped(result.skipped.back());
                continue;
            }
            open_as = std::pair{step.port, step.line};
        }
        if (callbacks.progress)
            callbacks.progress({static_cast<int>(k), static_cast<int>(steps.size()), &name, step.line, step.address});

        master.set_slave_address(step.address);
        // The array shares its name with the namespace, but a name before :: is not looked up
        // among variables, so ident::family_code below still works.
        std::int32_t ident[ident_words] = {};
        ++result.requests;
        // A gateway asks the unit id on its own line with its own wait and
        // answers within the link's limits (its exception 11 for an id with
        // no unit): the short wait of a serial line would pass every reply
        // over.
        const ReplyLimits limits =
            port.mbap_framing() ? ReplyLimits{} : scan_reply_limits(step.line.baud, request.answer_ms);
        if (master.read_registers(ident_base + ident::family_code, ident_words, ident, limits) != LinkResult::link_ok)
            continue;
        FoundUnit unit{name, step.address, step.line, ident[0], ident[1], std::nullopt};
        std::int32_t sensor = 0;
        // A unit that does not answer this second read is still reported, just without a sensor
        // type; the read is not counted in requests.
        if (master.read_registers(calib_base + calib::sensor_type, 1, &sensor) == LinkResult::link_ok)
            unit.sensor_type = sensor;
        found.insert({step.port, step.address});
        result.units.push_back(unit);
        if (callbacks.found) callbacks.found(unit);
    }
    port.close();
    return result;
}

}  // namespace gnx
