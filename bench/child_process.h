#pragma once
// A program of the benchmarks run as a child process: its wall time, its CPU
// time and its peak resident memory, measured from outside.
#include <string>
#include <vector>

namespace gnx::bench {

struct ChildRun {
    int status = -1;        // exit status, -1 when it did not start or did not exit normally
    double wall_ms = 0;     // from the spawn to its end
    double cpu_ms = 0;      // user + system time of the child
    long maxrss_kib = 0;    // ru_maxrss of the child: at least the spawning process's own peak
};

// Runs argv (no shell) with stdin on /dev/null, stdout and stderr into
// output_path, and waits for its end.
ChildRun run_child(const std::vector<std::string>& argv, const std::string& output_path = "/dev/null");

// The peak resident memory of the program itself (VmHWM just before it ends,
// under ptrace): unlike ru_maxrss it does not take on the peak of the
// process that started it. -1 when the program cannot be traced here.
long peak_resident_kib(const std::vector<std::string>& argv);

}  // namespace gnx::bench
