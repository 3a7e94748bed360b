#include <windows.h>

#include "terminal.h"

namespace gnx::cli {
namespace {

// A console window (not a file, a pipe or NUL, which _isatty takes for a
// terminal too).
bool is_console(DWORD which)
{
    DWORD mode = 0;
    const HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}

}  // namespace

bool stdin_is_terminal() { return is_console(STD_INPUT_HANDLE); }
bool stderr_is_terminal() { return is_console(STD_ERROR_HANDLE); }

}  // namespace gnx::cli
