/*
 * Copies the arguments as they come, leaving out the program's own name.
 */
#include "arguments.h"

namespace gnx::cli {

std::vector<std::string> program_arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

}  // namespace gnx::cli
