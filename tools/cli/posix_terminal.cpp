/*
 * Asks about each stream separately, since either can be redirected alone.
 */
#include <unistd.h>

#include "terminal.h"

namespace gnx::cli {

bool stdin_is_terminal() { return isatty(STDIN_FILENO) == 1; }
bool stderr_is_terminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace gnx::cli
