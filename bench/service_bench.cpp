// Sensor dump benchmark against the simulated unit at real wire speed
// (qtr-sim --pace): the 16 reads of registers 0..799, wall time over the
// wire time of their frames, and the CPU time of a dump.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "unit/sensor_dump.h"
#include "bench_support.h"
#include "wire_time.h"

using namespace gnx;
using namespace gnx::bench;

namespace {

constexpr int dumps = 5;

// Gives up on the rate at the first dump with a failed block, so a printed line rests on complete
// dumps only.
bool bench_dump(int baud)
{
    PacedUnit unit(baud, 635, 3);
    if (!unit.ok()) return false;
    std::vector<Transfer> reads;
    for (int b = 0; b < sensor_dump_blocks; ++b) reads.push_back({false, sensor_dump_block_size * b, sensor_dump_block_size});
    std::vector<double> wall, cpu;
    for (int k = 0; k < dumps; ++k) {
        const double c0 = cpu_ms();
        const auto t0 = std::chrono::steady_clock::now();
        const SensorDump dump = read_sensor_dump(unit.session().master());
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        cpu.push_back(cpu_ms() - c0);
        if (dump.failed_blocks != 0) {
            std::fprintf(stderr, "%d baud: %d blocks failed\n", baud, dump.failed_blocks);
            return false;
        }
    }
    // Frames alone, without the silences between them: 16 reads of 8 + 105 characters at 11 bits
    // make 19888 bits, about 2071.7 ms at 9600 baud. Any other waiting raises the ratio.
    const double wire = wire_ms(reads, baud);
    std::printf("sensor dump (16 reads of 50)  %6d baud  wall %8.2f ms  wire %8.2f ms  ratio %.3f  cpu %.3f ms\n", baud,
                median(wall), wire, median(wall) / wire, median(cpu));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool pin = !(argc > 1 && std::string(argv[1]) == "--no-pin");
    // The pinning happens while these arguments are evaluated, so this call has to stay ahead of
    // the measurements.
    std::printf("sensor dump benchmark, median of %d dumps against qtr-sim --pace, %s\n", dumps,
                pin && pin_to_one_cpu() ? "tool and unit on one CPU" : "not pinned (--no-pin)");
    bool ok = true;
    // bench_dump stands left of && so that 38400 baud is still measured after a failure at 9600.
    for (const int baud : {9600, 38400}) ok = bench_dump(baud) && ok;
    std::printf("target: ratio <= 1.05\n");
    // Only failed runs set the exit status; the ratio target is printed, not checked.
    return ok ? 0 : 1;
}
