/*
 * Turns the argument list into one options struct plus an error text, and holds the help text that
 * describes it. A single left-to-right pass splits an argument at its first '=', then tries the
 * flags, the table of whole-number options and last the options whose value is text, the more
 * complex of which go to dedicated parsers. The first bad argument ends the pass with the error
 * set. A value option given twice keeps its later value, while pin changes collect in the order
 * given. Nothing is opened or applied here; the pass only records what was asked for.
 */
#include "sim_options.h"

#include <charconv>
#include <optional>

#include "unit_codes.h"

namespace gnx::sim {
namespace {

// Accepts a decimal number only when the whole text is used up and the result lies in low..high,
// both ends included. std::from_chars skips no blanks and takes no plus sign, so " 5" and "+5" are
// refused, while "-5" parses and is left to the range check.
std::optional<int> parse_int(const std::string& text, int low, int high)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check catches trailing characters: "9600x" parses as 9600 but stops at the x, and
    // "0x10" stops after its 0. A number too big for int comes back as an error code with value
    // untouched, so ec has to be tested as well as the range.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// One row per option that takes a whole number: its spelling, the inclusive limits and the place
// to store the result. A further option of this sort needs a new row here and its lines in the
// help text, but no new branch in the loop.
struct IntOption {
    const char* name;
    int low;
    int high;
    // Points into the options struct being filled in. It is not owned, and is valid only as long
    // as that struct stays where it is.
    int* target;
};

}  // namespace

// Returns either complete options with an empty error or, at the first bad argument, the error
// together with whatever had been stored up to then. Callers therefore have to look at error
// before using the options. An empty argument list yields the defaults.
ParsedOptions parse_options(const std::vector<std::string>& args)
{
    ParsedOptions parsed;
    SimOptions& o = parsed.options;
    // The targets point into the local result, so this table must not outlive the call. The limits
    // also protect later steps: an address of 1..255 fits the session's 8-bit field, and a baud
    // rate of at least 50 keeps the divisions by it in the timing code well defined.
    const IntOption int_options[] = {
        {"--address", 1, 255, &o.address},
        {"--baud", 50, 4000000, &o.baud},
        {"--firmware", 0, 32767, &o.identity.firmware_version},
        {"--sensor-type", -32768, 32767, &o.identity.sensor_type},
        {"--family", 0, 65535, &o.identity.family_code},
    };
    // Lets each error path be a single return statement. The lambda captures the result by
    // reference but returns a copy of it, so the caller's struct does not depend on this frame.
    const auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only names that begin with two dashes are split, and only at the first '=', since a
        // value may hold one itself: "--set=1027=2" becomes the name "--set" and the value
        // "1027=2". In the spaced form "--set 1027=2" the name has no '=' and the next argument is
        // taken whole.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Gives the value after '=' if there was one, even an empty one, and otherwise consumes
        // the next argument. Because it may advance the loop index, it must be called at most once
        // per option; a second call would swallow the argument after the value.
        const auto take_value = [&]() -> std::optional<std::string> {
            if (value) return value;
            if (i + 1 >= args.size()) return std::nullopt;
            // Moving i here keeps the loop from reading the value as an option of its own. The
            // argument is taken whatever it looks like, which is what lets "--sensor-type -5" pass
            // a negative number.
            return args[++i];
        };

        if (name == "--help" || name == "-h") {
            // Parsing goes on after this flag, so a bad argument further along still sets the
            // error, and the result can then carry both help and an error.
            o.help = true;
            continue;
        }
        if (name == "--pace") {
            o.pace = true;
            continue;
        }
        if (name == "--strict") {
            o.strict = true;
            continue;
        }
        // A continue inside the table loop would only move to the next row, so this flag carries
        // the match out to the argument loop.
        bool handled = false;
        for (const IntOption& opt : int_options) {
            if (name != opt.name) continue;
            const auto text = take_value();
            if (!text) return fail(name + " needs a value");
            // The message repeats the limits from the row, so it follows a change to the table:
            // "--address 256" gives "--address: '256' is not a whole number 1..255".
            const auto number = parse_int(*text, opt.low, opt.high);
            if (!number)
                return fail(name + ": '" + *text + "' is not a whole number " + std::to_string(opt.low) + ".." +
                            std::to_string(opt.high));
            *opt.target = *number;
            handled = true;
        }
        if (handled) continue;

        // The names are listed once here so that the value is fetched in one place, and then
        // tested again one by one below. A new text option has to be added both to this condition
        // and as a branch; with the branch alone it would end as an unknown option.
        if (name == "--link" || name == "--state" || name == "--trace" || name == "--control" || name == "--parity" ||
            name == "--fault" || name == "--set" || name == "--unset" || name == "--output-cal-watchdog" ||
            name == "--current-input") {
            const auto text = take_value();
            // Unlike the number options, where parse_int turns down an empty text, these need
            // their own check: "--state=" would otherwise store an empty path, the same as not
            // giving the option.
            if (!text || text->empty()) return fail(name + " needs a value");
            if (name == "--link") o.link = *text;
            if (name == "--state") o.state_file = *text;
            if (name == "--trace") o.trace_file = *text;
            if (name == "--control") o.control_fifo = *text;
            // Both options append to one list because their order matters: "--set 1027=2 --unset
            // all --set 1015=4001" leaves only 1015 pinned, which two separate lists could not
            // express.
            if (name == "--set" || name == "--unset") {
                std::string why;
                const auto change = name == "--set" ? parse_pin(*text, why) : parse_release(*text, why);
                if (!change) return fail(name + ": " + why);
                o.pin_changes.push_back(*change);
            }
            if (name == "--parity") {
                // The comparison is exact, so "Even" is refused.
                if (*text == "even") o.parity = Parity::even;
                else if (*text == "odd") o.parity = Parity::odd;
                else if (*text == "none") o.parity = Parity::none;
                else return fail("--parity: '" + *text + "' is not even, odd or none");
            }
            if (name == "--fault") {
                std::string why;
                // The whole fault line is one argument, hence the quotes needed in a shell:
                // 'silent at 1027 after 3' must arrive as a single string. A repeated --fault
                // replaces the earlier one.
                const auto fault = parse_fault_line(*text, why);
                if (!fault) return fail("--fault: " + why + " (see --help)");
                o.fault = *fault;
            }
            if (name == "--output-cal-watchdog") {
                std::string why;
                const auto ms = parse_watchdog_ms(*text, why);
                if (!ms) return fail(name + ": " + why);
                o.output_watchdog_ms = *ms;
            }
            if (name == "--current-input") {
                std::string why;
                const auto ma = parse_current_ma(*text, why);
                if (!ma) return fail(name + ": " + why);
                o.current_input_ma = *ma;
            }
            continue;
        }
        // No value has been taken on this path, so args[i] is still the argument as typed,
        // including any "=value" part. Stray words without dashes end up here too.
        return fail("unknown option '" + args[i] + "' (see --help)");
    }
    return parsed;
}

