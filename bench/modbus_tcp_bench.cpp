// The link through a Modbus TCP gateway beside libmodbus's own TCP client:
// the requests of a whole configuration read, against the same independent
// libmodbus Modbus TCP server on 127.0.0.1, the two clients taking turns run
// by run so that both see the same load.
#include <modbus.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "serial/clock.h"
#include "serial/modbus_master.h"
#include "serial/port_factory.h"
#include "support/sim_process.h"
#include "texts/messages.h"
#include "wire_time.h"

using namespace gnx;
using namespace gnx::bench;

namespace {

constexpr int runs = 201;

double ms_since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const bool pin = !(argc > 1 && std::string(argv[1]) == "--no-pin");
    const bool pinned = pin && pin_to_one_cpu();
    test::BackgroundProcess server({test::bin_path("modbus_peer_tcp_server")});
    const std::string ready = server.read_line(5000);
    if (ready.rfind("ready ", 0) != 0) {
        std::fprintf(stderr, "modbus_peer_tcp_server did not start\n");
        return 1;
    }
    const std::string port_number = ready.substr(6);
    const std::vector<Transfer> transfers = configuration_read_transfers();
    std::printf("whole configuration read (%zu requests) through modbus_peer_tcp_server on 127.0.0.1, %s, median "
                "of %d runs\n",
                transfers.size(), pinned ? "all on one CPU" : "not pinned (--no-pin)", runs);

    // The server serves one client at a time: each run connects anew, as a
    // command of the CLI does; the read is timed from the connection made.
    std::vector<double> ours, theirs, our_connect, their_connect;
    std::vector<std::int32_t> values(125);
    std::vector<std::uint16_t> words(125);
    SilentUserPort user;
    Catalogue texts{Language::english};
    SteadyClock clock;
    for (int run = 0; run < runs; ++run) {
        {
            auto c0 = std::chrono::steady_clock::now();
            auto port = make_serial_port();
            if (!port->open({"modbus-tcp://127.0.0.1:" + port_number, 9600, Parity::even})) return 1;
            ModbusMaster master(*port, clock, user, texts);
            our_connect.push_back(ms_since(c0));
            auto t0 = std::chrono::steady_clock::now();
            for (const Transfer& t : transfers)
                if (master.read_registers(t.start, t.count, values.data()) != LinkResult::link_ok) return 1;
            ours.push_back(ms_since(t0));
            port->close();
        }
        {
            auto c0 = std::chrono::steady_clock::now();
            modbus_t* ctx = modbus_new_tcp("127.0.0.1", std::stoi(port_number));
            modbus_set_slave(ctx, 1);
            if (modbus_connect(ctx) == -1) return 1;
            their_connect.push_back(ms_since(c0));
            auto t0 = std::chrono::steady_clock::now();
            for (const Transfer& t : transfers)
                if (modbus_read_registers(ctx, t.start, t.count, words.data()) != t.count) return 1;
            theirs.push_back(ms_since(t0));
            modbus_close(ctx);
            modbus_free(ctx);
        }
    }
    server.stop_with(SIGTERM);
    const double a = median(ours), b = median(theirs);
    std::printf("%-44s %8.3f ms\n", "GranexCfg master, modbus-tcp://", a);
    std::printf("%-44s %8.3f ms\n", "libmodbus modbus_read_registers", b);
    std::printf("ratio %.3f (target at most 1.02)\n", a / b);
    std::printf("connection made: ours %.3f ms, libmodbus %.3f ms\n", median(our_connect), median(their_connect));
    return 0;
}
