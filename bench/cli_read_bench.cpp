// The whole configuration read as a whole process: granexcfg-cli --port PTY
// read OUT.vae against the simulated unit at real wire speed (qtr-sim
// --pace), at 9600 and 38400 baud.
//
// 1. Against the strict unit (it ignores a request sent sooner than 3.5
//    characters after the last byte on the line): the tool's wall time over
//    the time its frames need on the wire plus the silence before each
//    request. Requests and bytes are counted from a --trace of the tool's own
//    read (one traced run; the timed runs write no trace). The trace's times
//    split that run into the start, the link's own span from the first
//    request to the last reply, and the end (saving the file, closing).
// 2. Beside modbus_peer_master, a libmodbus RTU master reading the same
//    register blocks in the same requests (taken from that trace) over the
//    same pseudo-terminal to the same paced unit, the two taking turns run by
//    run: the CPU time (user + system) of each process. libmodbus keeps no
//    silence before a request, so a strict unit ignores its requests; it then
//    runs against a lenient unit, and so does the tool beside it. Its wall
//    time is compared with the wire time alone, and with the tool's only
//    after the silences are added to it.
// Usage: cli_read_bench [--no-pin] [RUNS] (default 5 runs)
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "child_process.h"
#include "serial/modbus_master.h"
#include "support/sim_process.h"

using namespace gnx;
using namespace gnx::bench;

namespace {

struct Block {
    int start;
    int count;
};

// What the trace of one read shows: its requests, the blocks they read, and
// every byte on the wire both ways.
struct TracedRead {
    int requests = 0;
    int replies = 0;
    int timeouts = 0;
    long bytes = 0;
    std::vector<Block> blocks;
    double first_request_ms = -1;  // time of day of the first request sent
    double last_reply_ms = -1;     // and of the last reply taken
};

// "HH:MM:SS.mmm" in milliseconds of the day; -1 when it is not a time.
double time_of_day_ms(const std::string& t)
{
    int h = 0, m = 0;
    double sec = 0;
    if (std::sscanf(t.c_str(), "%d:%d:%lf", &h, &m, &sec) != 3) return -1;
    return (h * 60 + m) * 60000.0 + sec * 1000.0;
}

bool is_hex_byte(const std::string& t)
{
    return t.size() == 2 && std::isxdigit(static_cast<unsigned char>(t[0])) &&
           std::isxdigit(static_cast<unsigned char>(t[1]));
}

// Lines "TIME  ->  01 03 03 E8 00 7D 05 9B  |  meaning": the direction, then
// the frame's bytes up to the bar.
TracedRead read_trace(const std::string& path)
{
    TracedRead r;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string time, direction, token;
        words >> time >> direction;
        if (direction == "--") ++r.timeouts;
        if (direction != "->" && direction != "<-") continue;
        std::vector<int> frame;
        while (words >> token && is_hex_byte(token)) frame.push_back(std::stoi(token, nullptr, 16));
        r.bytes += static_cast<long>(frame.size());
        if (direction == "<-") {
            ++r.replies;
            r.last_reply_ms = time_of_day_ms(time);
            continue;
        }
        if (r.requests++ == 0) r.first_request_ms = time_of_day_ms(time);
        if (frame.size() == 8 && frame[1] == 3)
            r.blocks.push_back({frame[2] << 8 | frame[3], frame[4] << 8 | frame[5]});
    }
    return r;
}

// The local time of day in milliseconds, as the trace's times are.
double now_of_day_ms()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000.0 + static_cast<double>(ms);
}

double wire_ms(long bytes, int baud) { return static_cast<double>(bytes) * 11 * 1000.0 / baud; }
double silences_ms(int requests, int baud) { return requests * static_cast<double>(line_silence_us(baud)) / 1000.0; }

std::vector<std::string> cli_read(const test::SimProcess& sim, int baud, const std::string& out,
                                  const std::string& trace = {})
{
    std::vector<std::string> argv = {test::bin_path("granexcfg-cli"), "--port", sim.device_path(), "--baud",
                                     std::to_string(baud)};
    if (!trace.empty()) argv.insert(argv.end(), {"--trace", trace});
    argv.insert(argv.end(), {"read", out});
    return argv;
}

std::vector<std::string> peer_read(const test::SimProcess& sim, int baud, const std::vector<Block>& blocks)
{
    std::vector<std::string> argv = {test::bin_path("modbus_peer_master"), sim.device_path(), std::to_string(baud),
                                     "E", "1"};
    for (const Block& b : blocks) argv.push_back(std::to_string(b.start) + ":" + std::to_string(b.count));
    return argv;
}

std::vector<std::string> sim_options(int baud, const std::string& trace)
{
    return {"--pace", "--baud", std::to_string(baud), "--firmware", "635", "--trace", trace};
}

int ignored_requests(const std::string& sim_trace)
{
    std::ifstream in(sim_trace);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        if (line.rfind("ignored", 0) == 0) ++n;
    return n;
}

struct Runs {
    std::vector<double> wall, cpu;
    bool failed = false;
    void add(const ChildRun& run)
    {
        failed = failed || run.status != 0;
        wall.push_back(run.wall_ms);
        cpu.push_back(run.cpu_ms);
    }
};

