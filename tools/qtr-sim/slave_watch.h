#pragma once
// Notices the last close of the unit's port by its clients, however a client
// ends (a close, an exit, a kill): the kernel reports every final close of
// the slave device node through inotify. A real serial port drops its
// exclusive mark (TIOCEXCL) at its last close; the pseudo-terminal keeps it
// while the unit's own keeper descriptor is open, so the unit drops it itself
// when a client has closed the port and no other process holds it open.
//
// The events are not counted: inotify merges alike events that wait unread
// (two closes in a row become one), so a count drifts when the unit is slow
// to read them. After a close, the process table says who still has the
// port open.
#include <string>

namespace gnx::sim {

class SlaveWatch {
public:
    SlaveWatch() = default;
    ~SlaveWatch();
    SlaveWatch(const SlaveWatch&) = delete;
    SlaveWatch& operator=(const SlaveWatch&) = delete;

    // Watches the device node at path.
    bool open(const std::string& path, std::string& error);
    // Readable when events are waiting; -1 when not watching.
    int fd() const { return fd_; }
    // Takes the waiting events; true when a client closed the port and no
    // other process has it open any more.
    bool take_events();

private:
    int fd_ = -1;
    std::string path_;
};

// Whether a process other than this one has the device node at path open
// (by the descriptors /proc lists; processes whose descriptors cannot be
// read are not counted).
bool open_in_another_process(const std::string& path);

}  // namespace gnx::sim
