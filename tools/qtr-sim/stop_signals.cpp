/*
 * Turns stop signals into bytes on a pipe: install_stop_signals creates the pipe, registers the
 * handler that writes one byte per signal, and returns the read end.
 */
#include "stop_signals.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace gnx::sim {
namespace {

// The write end of the self-pipe; a signal handler can reach nothing else.
int signal_pipe_write = -1;

extern "C" void on_stop_signal(int)
{
    // write may change errno, and the handler can interrupt code that is about to read it.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signal_pipe_write, &byte, 1);
    errno = saved;
}

}  // namespace

int install_stop_signals(std::string& error)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return -1;
    }
    // Set before the handlers are registered, so that no signal finds it still at -1.
    signal_pipe_write = fds[1];
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    return fds[0];
}

}  // namespace gnx::sim
