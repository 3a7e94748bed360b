#pragma once
// Recognising the slave side of a pseudo-terminal, the device the simulated
// unit offers in place of a serial line.
#include <string>

namespace gnx {

bool is_pseudo_terminal(int fd);
bool is_pseudo_terminal(const std::string& path);

}  // namespace gnx
