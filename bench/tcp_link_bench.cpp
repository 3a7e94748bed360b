// The link through a serial device server beside the direct line: a whole
// configuration read against the simulated unit at real wire speed
// (qtr-sim --pace), on the pseudo-terminal through the termios backend, on
// the same through the port programs get (which picks the backend by the
// name), and through socat on 127.0.0.1 as a device server in raw TCP mode.
// Also the time a connection takes to be made and to be refused.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "unit/configuration_transfer.h"
#include "unit/session.h"
#include "serial/port_factory.h"
#include "serial/posix_serial_port.h"
#include "support/sim_process.h"
#include "wire_time.h"

using namespace gnx;
using namespace gnx::bench;

namespace {

constexpr int runs = 5;
constexpr int baud = 38400;

double ms_since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// socat between a TCP port on 127.0.0.1 and the device; empty name when it did not start.
std::string start_bridge(test::BackgroundProcess& socat)
{
    const std::string lead = "listening on AF=2 127.0.0.1:";
    for (int line = 0; line < 10; ++line) {
        const std::string text = socat.read_line(5000);
        if (text.empty()) break;
        if (const auto at = text.find(lead); at != std::string::npos)
            return "tcp://127.0.0.1:" + text.substr(at + lead.size());
    }
    return {};
}

// Median time of a whole configuration read on a port by name; -1 when one failed.
double configuration_read_ms(std::unique_ptr<SerialPort> port, const std::string& name)
{
    SilentUserPort user;
    Session session(std::move(port), user);
    session.connection = {name, baud, 1, Parity::even};
    if (!session.set_com()) return -1;
    auto ctx = session.device();
    std::vector<double> times;
    for (int k = 0; k < runs; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!read_configuration(ctx)) return -1;
        times.push_back(ms_since(t0));
    }
    session.port().close();
    return median(times);
}

void report(const char* what, double wall, double wire)
{
    std::printf("%-40s wall %7.1f ms  wire+silences %7.1f ms  ratio %.3f\n", what, wall, wire, wall / wire);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool pin = !(argc > 1 && std::string(argv[1]) == "--no-pin");
    std::printf("link through a device server, %s, %d baud, median of %d runs against qtr-sim --pace\n",
                pin && pin_to_one_cpu() ? "all on one CPU" : "not pinned (--no-pin)", baud, runs);
    test::SimProcess sim({"--pace", "--baud", std::to_string(baud), "--firmware", "635"});
    if (!sim.ok()) return 1;
    const double wire = wire_ms(configuration_read_transfers(), baud) + silences_ms(configuration_read_transfers(), baud);

    const double direct = configuration_read_ms(std::make_unique<PosixSerialPort>(), sim.device_path());
    report("read_configuration, termios port", direct, wire);
    const double by_name = configuration_read_ms(make_serial_port(), sim.device_path());
    report("read_configuration, port by name", by_name, wire);

    test::BackgroundProcess socat({"socat", "-d", "-d", "-lf", "/dev/stdout",
                                   "TCP-LISTEN:0,bind=127.0.0.1,reuseaddr",
                                   "FILE:" + sim.device_path() + ",raw,echo=0,b" + std::to_string(baud)});
    const std::string name = start_bridge(socat);
    if (name.empty()) {
        std::fprintf(stderr, "socat did not start\n");
        return 1;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const double tcp = configuration_read_ms(make_serial_port(), name);
    const double session_ms = ms_since(t0);
    // Over tcp:// the master keeps the silences of the slowest baud rate.
    const double tcp_line = wire_ms(configuration_read_transfers(), baud) +
                            silences_ms(configuration_read_transfers(), baud_table[0]);
    report("read_configuration, tcp:// through socat", tcp, tcp_line);
    socat.stop_with(SIGTERM);

    // Connection set-up: to a listener that is there, and refused on the
    // port it left (median of runs).
    test::BackgroundProcess listener({"socat", "-d", "-d", "-lf", "/dev/stdout",
                                      "TCP-LISTEN:0,bind=127.0.0.1,reuseaddr,fork", "OPEN:/dev/null"});
    const std::string there = start_bridge(listener);
    std::vector<double> made, refused;
    for (int k = 0; k < runs && !there.empty(); ++k) {
        auto port = make_serial_port();
        auto t = std::chrono::steady_clock::now();
        if (port->open({there, baud, {}})) made.push_back(ms_since(t));
        port->close();
    }
    listener.stop_with(SIGTERM);
    for (int k = 0; k < runs && !there.empty(); ++k) {
        auto port = make_serial_port();
        auto t = std::chrono::steady_clock::now();
        if (!port->open({there, baud, {}}) && port->last_open_error() == OpenError::refused)
            refused.push_back(ms_since(t));
    }
    std::printf("connection made %.2f ms, refused %.2f ms (127.0.0.1); the whole tcp session %.0f ms\n",
                made.empty() ? -1.0 : median(made), refused.empty() ? -1.0 : median(refused), session_ms);
    std::printf("target: tcp ratio within 0.02 of the termios port's\n");
    return direct > 0 && by_name > 0 && tcp > 0 ? 0 : 1;
}
