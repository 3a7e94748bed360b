/*
 * Runs a program to its end and measures it from the parent in two separate ways. run_child spawns
 * it and takes the times from a steady clock and wait4; peak_resident_kib traces it and reads
 * /proc while it is held at its exit. Neither searches PATH, so argv[0] must be a path.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

extern char** environ;

namespace gnx::bench {
namespace {

// The pointers refer to the strings in argv, which must outlive the result unchanged; the closing
// null is what exec takes as the end.
std::vector<char*> c_argv(const std::vector<std::string>& argv)
{
    std::vector<char*> out;
    for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

double ms(const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; }

long vm_hwm_kib(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // "VmHWM:" is 6 characters; strtol skips the blanks after it and stops before the unit.
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

}  // namespace

ChildRun run_child(const std::vector<std::string>& argv, const std::string& output_path)
{
    ChildRun run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open of descriptor 1: sharing that one open file gives both streams a common
    // offset, so neither overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    auto args = c_argv(argv);
    pid_t pid = -1;
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return run;
    int status = 0;
    rusage usage{};
    // A signal to the benchmark can interrupt the wait, which is then repeated; other errors leave
    // status at -1.
    while (wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR) return run;
    run.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    run.cpu_ms = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.maxrss_kib = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

long peak_resident_kib(const std::vector<std::string>& argv)
{
    auto args = c_argv(argv);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        // Makes a successful exec stop the child with SIGTRAP, which gives the parent its chance
        // to set options before the program runs.
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(127);
        execv(args[0], args.data());
        _exit(127);
    }
    long peak = -1;
    int status = 0;
    // Stopped at the exec: ask to be stopped again as it exits, while its memory is still there.
    if (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status) &&
        ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT)) == 0) {
        ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
            // The event sits above the stop signal: with SIGTRAP 5 and the exit event 6, the
            // shifted status is 0x605, while a plain trap gives 5.
            if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) peak = vm_hwm_kib(pid);
            // Other signals are passed on to the program; a trap is resumed with 0, so tracing
            // stops do not reach it as signals.
            const int signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
            ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
        }
    } else {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) != 127 ? peak : -1;
}

}  // namespace gnx::bench
