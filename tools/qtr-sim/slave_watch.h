#pragma once
// Notices the last close of the unit's port by its clients, however a client
// ends (a close, an exit, a kill): the kernel reports every open and every
// final close of the slave device node through inotify. A real serial port
// drops its exclusive mark (TIOCEXCL) at its last close; the pseudo-terminal
// keeps it while the unit's own keeper descriptor is open, so the unit drops
// it itself when the watch says the last client has gone.
#include <string>

namespace gnx::sim {

class SlaveWatch {
public:
    SlaveWatch() = default;
    ~SlaveWatch();
    SlaveWatch(const SlaveWatch&) = delete;
    SlaveWatch& operator=(const SlaveWatch&) = delete;

    // Watches the device node at path; opens made before this are not counted.
    bool open(const std::string& path, std::string& error);
    // Readable when events are waiting; -1 when not watching.
    int fd() const { return fd_; }
    // Takes the waiting events; true when a client closed the port and no
    // client has it open any more.
    bool take_events();

private:
    int fd_ = -1;
    int clients_ = 0;
};

}  // namespace gnx::sim