bool bench_baud(int baud, int runs, const std::string& dir)
{
    const std::string out = dir + "/read.vae", trace = dir + "/cli.trace", log = dir + "/output.txt";
    const std::string strict_trace = dir + "/strict-sim.trace", lenient_trace = dir + "/lenient-sim.trace";
    test::SimProcess strict(sim_options(baud, strict_trace), test::SimTiming::strict);
    if (!strict.ok()) {
        std::fprintf(stderr, "qtr-sim did not start\n");
        return false;
    }
    unlink(trace.c_str());
    const double spawned = now_of_day_ms();
    const int status = run_child(cli_read(strict, baud, out, trace), log).status;
    const double ended = now_of_day_ms();
    if (status != 0) {
        std::fprintf(stderr, "granexcfg-cli read failed at %d baud, see %s\n", baud, log.c_str());
        return false;
    }
    const TracedRead traced = read_trace(trace);
    const double wire = wire_ms(traced.bytes, baud), silences = silences_ms(traced.requests, baud);
    std::printf("\n%d baud: the read's trace shows %d requests, %d replies, %d time-outs, %ld bytes on the wire\n",
                baud, traced.requests, traced.replies, traced.timeouts, traced.bytes);
    std::printf("  wire %.1f ms + silences %d x %.2f ms = %.1f ms\n", wire, traced.requests,
                line_silence_us(baud) / 1000.0, wire + silences);
    // The link's own share: from the first request to the last reply, which
    // is the wire time and every silence but the one before the first request.
    const double span = traced.last_reply_ms - traced.first_request_ms;
    const double span_reference = wire + silences_ms(traced.requests - 1, baud);
    std::printf("  traced run (ms resolution): start to first request %.0f ms, first request to last reply %.0f "
                "ms\n  (over wire and the silences between: %.3f), last reply to the end %.0f ms\n",
                traced.first_request_ms - spawned, span, span / span_reference, ended - traced.last_reply_ms);

    Runs ours;
    for (int k = 0; k < runs; ++k) ours.add(run_child(cli_read(strict, baud, out), log));
    const double our_wall = median(ours.wall);
    std::printf("  granexcfg-cli read, strict unit:      wall %8.1f ms  cpu %6.2f ms  wall / (wire + silences) "
                "%.3f%s\n",
                our_wall, median(ours.cpu), our_wall / (wire + silences), ours.failed ? "  FAILED" : "");

    // The libmodbus master against the strict unit, once.
    const ChildRun peer_strict = run_child(peer_read(strict, baud, traced.blocks), log);
    strict.stop();
    const int ignored = ignored_requests(strict_trace);
    const bool peer_on_strict = peer_strict.status == 0 && ignored == 0;

    if (!peer_on_strict)
        std::printf("  the strict unit ignored %d of libmodbus's requests (sent sooner than 3.5 characters after\n"
                    "  the reply): libmodbus, and the tool beside it, run against a lenient qtr-sim --pace\n",
                    ignored);
    const test::SimProcess unit(sim_options(baud, peer_on_strict ? strict_trace : lenient_trace),
                                peer_on_strict ? test::SimTiming::strict : test::SimTiming::lenient);
    if (!unit.ok()) return false;

    Runs side, theirs;
    for (int k = 0; k < runs; ++k) {
        side.add(run_child(cli_read(unit, baud, out), log));
        theirs.add(run_child(peer_read(unit, baud, traced.blocks), log));
    }
    const char* kind = peer_on_strict ? "strict" : "lenient";
    const double side_wall = median(side.wall), their_wall = median(theirs.wall);
    const double side_cpu = median(side.cpu), their_cpu = median(theirs.cpu);
    std::printf("  granexcfg-cli read, %-7s unit:     wall %8.1f ms  cpu %6.2f ms  wall / (wire + silences) "
                "%.3f%s\n",
                kind, side_wall, side_cpu, side_wall / (wire + silences), side.failed ? "  FAILED" : "");
    std::printf("  libmodbus modbus_peer_master, %-7s: wall %8.1f ms  cpu %6.2f ms  wall / wire %.3f%s\n", kind,
                their_wall, their_cpu, their_wall / wire, theirs.failed ? "  FAILED" : "");
    std::printf("  libmodbus keeps no silences: its wall + silences %.1f ms; the tool's wall over that %.3f\n",
                their_wall + silences, side_wall / (their_wall + silences));
    std::printf("  cpu granexcfg-cli / libmodbus %.2f\n", side_cpu / their_cpu);
    return !ours.failed && !side.failed && !theirs.failed;
}

}  // namespace

int main(int argc, char** argv)
{
    bool pin = true;
    int runs = 5;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        if (a == "--no-pin")
            pin = false;
        else if (std::atoi(a.c_str()) > 0)
            runs = std::atoi(a.c_str());
        else {
            std::fprintf(stderr, "usage: cli_read_bench [--no-pin] [RUNS]\n");
            return 2;
        }
    }
    char dir_template[] = "/tmp/cli_read_bench.XXXXXX";
    const char* dir = mkdtemp(dir_template);
    if (!dir) return 1;
    std::printf("whole-process configuration read, %s, median of %d runs against qtr-sim --pace (fw 6.35)\n",
                pin && pin_to_one_cpu() ? "tool, libmodbus and unit on one CPU" : "not pinned", runs);
    // What every run of the tool spends on its start alone.
    Runs start;
    for (int k = 0; k < 4 * runs; ++k) start.add(run_child({test::bin_path("granexcfg-cli"), "--help"}));
    std::printf("granexcfg-cli --help alone (the start every run includes): wall %.1f ms  cpu %.2f ms\n",
                median(start.wall), median(start.cpu));
    bool ok = !start.failed;
    for (int baud : {9600, 38400}) ok = bench_baud(baud, runs, dir) && ok;
    std::printf("\ntargets: granexcfg-cli wall / (wire + silences) <= 1.01; cpu granexcfg-cli / libmodbus <= 2\n");
    if (ok) {
        for (const char* f : {"read.vae", "cli.trace", "output.txt", "strict-sim.trace", "lenient-sim.trace"})
            unlink((std::string(dir) + "/" + f).c_str());
        rmdir(dir);
    } else {
        std::printf("files of the failed run kept in %s\n", dir);
    }
    return ok ? 0 : 1;
}
