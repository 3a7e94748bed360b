#pragma once
// Command line of granexcfg-cli: the connection options and the command with
// its arguments.
#include <optional>
#include <string>
#include <vector>

#include "unit/session.h"
#include "texts/language.h"

namespace gnx::cli {

// Exit status of the tool.
enum Exit : int {
    exit_ok = 0,
    exit_unit = 1,      // the unit did not answer, refused, or the user declined
    exit_usage = 2,
    exit_file = 3,      // a damaged file, not a configuration file, or one that cannot be written
    exit_differs = 4,   // compare found differences
    exit_stopped = 130, // write stopped by Ctrl+C, SIGTERM or SIGHUP between two requests
};

struct Options {
    ConnectionSettings connection;
    bool port_given = false;
    Language language = Language::english;
    bool yes = false;
    bool overwrite_baud_address = false;
    bool overwrite_measurement = false;
    bool overwrite_io = false;
    int log_rate = 0;                  // log: LogRateIndex
    std::optional<long> log_records;   // log: stop after this many records
    int first_address = 1;             // find: the addresses asked
    int last_address = 247;
    std::string trace_file;            // --trace: the communication log goes there
    std::string out_file;              // edit: --out, the file the edited configuration goes to
    int firmware = 0;                  // protocol, edit: the firmware menu's version x 100 (0: the window's default)
    std::string command;
    std::vector<std::string> arguments;
};

struct ParseResult {
    std::optional<Options> options;  // empty on a usage error
    std::string error;               // what was wrong
    bool help = false;
};

ParseResult parse_options(const std::vector<std::string>& args);

extern const char* const usage_text;

// Tells what was wrong, shows the usage text on stderr and gives exit_usage.
int usage_error(const std::string& why);

}  // namespace gnx::cli
