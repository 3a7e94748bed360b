// Finding units against the simulated unit, which answers only at its own
// baud rate and parity: a unit at an address, baud rate and parity other
// than the usual ones, two units on two ports, a scan stopped half-way, and
// ports that cannot be opened passed over with their reasons.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/files/temp_folder.h"
#include "unit/unit_scan.h"
#include "serial/posix_serial_port.h"
#include "support/sim_process.h"
#include "support/sim_trace.h"

namespace gnx::test {
namespace {

// A file that cannot be opened gives an empty string rather than an error, so a missing trace
// shows up as a failed comparison of the requests.
std::string read_text(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Port and clock outlive run(), so a test can look at the port after the scan has returned and
// check that it was closed. The scan's link is this port alone; another PosixSerialPort in the
// same test competes with it as a separate user would.
struct Scan {
    PosixSerialPort port;
    SteadyClock clock;
    ScanResult run(const ScanRequest& request, ScanCallbacks callbacks = {})
    {
        return scan_for_units(port, clock, request, callbacks);
    }
};

TEST(UnitScan, FindsAUnitAtItsOwnAddressBaudRateAndOddParityAndOnlyReads)
{
    TempFolder folder;
    const std::string trace = folder.file("trace.txt");
    SimProcess sim({"--address", "17", "--baud", "38400", "--parity", "odd", "--firmware", "634", "--sensor-type",
                    "6", "--trace", trace});
    ASSERT_TRUE(sim.ok());
    Scan scan;
    ScanRequest request;
    request.ports = {sim.device_path()};
    // Nine addresses with the unit's 17 inside them, neither first nor last, so the scan has to
    // pass silent addresses on both sides of it.
    request.first_address = 12;
    request.last_address = 20;
    std::vector<FoundUnit> told;
    ScanCallbacks callbacks;
    callbacks.found = [&](const FoundUnit& unit) { told.push_back(unit); };
    const ScanResult result = scan.run(request, callbacks);

    ASSERT_EQ(result.units.size(), 1u);
    const FoundUnit& unit = result.units[0];
    EXPECT_EQ(unit.port, sim.device_path());
    EXPECT_EQ(unit.address, 17);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(unit.line, (LineSetting{38400, Parity::odd}));
    EXPECT_EQ(unit.family, 555);
    EXPECT_EQ(unit.firmware, 634);
    EXPECT_EQ(unit.sensor_type, 6);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_TRUE(result.skipped.empty());
    EXPECT_FALSE(result.stopped);
    // Every other line setting and address went unanswered; the unit saw
    // only the requests at its own line, and nothing was written.
    EXPECT_EQ(result.requests, 12 * 9 - (12 - 7));
    // The trace holds what reached the unit in a form it could read. A write, or a repeated read,
    // would add a head to this list and break the exact comparison.
    std::vector<std::string> seen;
    for (const TracedRequest& r : parse_trace(read_text(trace))) seen.push_back(r.head());
    EXPECT_EQ(seen, (std::vector<std::string>{"read 1000 2", "read 3192 1"}));
    EXPECT_FALSE(scan.port.is_open());
}

TEST(UnitScan, FindsTwoUnitsOnTwoPortsWithTheLikelySettingsFirst)
{
    SimProcess first({});
    SimProcess second({"--address", "5", "--baud", "19200", "--parity", "odd"});
    ASSERT_TRUE(first.ok() && second.ok());
    Scan scan;
    ScanRequest request;
    request.ports = {first.device_path(), second.device_path()};
    request.first_address = 1;
    request.last_address = 6;
    int requests_before_first = -1;
    int made = 0;
    ScanCallbacks callbacks;
    // Counts progress reports. The first hit is expected with the count at 1, so progress for a
    // request has to be reported before the unit that request finds.
    callbacks.progress = [&](const ScanProgress&) { ++made; };
    callbacks.found = [&](const FoundUnit&) {
        // Only the first hit sets the value: -1 means none so far, and the second unit's hit
        // leaves it alone.
        if (requests_before_first < 0) requests_before_first = made;
    };
    const ScanResult result = scan.run(request, callbacks);

    ASSERT_EQ(result.units.size(), 2u);
    EXPECT_EQ(result.units[0].port, first.device_path());
    EXPECT_EQ(result.units[0].address, 1);
    EXPECT_EQ(result.units[0].line, (LineSetting{9600, Parity::even}));
    EXPECT_EQ(result.units[1].port, second.device_path());
    EXPECT_EQ(result.units[1].address, 5);
    EXPECT_EQ(result.units[1].line, (LineSetting{19200, Parity::odd}));
    EXPECT_EQ(requests_before_first, 1) << "address 1 at 9600 baud, even parity is asked first";
}

TEST(UnitScan, StopsBetweenRequestsWhenAskedAndReleasesThePort)
{
    SimProcess sim({"--address", "40"});
    ASSERT_TRUE(sim.ok());
    Scan scan;
    ScanRequest request;
    // No address range is set here, so the request's defaults apply: 247 addresses at 12 line
    // settings make the 2964 requests expected as the total.
    request.ports = {sim.device_path()};
    int asked = 0;
    ScanCallbacks callbacks;
    callbacks.progress = [&](const ScanProgress& p) {
        ++asked;
        EXPECT_EQ(p.total, 12 * 247);
    };
    // The condition turns true with the fifth progress report. That request is still made and
    // counted, and the sixth is not, hence exactly 5 requests below.
    callbacks.stop = [&] { return asked >= 5; };
    const ScanResult result = scan.run(request, callbacks);

    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.requests, 5);
    EXPECT_TRUE(result.units.empty());
    EXPECT_FALSE(scan.port.is_open());
    // A second port object opens the same device while the scan's own object still exists, so the
    // release must come from the scan closing its port and not from a destructor.
    PosixSerialPort other;
    EXPECT_TRUE(other.open({sim.device_path(), 9600, Parity::even})) << "the port is free for the next user";
}

TEST(UnitScan, PassesOverPortsThatCannotBeOpenedWithTheirReasons)
{
    TempFolder folder;
    SimProcess held({});
    SimProcess free({"--address", "3"});
    ASSERT_TRUE(held.ok() && free.ok());
    PosixSerialPort holder;
    // The holder keeps its port open until the test ends, which makes the scan's attempt on the
    // same device fail as busy.
    ASSERT_TRUE(holder.open({held.device_path(), 9600, Parity::even}));
    const std::string plain = folder.file("plain.txt");
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the scan tries it.
    std::ofstream(plain) << "not a port\n";

    struct Case {
        std::string port;
        OpenError reason;
    };
    const Case cases[] = {
        {folder.file("ttyUSB9"), OpenError::not_found},
        {held.device_path(), OpenError::busy},
        {plain, OpenError::not_a_port},
    };
    Scan scan;
    ScanRequest request;
    for (const Case& c : cases) request.ports.push_back(c.port);
    // The usable port comes last: its unit is found only if the scan carries on after all three
    // failures.
    request.ports.push_back(free.device_path());
    request.first_address = 2;
    request.last_address = 3;
    std::vector<SkippedPort> told;
    ScanCallbacks callbacks;
    callbacks.skipped = [&](const SkippedPort& s) { told.push_back(s); };
    const ScanResult result = scan.run(request, callbacks);

    // Must hold before the loop indexes the list. The skipped ports are expected in the order they
    // were requested.
    ASSERT_EQ(result.skipped.size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_EQ(result.skipped[k].port, cases[k].port);
        EXPECT_EQ(result.skipped[k].reason, cases[k].reason) << cases[k].port;
    }
    EXPECT_EQ(told.size(), std::size(cases)) << "each is told once";
    ASSERT_EQ(result.units.size(), 1u);
    EXPECT_EQ(result.units[0].port, free.device_path());
    EXPECT_EQ(result.units[0].address, 3);
}

}  // namespace
}  // namespace gnx::test
