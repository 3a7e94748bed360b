#pragma once
// The one way the program writes a file: the whole new content replaces the
// old file in one step, or the old file stays exactly as it was.
//
// The bytes go to a temporary file beside the target (same folder, name
// ".<target name>.XXXXXX"), are flushed to the disk, get the old file's
// permission bits (or the usual ones for a new file, 0666 less the umask),
// and the temporary file is then renamed over the target; the folder is
// flushed last. On any failure the temporary file is removed and the old
// file is untouched. A target that is a symbolic link is written through the
// link. A character device (/dev/null, a terminal) is written in place;
// anything else that is not a regular file (a folder, a FIFO, a block
// device) is refused with the reason, never replaced, and so is the file
// at `input`, the one the bytes were made from, under any of its names
// (files/output_file.h).
#include <optional>
#include <string>
#include <string_view>

namespace gnx {

// Replaces the file at `path` with `bytes`. Returns nothing on success and
// otherwise the error text to show: the path and the system's error text.
std::optional<std::string> write_file_atomically(const std::string& path, std::string_view bytes,
                                                 const std::string& input = {});

// "<path>: <system's text for error_number>"; an empty path shows as "".
std::string system_error_text(const std::string& path, int error_number);

}  // namespace gnx
