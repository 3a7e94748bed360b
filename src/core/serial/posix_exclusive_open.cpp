#include "serial/posix_exclusive_open.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace gnx {
namespace {

struct ErrnoEntry {
    int error_number;
    OpenError error;
};

constexpr ErrnoEntry errno_table[] = {
    {ENOENT, OpenError::not_found},         {ENODEV, OpenError::not_found},
    {ENXIO, OpenError::not_found},          {ENOTDIR, OpenError::not_found},
    {EACCES, OpenError::permission_denied}, {EPERM, OpenError::permission_denied},
    {EBUSY, OpenError::busy},               {ENOTTY, OpenError::not_a_port},
    {EISDIR, OpenError::not_a_port},
};

ExclusiveOpen fail(int fd, OpenError error)
{
    if (fd >= 0) ::close(fd);
    return {-1, error};
}

}  // namespace

OpenError open_error_from_errno(int error_number)
{
    for (const auto& entry : errno_table)
        if (entry.error_number == error_number) return entry.error;
    return OpenError::other;
}

ExclusiveOpen open_exclusive(const std::string& path)
{
    if (path.empty()) return {-1, OpenError::empty_name};

    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return {-1, open_error_from_errno(errno)};

    termios probe{};
    if (tcgetattr(fd, &probe) != 0) {
        const int e = errno;
        return fail(fd, e == ENOTTY || e == EINVAL ? OpenError::not_a_port : open_error_from_errno(e));
    }

    // The exclusive mode is set only once the device is known to be nobody
    // else's, so that clearing it on close gives back what was there.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        return fail(fd, e == EWOULDBLOCK ? OpenError::busy : OpenError::other);
    }
#ifdef TIOCGEXCL
    int exclusive = 0;
    if (ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0) return fail(fd, OpenError::busy);
#endif
    if (ioctl(fd, TIOCEXCL) != 0) return fail(fd, OpenError::other);
    return {fd, OpenError::none};
}

void close_exclusive(int fd)
{
    if (fd < 0) return;
    ioctl(fd, TIOCNXCL);  // fails harmlessly on a device that has gone
    ::close(fd);          // and drops the lock
}

}  // namespace gnx
