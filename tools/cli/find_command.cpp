// granexcfg-cli find: looks for units on the port given, or on every port
// the probe lists, at every baud rate, parity and address of the range. A
// line on stdout for each unit found; the ports passed over and the end of
// the search on stderr, with the position of the search while stderr is a
// terminal. The search only reads.
#include <algorithm>
#include <iostream>

#include "commands.h"
#include "unit/unit_scan.h"
#include "unit/unit_scan_text.h"
#include "serial/port_probe.h"
#include "terminal.h"

namespace gnx::cli {

int run_find(Session& session, const Options& o)
{
    ScanRequest request;
    if (o.port_given) {
        request.ports = {o.connection.PortName};
    } else {
        for (const PortInfo& p : probe_ports()) request.ports.push_back(p.path);
    }
    if (request.ports.empty()) {
        std::cerr << "no serial ports found\n";
        return exit_unit;
    }
    request.first_address = o.first_address;
    request.last_address = o.last_address;
    request.saved_line = LineSetting{o.connection.BaudRate, o.connection.parity.value_or(Parity::even)};
    request.saved_address = o.connection.SlaveAddress;

    const Catalogue& texts = session.texts;
    const bool terminal = stderr_is_terminal();
    bool position_shown = false;
    auto clear_position = [&] {
        if (position_shown) std::cerr << "\r\033[K" << std::flush;
        position_shown = false;
    };
    ScanCallbacks callbacks;
    callbacks.progress = [&](const ScanProgress& p) {
        if (!terminal) return;
        std::cerr << "\r\033[K" << texts(MsgId::MsgFindRunning) << scan_position_text(p, texts) << "  ("
                  << p.done * 100 / std::max(p.total, 1) << " %)" << std::flush;
        position_shown = true;
    };
    callbacks.found = [&](const FoundUnit& unit) {
        clear_position();
        std::cout << found_unit_line(unit, texts) << std::endl;
    };
    callbacks.skipped = [&](const SkippedPort& skipped) {
        clear_position();
        std::cerr << texts(MsgId::MsgFindSkipped) << skipped_port_text(skipped, texts) << '\n';
    };
    // --trace: the scan's frames go to the same lines as every command's.
    callbacks.traffic = session.master().traffic();
    const SteadyClock clock;
    const ScanResult result = scan_for_units(session.port(), clock, request, callbacks);
    clear_position();
    std::cerr << texts(result.stopped ? MsgId::MsgFindStopped : MsgId::MsgFindDone) << result.units.size() << '\n';
    return result.units.empty() ? exit_unit : exit_ok;
}

}  // namespace gnx::cli
