/*
 * Opens a pseudo-terminal pair, sets up its line through the slave side and holds both descriptors
 * until destruction. open() has to succeed before the other members are of use: it records the
 * speed and parity that line_matches() compares with, and starts the watch behind
 * take_watch_events(). The two link functions stand apart and give the slave a stable path.
 */
#include "pty_device.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace gnx::sim {
namespace {

struct BaudCode {
    int baud;
    speed_t code;
};
constexpr BaudCode baud_codes[] = {
    {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
    {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
    {230400, B230400},
};

std::string errno_text(const std::string& what) { return what + ": " + std::strerror(errno); }

bool fail(std::string& error, const std::string& what)
{
    error = errno_text(what);
    return false;
}

}  // namespace

PtyDevice::~PtyDevice()
{
    // A failed open() returns without closing anything; whatever it had opened is closed here.
    if (keeper_ >= 0) ::close(keeper_);
    if (master_ >= 0) ::close(master_);
}

bool PtyDevice::open(int baud, Parity parity, std::string& error)
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return fail(error, "posix_openpt");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return fail(error, "unlockpt");
    char name[256];
    if (::ptsname_r(master_, name, sizeof name) != 0) return fail(error, "ptsname");
    slave_path_ = name;

    keeper_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (keeper_ < 0) return fail(error, "open pty slave");
    termios tio{};
    if (::tcgetattr(keeper_, &tio) != 0) return fail(error, "tcgetattr");
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD | CSTOPB);
    if (parity != Parity::none) tio.c_cflag |= PARENB;
    if (parity == Parity::odd) tio.c_cflag |= PARODD;
    for (const BaudCode& b : baud_codes) {
        if (b.baud != baud) continue;
        ::cfsetispeed(&tio, b.code);
        ::cfsetospeed(&tio, b.code);
    }
    if (::tcsetattr(keeper_, TCSANOW, &tio) != 0) return fail(error, "tcsetattr");
    // tcsetattr succeeds even if it could apply only some of the settings, so the speed is read
    // back and line_matches() compares with what the terminal really holds.
    termios held{};
    if (::tcgetattr(keeper_, &held) != 0) return fail(error, "tcgetattr");
    speed_ = ::cfgetospeed(&held);
    odd_parity_ = parity == Parity::odd;

    const int flags = ::fcntl(master_, F_GETFL);
    // With a non-blocking master, a write to a full buffer returns at once instead of stopping the
    // event loop.
    if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) return fail(error, "fcntl");
    return watch_.open(slave_path_, error);
}

bool PtyDevice::line_matches() const
{
    termios tio{};
    // A line whose settings cannot be read is taken as it is.
    if (::tcgetattr(master_, &tio) != 0) return true;
    return ::cfgetospeed(&tio) == speed_ && ((tio.c_cflag & PARODD) != 0) == odd_parity_;
}

void PtyDevice::take_watch_events()
{
    // An exclusive mark left by a client would make later opens of the port fail with EBUSY; the
    // keeper can clear it because it is already open.
    if (watch_.take_events()) ::ioctl(keeper_, TIOCNXCL);
}

bool make_device_link(const std::string& link, const std::string& target, std::string& error)
{
    struct stat info {};
    // lstat looks at the link itself, so a link whose target is gone still counts as a link and is
    // replaced.
    if (::lstat(link.c_str(), &info) == 0 && !S_ISLNK(info.st_mode)) {
        error = link + " exists and is not a symbolic link";
        return false;
    }
    // A new link beside the old one, renamed over it in one step.
    const std::string temp = link + ".new" + std::to_string(::getpid());
    ::unlink(temp.c_str());
    if (::symlink(target.c_str(), temp.c_str()) != 0) return fail(error, "symlink " + link);
    if (::rename(temp.c_str(), link.c_str()) != 0) {
        // The text is built before the unlink, which could overwrite errno.
        error = errno_text("rename to " + link);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

void remove_device_link(const std::string& link, const std::string& target)
{
    char buf[4096];
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
    if (n < 0) return;
    // readlink adds no terminator, hence the explicit length. A link that by now points to another
    // terminal stays.
    if (std::string(buf, static_cast<std::size_t>(n)) == target) ::unlink(link.c_str());
}

}  // namespace gnx::sim
