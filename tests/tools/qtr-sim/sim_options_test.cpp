// Command-line options of the simulated unit.
#include "sim_options.h"

#include <gtest/gtest.h>

namespace gnx::sim::test {
namespace {

// Pins down what a unit started with no arguments looks like; other tests and users rely on these
// values without naming them.
TEST(SimOptions, DefaultsMatchAFreshUnit)
{
    const ParsedOptions p = parse_options({});
    // An empty error string is how the parser reports success, so it is checked before the options
    // are read.
    ASSERT_TRUE(p.error.empty());
    EXPECT_EQ(p.options.address, 1);
    EXPECT_EQ(p.options.baud, 9600);
    EXPECT_EQ(p.options.parity, Parity::even);
    EXPECT_EQ(p.options.identity.family_code, 555);
    EXPECT_EQ(p.options.identity.firmware_version, 635);
    EXPECT_EQ(p.options.identity.sensor_type, 0);
    EXPECT_FALSE(p.options.pace);
    EXPECT_EQ(p.options.fault.kind, FaultKind::none);
    EXPECT_EQ(p.options.output_watchdog_ms, 0);
    EXPECT_EQ(p.options.current_input_ma, 12.0);
}

// A fault text carries its own small grammar in a single argument: kind, then "at" with a
// register, then "after" with a count.
TEST(SimOptions, AimedFaultWatchdogAndCurrentInput)
{
    const ParsedOptions p = parse_options(
        {"--fault", "silent at 1035 after 2", "--output-cal-watchdog", "1500", "--current-input=4.25"});
    ASSERT_TRUE(p.error.empty()) << p.error;
    // Compares the whole FaultSpec, so fields that the text does not mention must keep their
    // defaults.
    EXPECT_EQ(p.options.fault, (FaultSpec{.kind = FaultKind::silent, .after = 2, .at = 1035}));
    EXPECT_EQ(p.options.output_watchdog_ms, 1500);
    EXPECT_EQ(p.options.current_input_ma, 4.25);
}

// Values may follow as the next argument or after an equals sign, and both forms are mixed in one
// call. A value that begins with a minus sign, such as -1, must be taken as a value and not as an
// option.
TEST(SimOptions, EveryOptionInBothSpellings)
{
    const ParsedOptions p =
        parse_options({"--link", "/tmp/l", "--address=7", "--baud", "19200", "--parity=odd", "--firmware", "632",
                       "--sensor-type", "-1", "--family=556", "--pace", "--fault", "answer-below=400", "--state",
                       "s.json", "--trace=t.txt", "--set", "1027=2", "--set=1015=-421", "--unset", "1027",
                       "--unset=all", "--control", "c.fifo"});
    ASSERT_TRUE(p.error.empty()) << p.error;
    const SimOptions& o = p.options;
    EXPECT_EQ(o.link, "/tmp/l");
    EXPECT_EQ(o.address, 7);
    EXPECT_EQ(o.baud, 19200);
    EXPECT_EQ(o.parity, Parity::odd);
    EXPECT_EQ(o.identity.firmware_version, 632);
    EXPECT_EQ(o.identity.sensor_type, -1);
    EXPECT_EQ(o.identity.family_code, 556);
    EXPECT_TRUE(o.pace);
    EXPECT_EQ(o.fault.kind, FaultKind::answer_below);
    EXPECT_EQ(o.fault.limit, 400);
    EXPECT_EQ(o.state_file, "s.json");
    EXPECT_EQ(o.trace_file, "t.txt");
    EXPECT_EQ(o.control_fifo, "c.fifo");
    // Pin changes are kept as a list in command-line order, because a later one can undo an
    // earlier one: 1027 is set and then released. A register without a value means release, and an
    // empty entry stands for "--unset=all". The value -421 is stored as its 16-bit pattern, 65536
    // - 421 = 65115 = 0xFE5B.
    EXPECT_EQ(o.pin_changes, (std::vector<PinChange>{{1027, 2}, {1015, 0xFE5B}, {1027, std::nullopt}, {}}));
}

TEST(SimOptions, BadOptionsAreNamedInTheError)
{
    // Each entry pairs arguments with text that the error must contain. Several values sit just
    // outside a limit: addresses 0 and 256, register 4000, 0x10000 for a 16-bit word, 24.5 mA. In
    // "--set=1027=0x10000" only the first equals sign ends the option name; the second belongs to
    // the value.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--address", "0"}, "--address"},
        {{"--address", "256"}, "--address"},
        {{"--baud", "fast"}, "--baud"},
        {{"--firmware"}, "--firmware"},
        {{"--parity", "mark"}, "--parity"},
        {{"--fault", "loud"}, "--fault"},
        {{"--fault", "silent at 4000"}, "--fault: 'at' takes a register"},
        {{"--output-cal-watchdog", "-1"}, "--output-cal-watchdog: '-1'"},
        {{"--output-cal-watchdog"}, "--output-cal-watchdog needs a value"},
        {{"--current-input", "24.5"}, "--current-input: '24.5' is not a current 0..24 mA"},
        {{"--link="}, "--link"},
        {{"--set", "1027"}, "--set"},
        {{"--set", "4000=1"}, "--set: register '4000'"},
        {{"--set=1027=0x10000"}, "--set: value '0x10000'"},
        {{"--unset", "x"}, "--unset: register 'x'"},
        {{"--control"}, "--control"},
        {{"--verbose"}, "--verbose"},
    };
    for (const auto& [args, named] : cases) {
        const ParsedOptions p = parse_options(args);
        // Looks for a fragment only, so the wording around it may change; args[0] exists because
        // no case has an empty argument list.
        EXPECT_NE(p.error.find(named), std::string::npos) << args[0] << ": " << p.error;
    }
}

// Guards the help text against drifting from the commands: each listed code, option and control
// line must appear literally.
TEST(SimOptions, HelpNamesTheCommandCodes)
{
    EXPECT_TRUE(parse_options({"--help"}).options.help);
    const std::string help = help_text();
    for (const char* text : {"0x55AA", "0x5AA5", "0xA55A", "--fault", "answer-below=N", "--state", "--trace",
                             "--set REG=VALUE", "--unset REG", "--control FIFO", "fault KIND", "set REG VALUE",
                             "unset REG", "write START COUNT = V1 V2", "--output-cal-watchdog MS",
                             "--current-input MA", "fault KIND after N", "fault KIND at REG", "watchdog MS",
                             "current-input MA", "0x400", "0x500", "0x600", "0x8000", "40..42"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace gnx::sim::test
