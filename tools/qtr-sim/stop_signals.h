#pragma once
// SIGINT and SIGTERM as a readable descriptor, so the event loop can wait for
// them with poll. SIGPIPE is ignored.
#include <string>

namespace gnx::sim {

// Returns the descriptor that becomes readable on a stop signal, or -1.
int install_stop_signals(std::string& error);

}  // namespace gnx::sim
