#pragma once
// Reading a small file whole, and telling a missing file from one that
// cannot be read: the system calls of the file readers, one form per system.
#include <cstddef>
#include <optional>
#include <string>

namespace gnx {

struct SmallFile {
    std::string bytes;
    std::optional<std::string> error_text;  // set for an I/O error
    bool usable = false;                    // false: missing, refused or failed
};

// The bytes of the regular file at path when it holds at most max_size
// bytes. A missing file is not usable and has no error text; a folder or a
// read that fails has one; anything else (larger, a device, a pipe) is not
// usable. Never blocks on a pipe.
SmallFile read_small_file(const std::string& path, std::size_t max_size);

// True when nothing is at path (as opposed to a file that is there but
// cannot be read).
bool file_missing(const std::string& path);

}  // namespace gnx
