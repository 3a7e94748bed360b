/*
 * Runs a program beside a test with its stdout on a pipe and hands that output back line by line.
 * The constructor forks and executes; read_line polls the pipe and keeps bytes beyond the line in
 * pending_ for the next call. stop, which the destructor calls too, ends the child, closes the
 * pipe and resets both fields, so calling it again does nothing.
 */
#include "support/background_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace gnx::test {

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& argv)
{
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        // The copy made by dup2 does not carry the close-on-exec mark, so stdout survives the exec
        // while both original pipe ends close.
        dup2(pipe_fds[1], STDOUT_FILENO);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // The fork has worked by then, so started() is true even for a program that cannot be run;
        // read_line then meets the end of the pipe and returns an empty string.
        _exit(127);
    }
    ::close(pipe_fds[1]);
    out_ = pipe_fds[0];
    if (pid_ < 0) stop();
}

BackgroundProcess::~BackgroundProcess() { stop(); }

std::string BackgroundProcess::read_line(int timeout_ms)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(timeout_ms);
    for (;;) {
        const auto nl = pending_.find('\n');
        if (nl != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            return line;
        }
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (out_ < 0 || left <= 0) return {};
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) return {};
        char buffer[256];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        // An unfinished line stays in pending_ and is not returned.
        if (n <= 0) return {};
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

void BackgroundProcess::stop()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Up to 200 waits of 10 ms, about two seconds, for the child to end by itself.
        for (int k = 0; k < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Zero means the child still runs. If the loop has already collected it, this call fails
        // with -1 and no signal is sent.
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    if (out_ >= 0) {
        ::close(out_);
        out_ = -1;
    }
}

bool wait_for_path(const std::string& path, int timeout_ms)
{
    for (int waited = 0; waited < timeout_ms; waited += 10) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace gnx::test
