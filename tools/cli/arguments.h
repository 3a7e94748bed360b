#pragma once
// The command line as UTF-8, the way the tool keeps every text and path.
#include <string>
#include <vector>

namespace gnx::cli {

// The arguments after the program name. On Windows they are taken from the
// UTF-16 command line (argv holds them in the ANSI code page, which cannot
// hold every file name), and the console is switched to UTF-8 output so
// that German and French messages show as they are.
std::vector<std::string> program_arguments(int argc, char** argv);

}  // namespace gnx::cli