// The limits and defaults in this text are typed by hand, not built from the option table or the
// struct's initialisers. A changed range, default or option name has to be changed here as well.
std::string help_text()
{
    // Adjacent literals join into one string, so each line needs its own newline. The figures
    // follow from the formulas beside them: 683 * 24 / 4095 is 4.00 mA, 24 mA into the current
    // input reads round(24 * 1024 / 20) = 1229 counts before noise, and sensor address 5 is sent
    // as 5 * 256 + 10 = 1290.
    return "usage: qtr-sim [options]\n"
           "Simulates one QTR 500 evaluation unit as a Modbus RTU slave on a pseudo-terminal.\n"
           "The first line printed is the device path; stop it with Ctrl-C or SIGTERM.\n"
           "\n"
           "  --link PATH         also make PATH a symbolic link to the device (replaces a stale\n"
           "                      link; removed at exit)\n"
           "  --address N         slave address 1..255 (default 1)\n"
           "  --baud B            baud rate (default 9600)\n"
           "  --parity P          even, odd or none (default even)\n"
           "                      the unit answers only requests sent at its own baud rate and\n"
           "                      parity; the pseudo-terminal keeps a client's odd parity but\n"
           "                      not its parity enable, so even and none cannot be told apart\n"
           "  --family N          family code in register 1000 (default 555)\n"
           "  --firmware N        firmware version x 100 in register 1001 (default 635)\n"
           "  --sensor-type N     type of the connected sensor; configured in register 3192 of a\n"
           "                      fresh unit, its firmware type reported in 1006..1008 (default 0)\n"
           "  --pace              deliver each reply no sooner than the wire time of request and\n"
           "                      reply (11 bits a character) after the request's first byte\n"
           "  --strict            take a request only after 3.5 characters of silence on the line\n"
           "                      (1.75 ms above 19200 baud) since the last byte sent or received,\n"
           "                      as a unit on a real line does; one sooner is not answered, and\n"
           "                      the trace counts it: 'ignored N: read START COUNT (silence S us,\n"
           "                      needed T us)'\n"
           "  --fault KIND        none | silent | crc | garbage-prefix | trickle | exception |\n"
           "                      wrong-address | answer-below=N (default none)\n"
           "                        silent          never answers\n"
           "                        crc             wrong CRC high byte\n"
           "                        garbage-prefix  three bytes that are not the address first\n"
           "                        trickle         reply bytes 200 ms apart, at most 8 of them\n"
           "                        exception       exception reply 04 to every request\n"
           "                        wrong-address   reply under the next slave address\n"
           "                        answer-below=N  answers only requests entirely below register N\n"
           "                      aimed at some requests only, as one argument (quoted):\n"
           "                        --fault 'KIND after N'  from the N-th request on (1: the first)\n"
           "                        --fault 'KIND at REG'   only requests whose registers cover REG\n"
           "                        --fault 'KIND at REG after N'  from the N-th request covering REG\n"
           "  --output-cal-watchdog MS  end the output-calibration mode (1035 := 0) when no write\n"
           "                      has touched 1035, 1036, 1037 or 1073 for MS ms while it is on\n"
           "                      (0..3600000; default 0: no watchdog)\n"
           "  --current-input MA  current fed to the current input, 0..24 mA, decimals allowed\n"
           "                      (default 12); 1088 reads round(MA * 1024 / 20) +-2 counts\n"
           "  --set REG=VALUE     pin register REG (0..3999) at VALUE (-32768..65535 or 0x0..0xFFFF);\n"
           "                      repeatable. Reads of REG return VALUE instead of what the unit\n"
           "                      holds or computes, e.g. --set 1027=2 (A/C state), --set 1015=4001\n"
           "                      (temperature), --set 1147=0 (sensor 4 error). Pinning changes\n"
           "                      only what is read: a write to a pinned register is carried out\n"
           "                      as usual (stored, commands act on it) and reads go on returning\n"
           "                      the pinned value until the pin is released\n"
           "  --unset REG         release a pin (one kept in the state file); 'all' releases every\n"
           "                      pin; --set and --unset apply in the order given\n"
           "  --state FILE        load registers, counters and pins from FILE (JSON) if it exists,\n"
           "                      and save them there after every write and every pin change\n"
           "  --control FIFO      read control lines from FIFO while running (made if missing):\n"
           "                        fault KIND        change the fault (none or a --fault KIND)\n"
           "                                          from the next request on\n"
           "                        fault KIND after N  from the N-th request after the line on\n"
           "                        fault KIND at REG   only requests whose registers cover REG\n"
           "                                          ('fault none' clears every fault)\n"
           "                        watchdog MS       watchdog of the output-calibration mode (0 off)\n"
           "                        current-input MA  current fed to the current input, 0..24 mA\n"
           "                        set REG VALUE     pin a register (also set REG=VALUE)\n"
           "                        unset REG         release a pin ('unset all': every pin)\n"
           "                      one command a line, e.g. echo 'fault silent' > FIFO; empty lines\n"
           "                      and lines starting with # are skipped; a bad line is reported\n"
           "                      on stderr and ignored, and when stderr is a terminal every\n"
           "                      command is confirmed there. A line written before a request\n"
           "                      is sent acts on that request\n"
           "  --trace FILE        append one line per request to this slave, answered or not:\n"
           "                      'read START COUNT' or 'write START COUNT = V1 V2 ...' (the\n"
           "                      written words, first register first, unsigned decimal)\n"
           "  --help              this text\n"
           "\n"
           "Command registers:\n"
           "  1003, 1004          the configuration-write command 1 is counted (parameters,\n"
           "                      calibration); 0x8000 at 1003 is counted as the confirmation\n"
           "                      of a reference command\n"
           "  1035                output-calibration mode (1 on, 0 off). While on, outputs 1..3\n"
           "                      carry raw * 24 / 4095 mA of the raw settings in 1036, 1037,\n"
           "                      1073 (683: 4.00 mA, 3413: 20.00 mA); while off, 4 + 16 x\n"
           "                      measured value / range end mA. The currents are in 40..42,\n"
           "                      hundredths of a mA\n"
           "  1070..1072          capture setting, sensor (0..2, -1 all), stop 0 / start 1; sample\n"
           "                      counts in 1080..1083 grow every 100 ms, average in 1085/1086;\n"
           "                      1051..1056 stay the filtered raw values, except that the\n"
           "                      density/velocity sensor (types 5, 6) shows its run averages\n"
           "                      there and in 1077..1079 from the start (cleared) on, frozen\n"
           "                      at the stop until the next start\n"
           "  1084                reference command; any other code is refused (exception 03):\n"
           "                        2 No Flow       raw flow rate as a float in 20/21\n"
           "                        3 Flow          raw flow rate as a float in 22/23\n"
           "                        4 Empty         raw value of the empty state in 16/17\n"
           "                        5 Full          raw bulk density in 18/19\n"
           "                        0x400 Ref. Empty, 0x500 Ref. Full\n"
           "                                        E2C value as the E2C reference in 1111/1112\n"
           "                        0x600 Manual Corr.  raw bulk density in 24/25\n"
           "  1088                current input, round(mA * 1024 / 20) +-2 counts\n"
           "  1087                total reset with the code 0x55AA (21930)\n"
           "  631..633            set address of the speed sensor: 0x5AA5, 0xA55A, then\n"
           "                      address x 256 + 10, all in one write (refused with exception 03\n"
           "                      otherwise); the sensor's address is in 601\n"
           "\n"
           "Speed sensor (types 3 and 12): its block 600..658 holds type 40 in 600, the serial\n"
           "number in 602/603, the revision in 604, the version in 605 and the status in 607/608.\n"
           "--fault 'exception at 600' makes that block unreadable while the rest answers.\n";
}

}  // namespace gnx::sim
