#include "cli_user_port.h"

#include <unistd.h>

#include <iostream>
#include <string>

namespace gnx::cli {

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
    if (!isatty(STDIN_FILENO)) {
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
