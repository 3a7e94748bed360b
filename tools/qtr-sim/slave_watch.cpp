/*
 * Tells when the last outside process has let go of a device node, by pairing an inotify watch
 * with a scan of /proc. The close events queued since the watch was set up by open are drained in
 * take_events, and only if one was seen are the numeric /proc entries walked and the links in
 * their fd folders compared with the watched path. The events say when to look; the answer comes
 * from the process table.
 */
#include "slave_watch.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>

namespace gnx::sim {
namespace {

// A directory entry's name as a process or descriptor number; -1 otherwise.
long number_of(const char* name)
{
    char* end = nullptr;
    const long n = std::strtol(name, &end, 10);
    return end != name && *end == '\0' && n >= 0 ? n : -1;
}

bool has_open(const std::string& fd_folder, const std::string& path)
{
    DIR* folder = ::opendir(fd_folder.c_str());
    if (!folder) return false;  // ended meanwhile, or not ours to read
    bool found = false;
    char target[256];
    while (const dirent* entry = ::readdir(folder)) {
        if (number_of(entry->d_name) < 0) continue;
        const std::string link = fd_folder + "/" + entry->d_name;
        // readlink adds no terminator, so one byte of the buffer is kept back for the one set
        // below.
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0) continue;
        target[n] = '\0';
        if (path == target) {
            found = true;
            break;
        }
    }
    ::closedir(folder);
    return found;
}

}  // namespace

bool open_in_another_process(const std::string& path)
{
    DIR* proc = ::opendir("/proc");
    if (!proc) return false;
    const long self = static_cast<long>(::getpid());
    bool found = false;
    while (const dirent* entry = ::readdir(proc)) {
        const long pid = number_of(entry->d_name);
        // This process is skipped, since its own descriptor on the port would otherwise count as a
        // user for as long as it runs.
        if (pid < 0 || pid == self) continue;
        if (has_open("/proc/" + std::string(entry->d_name) + "/fd", path)) {
            found = true;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

SlaveWatch::~SlaveWatch()
{
    if (fd_ >= 0) ::close(fd_);
}

bool SlaveWatch::open(const std::string& path, std::string& error)
{
    path_ = path;
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0 || ::inotify_add_watch(fd_, path.c_str(), IN_CLOSE) < 0) {
        error = "inotify " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool SlaveWatch::take_events()
{
    if (fd_ < 0) return false;
    bool closed = false;
    alignas(inotify_event) char buffer[4096];
    // Reads until the non-blocking descriptor has nothing left, so one scan of /proc answers for
    // the whole batch.
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Lost events may have held a close.
            if (event->mask & (IN_CLOSE | IN_Q_OVERFLOW)) closed = true;
            // Records vary in length: event->len bytes of name follow the fixed part, and the step
            // must take in both.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return closed && !open_in_another_process(path_);
}

}  // namespace gnx::sim
