/*
 * Recognises pseudo-terminal slaves from the file status of a descriptor or path, by device major
 * on Linux.
 */
#include "serial/posix_pseudo_terminal.h"

#include <sys/stat.h>
#if __has_include(<sys/sysmacros.h>)
#include <sys/sysmacros.h>
#endif

namespace gnx {
namespace {

bool is_pseudo_terminal(const struct stat& st)
{
    if (!S_ISCHR(st.st_mode)) return false;
#ifdef __linux__
    // The device majors of Unix98 pseudo-terminal slaves.
    const auto m = major(st.st_rdev);
    return m >= 136 && m <= 143;
#else
    return false;
#endif
}

}  // namespace

bool is_pseudo_terminal(int fd)
{
    struct stat st{};
    return ::fstat(fd, &st) == 0 && is_pseudo_terminal(st);
}

bool is_pseudo_terminal(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return false;
    // The name test also works where majors are not checked, but needs a resolved path: a link
    // elsewhere does not match it.
    return is_pseudo_terminal(st) || (S_ISCHR(st.st_mode) && path.rfind("/dev/pts/", 0) == 0);
}

}  // namespace gnx
