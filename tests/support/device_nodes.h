#pragma once
// The character devices the output tests write to: /dev/null (takes every
// byte) and /dev/full (fails every write with "No space left on device").
// Run as root, a test uses copies made in its own folder (same device
// numbers), so that a writer that wrongly replaces its target harms only
// the copy, never the system's node; a user cannot replace /dev's nodes and
// gets the system's own.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace gnx::test {

struct DeviceNodes {
    std::string null;
    std::string full;
    std::string skip_reason;  // set when there are none safe to use
};

inline DeviceNodes device_nodes(const std::filesystem::path& folder)
{
    if (::geteuid() != 0) return {"/dev/null", "/dev/full", {}};
    const std::string null = (folder / "null").string();
    const std::string full = (folder / "full").string();
    bool made = ::mknod(null.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0 &&
                ::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0;
    if (made) {
        // A folder on a file system mounted nodev refuses the nodes' use.
        const int fd = ::open(full.c_str(), O_WRONLY | O_NONBLOCK);
        made = fd >= 0 && ::write(fd, "x", 1) < 0 && errno == ENOSPC;
        if (fd >= 0) ::close(fd);
    }
    if (!made) return {{}, {}, "no device nodes of its own in " + folder.string() + " (root must not risk /dev's)"};
    return {null, full, {}};
}

}  // namespace gnx::test
