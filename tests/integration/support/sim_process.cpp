/*
 * Starts child programs with fork and exec, their standard streams on pipes, and makes sure each
 * is waited for. run_command feeds and drains a program to its end under one deadline, while
 * BackgroundProcess keeps one running and hands out its output by lines; SimProcess builds on the
 * latter and takes the first line as the device path. Both ways of running end in reap(), which
 * turns to SIGKILL when time is up, so neither leaves a zombie behind.
 */
#include "sim_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gnx::test {
namespace {

using SteadyTime = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as no limit. Parts of a millisecond are
// dropped, so 0.9 ms left already counts as expired.
int ms_left(SteadyTime::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyTime::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

int exit_status(int wait_status) { return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1; }

// Waits for the child up to timeout_ms, then kills it. Returns its exit status.
int reap(pid_t pid, int timeout_ms)
{
    const auto deadline = SteadyTime::now() + std::chrono::milliseconds(timeout_ms);
    int status = 0;
    // The child is looked at before the clock, so a timeout of 0 still collects one that has
    // already ended.
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return exit_status(status);
        if (r < 0 && errno != EINTR) return -1;
        if (ms_left(deadline) == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    // May block without a limit, as SIGKILL cannot be caught; this wait removes the zombie.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return -1;
}

// The pointers borrow the strings of argv, which must outlive the result; execvp needs the null at
// the end.
std::vector<char*> c_args(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return args;
}

// In the child: put fd on target (or /dev/null when fd < 0).
void redirect(int fd, int target)
{
    // The copy dup2 makes on another number does not inherit close-on-exec, so it survives the
    // exec while the pipe's own descriptors close.
    if (fd < 0) fd = ::open("/dev/null", O_RDWR);
    ::dup2(fd, target);
}

[[noreturn]] void exec_child(const std::vector<std::string>& argv)
{
    std::vector<char*> args = c_args(argv);
    ::execvp(args[0], args.data());
    // Reached only when execvp failed. The message goes to the redirected stderr, and _exit skips
    // the exit handlers and stdio buffers copied from the test.
    const std::string message = "cannot start " + argv[0] + ": " + std::strerror(errno) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, message.data(), message.size());
    ::_exit(127);
}

std::string directory_of_this_program()
{
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    // readlink writes no terminating zero, so the length comes from n.
    std::string path(buf, static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

std::string bin_path(const std::string& name)
{
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("GNX_BIN_DIR"); dir && *dir) return std::string(dir) + "/" + name;
    // Test executables live in build/tests, programs in build/bin.
    return directory_of_this_program() + "/../bin/" + name;
}

CommandResult run_command(const std::vector<std::string>& argv, const std::string& stdin_text, int timeout_ms)
{
    CommandResult result;
    if (argv.empty()) return result;
    // Close-on-exec keeps the child from holding the writing end of its own stdin, which would
    // hide the end of input from it.
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return result;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]), ::close(in[1]);
        return result;
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
        return result;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        redirect(in[0], STDIN_FILENO);
        redirect(out[1], STDOUT_FILENO);
        redirect(err[1], STDERR_FILENO);
        exec_child(argv);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // The child's ends are closed above because, while this process held a writing end, the reads
    // below would never see the end of the output.
    if (pid < 0) {
        ::close(in[1]), ::close(out[0]), ::close(err[0]);
        return result;
    }

    const auto deadline = SteadyTime::now() + std::chrono::milliseconds(timeout_ms);
    ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    // The writing end does not block: a long text could otherwise fill the pipe while the child
    // waits for its own output to be read, and both would hang.
    std::size_t written = 0;
    int in_fd = in[1];
    if (stdin_text.empty()) {
        ::close(in_fd);
        in_fd = -1;
    }
    int out_fd = out[0], err_fd = err[0];
    bool timed_out = false;
    char buf[4096];
    while (out_fd >= 0 || err_fd >= 0) {
        // poll skips negative descriptors and leaves their revents at 0, so a closed stream needs
        // no other handling.
        pollfd fds[3] = {{in_fd, POLLOUT, 0}, {out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
        const int left = ms_left(deadline);
        if (left == 0) {
            timed_out = true;
            break;
        }
        if (::poll(fds, 3, left) < 0 && errno != EINTR) break;
        if (in_fd >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(in_fd, stdin_text.data() + written, stdin_text.size() - written);
            // A write may be partial: if the pipe takes 65536 of 100000 bytes, the next round
            // sends the other 34464.
            if (n > 0) written += static_cast<std::size_t>(n);
            if (n < 0 && errno != EAGAIN && errno != EINTR) written = stdin_text.size();
            if (written == stdin_text.size()) {
                ::close(in_fd);
                in_fd = -1;
            }
        }
        for (auto [index, target] : {std::pair{1, &result.out}, std::pair{2, &result.err}}) {
            int& fd = index == 1 ? out_fd : err_fd;
            // A hang-up also leads to a read, so bytes still in the pipe are drained before a read
            // of 0 closes it.
            if (fd < 0 || !(fds[index].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) {
                target->append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                ::close(fd);
                fd = -1;
            }
        }
    }
    for (int fd : {in_fd, out_fd, err_fd})
        if (fd >= 0) ::close(fd);
    if (timed_out) {
        ::kill(pid, SIGKILL);
        reap(pid, 0);
        result.status = -1;
        result.err += "\n[killed after " + std::to_string(timeout_ms) + " ms]\n";
        return result;
    }
    // Both outputs may close before the program ends, so it gets what is left of the same
    // deadline.
    result.status = reap(pid, ms_left(deadline));
    return result;
}

// A failed pipe or fork leaves pid_ at -1. A failed exec does not: started() is true then, and the
// child ends with status 127.
BackgroundProcess::BackgroundProcess(const std::vector<std::string>& argv, const std::string& stderr_path)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        redirect(-1, STDIN_FILENO);
        redirect(out[1], STDOUT_FILENO);
        if (!stderr_path.empty()) {
            const int err = ::open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) ::dup2(err, STDERR_FILENO);
        }
        exec_child(argv);
    }
    ::close(out[1]);
    if (pid_ < 0) {
        ::close(out[0]);
        return;
    }
    out_fd_ = out[0];
}

BackgroundProcess::~BackgroundProcess() { stop_with(SIGTERM); }

std::string BackgroundProcess::read_line(int timeout_ms)
{
    const auto deadline = SteadyTime::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        // Looked at before reading, as one read may bring several lines: after "a\nb\nc" the calls
        // give "a", then "b", and "c" stays until its line end comes.
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        pollfd fd{out_fd_, POLLIN, 0};
        const int left = ms_left(deadline);
        if (out_fd_ < 0 || left == 0 || ::poll(&fd, 1, left) <= 0) return {};
        char buffer[256];
        const ssize_t n = ::read(out_fd_, buffer, sizeof buffer);
        if (n <= 0) return {};
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

int BackgroundProcess::stop_with(int signal)
{
    int status = -1;
    if (pid_ > 0) {
        ::kill(pid_, signal);
        status = reap(pid_, stop_timeout_ms);
        // Forgotten once reaped, since the system may give the number to another process. A second
        // call therefore sends nothing and returns -1.
        pid_ = -1;
    }
    if (out_fd_ >= 0) {
        ::close(out_fd_);
        out_fd_ = -1;
    }
    return status;
}

bool wait_for_path(const std::string& path, int timeout_ms)
{
    const auto deadline = SteadyTime::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        // access follows links, so a dangling link counts as not there yet.
        if (::access(path.c_str(), F_OK) == 0) return true;
        if (ms_left(deadline) == 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

namespace {

std::vector<std::string> sim_argv(const std::vector<std::string>& options, SimTiming timing)
{
    std::vector<std::string> argv{bin_path("qtr-sim")};
    if (timing == SimTiming::strict) argv.push_back("--strict");
    argv.insert(argv.end(), options.begin(), options.end());
    return argv;
}

}  // namespace

SimProcess::SimProcess(const std::vector<std::string>& options, SimTiming timing)
    : process_(sim_argv(options, timing))
{
    // The first line is the device path.
    device_path_ = process_.read_line(start_timeout_ms);
    // No line in time, or output that ended first, counts as a failed start; ok() is false from
    // then on.
    if (device_path_.empty()) stop_with(SIGKILL);
}

SimProcess::~SimProcess() { stop(); }

int SimProcess::stop() { return stop_with(SIGTERM); }

int SimProcess::stop_with(int signal) { return process_.stop_with(signal); }

void kill_leaving_dangling_link(std::unique_ptr<SimProcess>& sim, const std::string& link)
{
    // SIGKILL gives the unit no chance to remove its link. The old link must go before symlink,
    // which does not replace an existing name.
    sim->stop_with(SIGKILL);
    sim.reset();
    ::unlink(link.c_str());
    if (::symlink((link + ".gone").c_str(), link.c_str()) != 0) std::perror("symlink");
}

}  // namespace gnx::test
