#pragma once
// Paths and error texts for the Win32 file calls: the program keeps paths
// as UTF-8, Windows takes them as UTF-16.
#include <string>

namespace gnx {

std::wstring wide_path(const std::string& path);
std::string narrow_path(const std::wstring& path);

// "<path>: <text of a Win32 error code>": the words of the matching errno
// for the common failures (as on Linux), else the system's own text.
std::string win32_error_text(const std::string& path, unsigned long error_code);

// Whether a Win32 error code means that nothing is at the path.
bool win32_not_found(unsigned long error_code);

}  // namespace gnx
