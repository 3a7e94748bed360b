#pragma once
// The event loop: waits (ppoll, no spinning) for request bytes on the
// pseudo-terminal, for lines on the control channel, for the next scheduled
// reply bytes and for the stop signal, and moves bytes between the line and
// the slave session; and for clients opening and closing the port.
#include <string>

#include "control_channel.h"
#include "micro_clock.h"
#include "pty_device.h"
#include "slave_session.h"

namespace gnx::sim {

// Runs until stop_fd becomes readable. False (with error) when the
// pseudo-terminal fails for good. control may be null. Input on the control
// channel is taken before the line's in the same round, so a control line
// written before a request reaches the line acts on that request.
bool serve(PtyDevice& device, SlaveSession& session, const MicroClock& clock, int stop_fd,
           ControlChannel* control, std::string& error);

}  // namespace gnx::sim
