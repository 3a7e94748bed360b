#include "serial/posix_serial_port.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "serial/posix_exclusive_open.h"
#include "serial/posix_fd_io.h"
#include "serial/posix_line_settings.h"
#include "serial/posix_pseudo_terminal.h"

namespace gnx {
namespace {

// How long a write that the driver takes only in parts may wait for it to
// accept the rest.
constexpr int write_stall_limit_ms = 200;

}  // namespace

PosixSerialPort::~PosixSerialPort() { close_fd(); }

bool PosixSerialPort::open(const PortSettings& settings)
{
    settings_ = settings;
    lost_ = false;
    return open_device();
}

bool PosixSerialPort::open_device()
{
    close_fd();
    const auto opened = open_exclusive(settings_.name);
    last_error_ = opened.error;
    if (opened.fd < 0) return false;
    fd_ = opened.fd;
    if (!configure()) {
        close_fd();
        last_error_ = OpenError::configure_failed;
        return false;
    }
    return true;
}

bool PosixSerialPort::configure()
{
    termios t{};
    if (tcgetattr(fd_, &t) != 0) return false;
    if (!apply_line_settings(t, settings_)) return false;
    // A pseudo-terminal carries no parity bit and its driver refuses the
    // enable flag (the C library then reports the whole change as failed).
    if (is_pseudo_terminal(fd_)) t.c_cflag &= ~static_cast<tcflag_t>(PARENB);
    if (tcsetattr(fd_, TCSANOW, &t) != 0) return false;
    // tcsetattr may succeed when only part of the change took; check the
    // parts a device may refuse.
    termios now{};
    if (tcgetattr(fd_, &now) != 0) return false;
    const tcflag_t frame = CSIZE | PARENB | PARODD | CSTOPB;
    return cfgetospeed(&now) == cfgetospeed(&t) && (now.c_cflag & frame) == (t.c_cflag & frame);
}

bool PosixSerialPort::reopen()
{
    lost_ = !open_device();
    return !lost_;
}

void PosixSerialPort::check_device()
{
    if (fd_ < 0) return;
    // Hang-up and errors are reported whatever events are asked for.
    pollfd p{fd_, 0, 0};
    if (::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) reopen();
}

void PosixSerialPort::release()
{
    lost_ = false;
    close_fd();
}

void PosixSerialPort::close()
{
    lost_ = false;
    close_fd();
}

void PosixSerialPort::close_fd()
{
    close_exclusive(fd_);
    fd_ = -1;
}

bool PosixSerialPort::purge()
{
    if (fd_ < 0) return true;
    return tcflush(fd_, TCIOFLUSH) == 0;
}

bool PosixSerialPort::write(const std::uint8_t* bytes, std::size_t n)
{
    return posix_io::write_all(
        fd_, bytes, n, write_stall_limit_ms, [this] { return tx_room(); },
        [this](const std::uint8_t* b, std::size_t k) { return ::write(fd_, b, k); });
}

long PosixSerialPort::read_driver(std::uint8_t* buffer, std::size_t max)
{
    const int count = rx_count();
    if (count < 0) return -1;
    const std::size_t want = std::min(max, static_cast<std::size_t>(count));
    if (want == 0) return 0;
    for (;;) {
        const ssize_t r = ::read(fd_, buffer, want);
        if (r > 0) return static_cast<long>(r);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
        return -1;  // end of file on a hung-up device, or a read error
    }
}

int PosixSerialPort::read(std::uint8_t* buffer, std::size_t max)
{
    if (fd_ < 0) return 0;
    const long r = read_driver(buffer, max);
    return r > 0 ? static_cast<int>(r) : 0;
}

long PosixSerialPort::refill()
{
    return queue_.refill([this](std::uint8_t* buffer, std::size_t room) {
        return fd_ < 0 ? 0L : read_driver(buffer, room);
    });
}

int PosixSerialPort::get_byte()
{
    if (queue_.empty()) refill();
    return queue_.take();
}

int PosixSerialPort::rx_count()
{
    if (fd_ < 0) return -1;
    int count = 0;
    if (ioctl(fd_, FIONREAD, &count) != 0) return -1;
    return count;
}

int PosixSerialPort::tx_room()
{
    if (fd_ < 0) return -1;
    int queued = 0;
    if (ioctl(fd_, TIOCOUTQ, &queued) != 0) return -1;
    // A driver may hold more than our 1024 bytes: that is no room, not an error.
    return std::max(0, static_cast<int>(queue_size) - queued);
}

bool PosixSerialPort::wait_readable(int timeout_ms)
{
    if (!queue_.empty()) return true;
    return posix_io::wait_for_bytes(fd_, timeout_ms, [this] { return refill(); });
}

}  // namespace gnx
