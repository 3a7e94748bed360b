#pragma once
// Reading a small file whole or a piece of a file, and telling a missing file from one that
// cannot be read: the system calls of the file readers, one form per system.
#include <cstddef>
#include <cstdint>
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

struct FilePiece {
    std::string bytes;
    std::uint64_t file_size = 0;
    std::optional<std::string> error_text;  // set for an I/O error
    bool usable = false;                    // false: missing, refused or failed
};

// Up to count bytes of the regular file at path from offset (fewer at its
// end), and the file's size. The same kinds of file as read_small_file are
// usable; never blocks on a pipe.
FilePiece read_file_piece(const std::string& path, std::uint64_t offset, std::size_t count);

// True when nothing is at path (as opposed to a file that is there but
// cannot be read).
bool file_missing(const std::string& path);

}  // namespace gnx
