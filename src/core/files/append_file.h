#pragma once
// Appending to a file so that what is appended reaches it whole or not at
// all: the system calls of the data logger, one form per system.
#include <functional>
#include <optional>
#include <string>

namespace gnx {

struct AppendResult {
    bool created = false;               // the file did not exist before
    std::optional<std::string> error;   // the path and the system's text
};

// Opens path for appending, creating it when missing, and writes the bytes
// that bytes_for(created) gives with one write. A write cut short (a full
// disk) is taken back, so the file ends as it did before; a file created
// for it is removed again.
AppendResult append_in_one_write(const std::string& path, const std::function<std::string(bool created)>& bytes_for);

}  // namespace gnx
