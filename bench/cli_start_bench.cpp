// Start-up of the command-line tool as a whole process: granexcfg-cli --help
// started again and again, its wall time per start and its peak resident
// memory, beside mbpoll -V (a small Modbus command-line program) and
// /bin/true as the floor of starting any program here. The programs take
// turns start by start so that all of them see the same load.
// Usage: cli_start_bench [STARTS] (default 50)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "child_process.h"
#include "support/sim_process.h"

using namespace gnx::bench;

namespace {

struct Program {
    const char* label;
    std::vector<std::string> argv;
    std::vector<double> wall{};
    std::vector<double> cpu{};
    long maxrss_kib = 0;
    long peak_kib = -1;
    bool failed = false;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double mib(long kib) { return kib / 1024.0; }

}  // namespace

int main(int argc, char** argv)
{
    const int starts = argc > 1 ? std::atoi(argv[1]) : 50;
    if (starts < 1) {
        std::fprintf(stderr, "usage: cli_start_bench [STARTS]\n");
        return 2;
    }
    std::vector<Program> programs = {
        {"granexcfg-cli --help", {gnx::test::bin_path("granexcfg-cli"), "--help"}},
        {"mbpoll -V", {"/usr/bin/mbpoll", "-V"}},
        {"/bin/true", {"/bin/true"}},
    };
    if (access(programs[1].argv[0].c_str(), X_OK) != 0) programs.erase(programs.begin() + 1);
    for (int k = 0; k < starts; ++k) {
        for (auto& p : programs) {
            const ChildRun run = run_child(p.argv);
            if (run.status != 0) p.failed = true;
            p.wall.push_back(run.wall_ms);
            p.cpu.push_back(run.cpu_ms);
            p.maxrss_kib = std::max(p.maxrss_kib, run.maxrss_kib);
        }
    }
    for (auto& p : programs) p.peak_kib = peak_resident_kib(p.argv);

    std::printf("whole-process start, median of %d starts each, taking turns\n", starts);
    std::printf("%-22s %9s %9s %9s %12s %14s\n", "", "wall ms", "cpu ms", "x floor", "peak MiB", "ru_maxrss MiB");
    const Program& floor = programs.back();
    bool ok = true;
    for (const auto& p : programs) {
        char peak[32] = "n/a";
        if (p.peak_kib >= 0) std::snprintf(peak, sizeof peak, "%.2f", mib(p.peak_kib));
        std::printf("%-22s %9.3f %9.3f %9.2f %12s %14.2f%s\n", p.label, median(p.wall), median(p.cpu),
                    median(p.wall) / median(floor.wall), peak, mib(p.maxrss_kib), p.failed ? "  FAILED" : "");
        ok = ok && !p.failed;
    }
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    std::printf("peak: VmHWM of the program just before its end; ru_maxrss (wait4) also takes on the\n"
                "peak of the process that spawned it, this benchmark (%.2f MiB)\n",
                mib(self.ru_maxrss));
    std::printf("target granexcfg-cli --help: wall <= 2 ms per start, peak <= 5 MiB\n");
    return ok ? 0 : 1;
}
