/*
 * Turns the program arguments into either a filled Options, an error text or a help request, and
 * holds the usage text that goes with an error. parse_options walks the arguments once from left
 * to right, converts numbers through to_int and stops at the first one it cannot accept. Values
 * are checked against their ranges here, but not whether an option suits the command or how many
 * arguments the command takes. The commands check their own argument counts and report through
 * usage_error as well.
 */
#include "cli_options.h"

#include <algorithm>
#include <charconv>
#include <iostream>

#include "form/editor_form.h"

namespace gnx::cli {

// A const pointer at namespace scope would be local to this source file, so the extern declaration
// in cli_options.h must be included ahead of it. The ranges, defaults and firmware versions in the
// text are written by hand: a limit changed in parse_options has to be changed here and in that
// option's error message too.
const char* const usage_text =
    "usage: granexcfg-cli ports\n"
    "       granexcfg-cli [--port PATH] find [--addresses FIRST-LAST]\n"
    "       granexcfg-cli --port PATH [--baud B] [--parity even|odd|none] [--address N]\n"
    "                     [--lang de|en|fr] [--yes] [--trace FILE] COMMAND\n"
    "\n"
    "commands:\n"
    "  info                     identify the unit: family code, firmware, sensor type\n"
    "  read FILE                read the whole configuration and save it as FILE (.vae)\n"
    "  write FILE [--overwrite-baud-address] [--overwrite-measurement-calibration]\n"
    "             [--overwrite-io-calibration]\n"
    "                           write the configuration FILE to the unit; refused, with\n"
    "                           nothing sent, when a value does not fit its 16-bit register\n"
    "                           (-32768..65535); a write cut off or stopped (Ctrl-C, SIGTERM,\n"
    "                           SIGHUP: taken between two requests) ends with what the unit\n"
    "                           holds of each group: written, partly written, possibly\n"
    "                           written (sent, not confirmed) or not written\n"
    "  dump [FILE]              sensor dump of registers 0..799 (default sensor_dump.txt)\n"
    "  compare [IMAGE.vae] FILE.vae\n"
    "                           list the registers where FILE differs from IMAGE, or from\n"
    "                           the unit's configuration when only FILE is given\n"
    "  protocol FILE.vae [OUT.csv] [--firmware X.YY]\n"
    "                           the configuration protocol of FILE as Save writes it beside\n"
    "                           the file (ISO 8859-1, CR LF), to OUT or to stdout; --firmware\n"
    "                           is the window's firmware menu (6.00 .. 6.35, default 6.35)\n"
    "  edit FILE.vae NAME=TEXT... [--firmware X.YY] [--out NEW.vae]\n"
    "                           as the window does when TEXT is typed into control NAME and\n"
    "                           the control is left (a box: an item's index or its text in\n"
    "                           the --lang language; a check box: 0 or 1), in order, with\n"
    "                           the layout that follows; then saves FILE (or NEW) as Save\n"
    "                           does, its protocol beside it; an entry the window refuses\n"
    "                           prints the window's message, exits 3 and saves nothing\n"
    "  defaults-text FILE.vae calib|param\n"
    "                           the default-table initializer text of a configuration\n"
    "  log FILE [--rate INDEX] [--records N]\n"
    "                           read the configuration, then poll every 950 ms and log the\n"
    "                           live values to the day files FILE_yymmdd(.ext) as the online\n"
    "                           window's data logger does; --rate 0..8 is 1/s, 20 /Min,\n"
    "                           10 /Min, 5 /Min, 1 /Min, 20 /Std, 10 /Std, 5 /Std, 1 /Std\n"
    "                           (default 0); stops after N records or on Ctrl-C\n"
    "  find [--addresses FIRST-LAST]\n"
    "                           look for units at every baud rate, parity and address\n"
    "                           (default 1-247) on the port, or without --port on every port\n"
    "                           that 'ports' lists; a line for each unit found (port, address,\n"
    "                           baud rate, parity, family, firmware, sensor type); exit status\n"
    "                           0 when a unit was found, 1 when none; only reads\n"
    "  registers read START COUNT\n"
    "  registers write START VALUE...\n"
    "\n"
    "--trace FILE writes every request and reply of the command to FILE, one line each: time of\n"
    "day in ms, direction (-> sent, <- received, -- no bytes), the bytes in hex and their meaning\n"
    "(function, first register and its name, count, values, exception, CRC error, time-out)\n"
    "\n"
    "PATH is a serial port, or tcp://HOST:PORT for a unit behind a serial device server in raw\n"
    "TCP mode (its baud rate and parity are then set in the server, not by --baud and --parity),\n"
    "or modbus-tcp://HOST[:PORT] (port 502 unless given) for a unit behind a Modbus TCP gateway,\n"
    "--address being its unit id\n"
    "\n"
    "exit status: 0 success, 1 the unit did not answer or refused or the user declined,\n"
    "             2 usage, 3 a file that is damaged, not a configuration file, or cannot be\n"
    "             written, or an entry the editor refuses, 4 differences found, 130 write\n"
    "             stopped by a signal\n";

// Returns the status as well as printing, so a command can end with a single return statement.
// Nothing goes to stdout, which carries the results of commands such as compare.
int usage_error(const std::string& why)
{
    std::cerr << "granexcfg-cli: " << why << '\n' << usage_text;
    return exit_usage;
}

namespace {

// Converts a whole decimal text or gives nothing. from_chars skips no blanks and takes no plus
// sign, and the check that it stopped at the end refuses trailing characters: "12" gives 12 and
// "-5" gives -5, while "12x", " 12", "+12" and a number too large for int give nullopt.
std::optional<int> to_int(const std::string& text)
{
    int v = 0;
    const auto* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return v;
}

// "6.30" names the firmware menu's 6.30; other versions the menu does not list.
std::optional<int> firmware_version_of(const std::string& text)
{
    // Exactly one digit, a point and two more characters are let through, so "6.3" cannot pass for
    // 6.03 or 6.30.
    if (text.size() != 4 || text[1] != '.') return std::nullopt;
    const auto whole = to_int(text.substr(0, 1));
    const auto hundredths = to_int(text.substr(2));
    if (!whole || !hundredths) return std::nullopt;
    // The version is kept as an integer times 100: "6.30" gives 6 * 100 + 30 = 630. "6.31"
    // converts just as well to 631 and is then left to the menu check.
    const int version = *whole * 100 + *hundredths;
    return in_firmware_menu(version) ? std::optional<int>(version) : std::nullopt;
}

}  // namespace

// Exactly one outcome is set on return: options on success, error on a usage error, or help. Since
// help leaves both options and error empty, a caller has to look at it before taking missing
// options for a mistake. An option given twice keeps the later value, and options may stand
// before, between or after the command's arguments.
ParseResult parse_options(const std::vector<std::string>& args)
{
    ParseResult result;
    Options o;
    // Leaves result.options empty, because o is moved into the result at the very end; settings
    // parsed before the mistake never reach the caller.
    auto fail = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        // Takes the argument after the option and moves k onto it, so the loop does not see it
        // again as a command or an option. It must be called once per option. The text is taken as
        // it stands, even with a leading dash, so "--rate -1" reaches the range check. At the end
        // of the list it gives nullopt.
        auto value = [&]() -> std::optional<std::string> {
            if (k + 1 >= args.size()) return std::nullopt;
            return args[++k];
        };
        // Ends the parse at once: whatever follows is not checked, and no command is needed. A
        // mistake further left has already returned its error.
        if (a == "-h" || a == "--help") {
            result.help = true;
            return result;
        }
        if (a == "--port") {
            auto v = value();
            if (!v || v->empty()) return fail("--port needs a device path");
            o.connection.PortName = *v;
            o.port_given = true;
        } else if (a == "--baud") {
            auto v = value();
            const auto b = v ? to_int(*v) : std::nullopt;
            // The allowed rates come from baud_table, while the message spells them out. The test
            // for a missing number has to come first, since *b is read in the search.
            if (!b || std::find(std::begin(baud_table), std::end(baud_table), *b) == std::end(baud_table))
                return fail("--baud must be 4800, 9600, 19200 or 38400");
            o.connection.BaudRate = *b;
        } else if (a == "--parity") {
            auto v = value();
            // A missing value needs no test of its own: an empty optional equals none of the texts
            // and ends in the error branch. --lang below relies on the same.
            if (v == "even") o.connection.parity = Parity::even;
            else if (v == "odd") o.connection.parity = Parity::odd;
            else if (v == "none") o.connection.parity = Parity::none;
            else return fail("--parity must be even, odd or none");
        } else if (a == "--address") {
            auto v = value();
            const auto n = v ? to_int(*v) : std::nullopt;
            if (!n || *n < 1 || *n > 255) return fail("--address must be 1..255");
            o.connection.SlaveAddress = *n;
        } else if (a == "--lang") {
            auto v = value();
            if (v == "de") o.language = Language::german;
            else if (v == "en") o.language = Language::english;
            else if (v == "fr") o.language = Language::french;
            else return fail("--lang must be de, en or fr");
        } else if (a == "--firmware") {
            auto v = value();
            // A missing value and a version outside the menu both end as an empty f. Without the
            // option o.firmware stays 0, which stands for the window's default.
            const auto f = v ? firmware_version_of(*v) : std::nullopt;
            if (!f) return fail("--firmware must be one of 6.00, 6.11, 6.12, 6.14, 6.20, 6.30, 6.32, 6.33, 6.34, 6.35");
            o.firmware = *f;
        } else if (a == "--out") {
            auto v = value();
            if (!v || v->empty()) return fail("--out needs a file");
            o.out_file = *v;
        } else if (a == "--trace") {
            auto v = value();
            if (!v || v->empty()) return fail("--trace needs a file");
            o.trace_file = *v;
        } else if (a == "--yes" || a == "-y") {
            o.yes = true;
        } else if (a == "--overwrite-baud-address") {
            o.overwrite_baud_address = true;
        } else if (a == "--overwrite-measurement-calibration") {
            o.overwrite_measurement = true;
        } else if (a == "--overwrite-io-calibration") {
            o.overwrite_io = true;
        } else if (a == "--rate") {
            auto v = value();
            const auto r = v ? to_int(*v) : std::nullopt;
            if (!r || *r < 0 || *r > 8) return fail("--rate must be 0..8");
            o.log_rate = *r;
        } else if (a == "--addresses") {
            auto v = value();
            // Splits at the first dash: "10-20" has it at index 2 and gives 10 and 20. A missing
            // value is treated like a text without a dash, so v is not dereferenced below. "-5"
            // has an empty first part and "5-" an empty last part, and to_int refuses both.
            const std::size_t dash = v ? v->find('-') : std::string::npos;
            const auto first = dash == std::string::npos ? std::nullopt : to_int(v->substr(0, dash));
            const auto last = dash == std::string::npos ? std::nullopt : to_int(v->substr(dash + 1));
            // Together the tests give 1 <= first <= last <= 247. A single address is written as a
            // range, such as "7-7"; "20-10" is refused rather than swapped.
            if (!first || !last || *first < 1 || *last > 247 || *first > *last)
                return fail("--addresses must be FIRST-LAST within 1-247");
            o.first_address = *first;
            o.last_address = *last;
        } else if (a == "--records") {
            auto v = value();
            const auto n = v ? to_int(*v) : std::nullopt;
            if (!n || *n < 1) return fail("--records must be 1 or more");
            o.log_records = *n;
        } else if (a.size() > 1 && a[0] == '-' && !to_int(a)) {
            // Reached by a text that starts with a dash and is not a number. A negative number
            // counts as a plain argument, so "registers write 100 -5" keeps "-5" as a value to
            // write, and a lone "-" passes as well.
            return fail("unknown option " + a);
        } else if (o.command.empty()) {
            // The first plain argument names the command. It is not compared with the known
            // commands here, so an unknown name still parses successfully.
            o.command = a;
        } else {
            // Order is kept, and the command itself is not in the list: "registers read 0 10"
            // leaves "read", "0" and "10".
            o.arguments.push_back(a);
        }
    }
    // Options alone, or no arguments at all, end here.
    if (o.command.empty()) return fail("no command given");
    result.options = std::move(o);
    return result;
}

}  // namespace gnx::cli
