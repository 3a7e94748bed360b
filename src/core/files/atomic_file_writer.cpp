/*
 * Builds the one-line error text from a path and an errno value.
 */
#include "files/atomic_file_writer.h"

#include <system_error>

namespace gnx {

std::string system_error_text(const std::string& path, int error_number)
{
    return (path.empty() ? std::string("\"\"") : path) + ": " + std::generic_category().message(error_number);
}

}  // namespace gnx
