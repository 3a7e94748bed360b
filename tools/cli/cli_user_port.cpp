/*
 * Keeps messages and questions on stderr, apart from the results that commands print on stdout.
 */
#include "cli_user_port.h"

#include <iostream>
#include <string>

#include "terminal.h"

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
    if (!stdin_is_terminal()) {
        std::cerr << text << " no (not a terminal; use --yes)\n";
        return false;
    }
    std::cerr << text << " [y/N] " << std::flush;
    std::string answer;
    // End of input with nothing typed leaves the answer empty, which counts as no, like every
    // spelling not listed here, "YES" included.
    std::getline(std::cin, answer);
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "j" || answer == "o" || answer == "ja" ||
           answer == "oui";
}

}  // namespace gnx::cli
