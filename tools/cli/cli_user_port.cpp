#include "cli_user_port.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <iostream>
#include <string>

namespace gnx::cli {
namespace {

bool input_is_terminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(STDIN_FILENO) != 0;
#endif
}

}  // namespace

void CliUserPort::show_error(std::string_view text)
{
    std::cerr << text << '\n';
}

void CliUserPort::show_info(std::string_view text) { std::cerr << text << '\n'; }

bool CliUserPort::confirm(std::string_view text)
{
    if (assume_yes_) {
        std::cerr << text << " yes (--yes)\n";
        return true;
    }
    if (!input_is_terminal()) {
        std::cerr << text << " no (not a terminal; use --yes)\n";
        return false;
    }
    std::cerr << text << " [y/N] " << std::flush;
    std::string answer;
    std::getline(std::cin, answer);
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "j" || answer == "o" || answer == "ja" ||
           answer == "oui";
}

}  // namespace gnx::cli
