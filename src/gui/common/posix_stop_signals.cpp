/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal by way of a non-blocking pipe. The constructor
 * opens the pipe, publishes its write end to the handler, installs the handler and then listens on
 * the read end. The handler writes one byte per signal, and take() drains the bytes in the event
 * loop, where ordinary Qt code may run.
 */
#include "common/stop_signals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace gnx::gui {
namespace {

constexpr int stop_signals[] = {SIGTERM, SIGINT, SIGHUP};

// The write end of the pipe of the one StopSignals object, for the handler.
volatile std::sig_atomic_t handler_fd = -1;

extern "C" void on_stop_signal(int signal)
{
    // write() may change errno, and the interrupted code may be about to read its own.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    if (handler_fd >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(handler_fd, &number, 1);  // a full pipe has one waiting already
    }
    errno = saved;
}

}  // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    read_fd_ = fds[0];
    write_fd_ = fds[1];
    handler_fd = write_fd_;
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : stop_signals) ::sigaction(s, &action, nullptr);
    notifier_ = new QSocketNotifier(read_fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &StopSignals::take);
    installed_ = true;
}

StopSignals::~StopSignals()
{
    // The default actions return first, so that a later signal does not find a closed pipe.
    for (int s : stop_signals) ::signal(s, SIG_DFL);
    handler_fd = -1;
    if (read_fd_ >= 0) ::close(read_fd_);
    if (write_fd_ >= 0) ::close(write_fd_);
}

void StopSignals::take()
{
    unsigned char number = 0;
    while (::read(read_fd_, &number, 1) == 1) emit stop_requested(number);
}

}  // namespace gnx::gui
