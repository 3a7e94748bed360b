#pragma once
// The pseudo-terminal the simulated unit answers on. Its slave side is the
// "serial port" clients open; the unit keeps one descriptor of the slave open
// for its whole life, so clients may open and close the port again and again
// without the master side seeing a hang-up. It watches its clients so that
// the exclusive mark goes with the last of them, however it ended.
#include <string>
#include <termios.h>

#include "sim_options.h"
#include "slave_watch.h"

namespace gnx::sim {

class PtyDevice {
public:
    PtyDevice() = default;
    ~PtyDevice();
    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    // Creates the pair with the slave in raw mode (no echo, no translation)
    // at the given line settings.
    bool open(int baud, Parity parity, std::string& error);
    int master_fd() const { return master_; }
    // Whether the line is at the unit's own baud rate and parity, as its
    // clients set it last: a unit reads nothing but noise otherwise. The
    // pseudo-terminal keeps the speed and the odd-parity flag a client sets
    // but not the parity-enable flag, so even parity and none pass alike.
    bool line_matches() const;
    const std::string& slave_path() const { return slave_path_; }

    // Readable when clients opened or closed the port.
    int watch_fd() const { return watch_.fd(); }
    // Takes those events; at the last client's close the port drops its
    // exclusive mark, as a real port does.
    void take_watch_events();

private:
    int master_ = -1;
    int keeper_ = -1;  // slave descriptor held open; never read
    speed_t speed_ = 0;  // the unit's own line, as the pseudo-terminal holds it
    bool odd_parity_ = false;
    std::string slave_path_;
    SlaveWatch watch_;
};

// Makes link a symbolic link to target, replacing an older symbolic link
// there (never another kind of file).
bool make_device_link(const std::string& link, const std::string& target, std::string& error);
// Removes link if it still points to target.
void remove_device_link(const std::string& link, const std::string& target);

}  // namespace gnx::sim
