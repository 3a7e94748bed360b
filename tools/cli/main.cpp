// granexcfg-cli: scripted access to one QTR 500 unit over a serial line and
// to configuration files.
#include <cerrno>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "arguments.h"
#include "cli_options.h"
#include "cli_user_port.h"
#include "commands.h"
#include "unit/session.h"
#include "files/atomic_file_writer.h"
#include "serial/port_factory.h"
#include "system_locale.h"
#include "traffic_trace.h"

using namespace gnx;
using namespace gnx::cli;

namespace {

// Decides whether run_command() opens the port before dispatching. find is left out because it
// hands the session's port to the scan, which may go over several ports. A new command that works
// without a unit has to be named here, or it is refused when --port is missing.
bool needs_unit(const Options& o)
{
    if (o.command == "compare") return compare_needs_unit(o);
    return o.command != "defaults-text" && o.command != "find";
}

int run_command(const Options& o, Session& session);

int run(const Options& o)
{
    CliUserPort user(o.yes);
    // These two get only the options and the user port, so they return before a session is made or
    // a trace file opened.
    if (o.command == "protocol") return run_protocol(o, user);
    if (o.command == "edit") return run_edit(o, user);
    // The trace outlives the session, whose link tells it to the end.
    std::optional<TrafficTrace> trace;
    int status = exit_ok;
    {
        // The inner block destroys the session before trace->finish() closes the file, so frames
        // from the session's own shutdown can still be recorded.
        Session session(make_serial_port(), user);
        session.texts.set_language(o.language);
        session.DecimalSeparator = system_decimal_separator();
        session.connection = o.connection;
        if (!o.trace_file.empty()) {
            // The trace keeps a reference to session.texts, which is gone when finish() runs;
            // finish() therefore has to do without the texts.
            trace.emplace(o.trace_file, session.master(), session.texts);
            if (!trace->ok()) {
                std::cerr << "granexcfg-cli: " << trace->error() << '\n';
                return exit_file;
            }
            session.master().set_traffic(&*trace);
        }
        status = run_command(o, session);
    }
    // A trace that lost lines fails the command it traced, and so does a
    // standard output that could not take the command's lines (> /dev/full).
    if (trace && !trace->finish() && status == exit_ok) return exit_file;
    // Cleared so that a stale errno is not reported as the reason; if the stream fails and errno
    // is still 0, EIO stands in.
    errno = 0;
    std::cout.flush();
    if (std::cout.fail()) {
        std::cerr << "granexcfg-cli: " << system_error_text("standard output", errno != 0 ? errno : EIO) << '\n';
        // A status that already tells of a failure is kept, since it says more than the lost
        // output.
        if (status == exit_ok || status == exit_differs) return exit_file;
    }
    return status;
}

// Opens the port once for the commands that need it, then dispatches by name. ports, protocol and
// edit were handled by the callers and do not arrive here.
int run_command(const Options& o, Session& session)
{
    if (needs_unit(o)) {
        if (!o.port_given) {
            return usage_error(o.command + " needs --port PATH");
        }
        if (!session.set_com()) {
            std::cerr << o.connection.PortName << ": "
                      << session.texts(port_open_message(session.port().last_open_error())) << '\n';
            return exit_unit;
        }
    }
    if (o.command == "find") return run_find(session, o);
    if (o.command == "registers") return run_registers(session, o);
    if (o.command == "info") return run_info(session);
    if (o.command == "read") return run_read(session, o);
    if (o.command == "write") return run_write(session, o);
    if (o.command == "dump") return run_dump(session, o);
    if (o.command == "log") return run_log(session, o);
    if (o.command == "compare") return run_compare(session, o);
    if (o.command == "defaults-text") return run_defaults_text(session, o);
    return usage_error("unknown command " + o.command);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args = program_arguments(argc, argv);
    const ParseResult parsed = parse_options(args);
    // Tested before the options, so a help request is answered even when the result carries none.
    if (parsed.help) {
        std::cout << usage_text;
        return exit_ok;
    }
    if (!parsed.options) {
        return usage_error(parsed.error);
    }
    if (parsed.options->command == "ports") return run_ports();
    return run(*parsed.options);
}
