// The order in which a scan asks: the likely addresses at every line setting
// before the rest, the saved line setting first, then 9600 and 19200 even;
// and the short limits of a scan request beside the unit's normal ones.
#include <gtest/gtest.h>

#include <algorithm>

#include "unit/unit_scan.h"

namespace gnx {
namespace {

TEST(UnitScanOrder, LineSettingsStartWithTheSavedOneThenTheUsualOnes)
{
    const std::vector<LineSetting> plain = scan_line_order(std::nullopt);
    ASSERT_EQ(plain.size(), 12u) << "four baud rates, three parities";
    EXPECT_EQ(plain[0], (LineSetting{9600, Parity::even}));
    EXPECT_EQ(plain[1], (LineSetting{19200, Parity::even}));

    const std::vector<LineSetting> saved = scan_line_order(LineSetting{38400, Parity::none});
    ASSERT_EQ(saved.size(), 12u) << "the saved setting is not asked twice";
    EXPECT_EQ(saved[0], (LineSetting{38400, Parity::none}));
    EXPECT_EQ(saved[1], (LineSetting{9600, Parity::even}));
    for (int baud : baud_table) {
        for (Parity parity : {Parity::even, Parity::odd, Parity::none}) {
            EXPECT_EQ(std::count(saved.begin(), saved.end(), LineSetting{baud, parity}), 1) << baud;
        }
    }
}

TEST(UnitScanOrder, LikelyAddressesComeFirstOnEveryPortAndLine)
{
    struct Case {
        const char* what;
        int first, last;
        std::optional<int> saved;
        std::vector<int> likely;
    };
    const Case cases[] = {
        {"no saved address", 1, 247, std::nullopt, {1}},
        {"saved address", 1, 247, 17, {17, 1}},
        {"saved address 1", 1, 247, 1, {1}},
        {"range without 1", 10, 20, 17, {17}},
        {"range without either", 10, 20, 30, {}},
        {"range beyond the unit's", -5, 300, std::nullopt, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScanRequest request;
        request.ports = {"a", "b"};
        request.first_address = c.first;
        request.last_address = c.last;
        request.saved_address = c.saved;
        const std::vector<ScanStep> steps = scan_steps(request);
        const int first = std::max(c.first, 1);
        const int last = std::min(c.last, 247);
        ASSERT_EQ(steps.size(), static_cast<std::size_t>(2 * 12 * (last - first + 1)));

        // The first round: each port, each line, the likely addresses.
        const std::vector<LineSetting> lines = scan_line_order(std::nullopt);
        std::size_t k = 0;
        for (std::size_t port = 0; port < 2; ++port) {
            for (const LineSetting& line : lines) {
                for (int address : c.likely) {
                    ASSERT_LT(k, steps.size());
                    EXPECT_EQ(steps[k].port, port);
                    EXPECT_EQ(steps[k].line, line);
                    EXPECT_EQ(steps[k].address, address);
                    ++k;
                }
            }
        }
        // Then the rest, rising, each address once a port and line.
        EXPECT_EQ(steps[k].port, 0u);
        EXPECT_EQ(steps[k].line, lines[0]);
        for (std::size_t j = k; j < steps.size(); ++j) {
            EXPECT_EQ(std::count(c.likely.begin(), c.likely.end(), steps[j].address), 0);
            if (j > k && steps[j].line == steps[j - 1].line && steps[j].port == steps[j - 1].port) {
                EXPECT_GT(steps[j].address, steps[j - 1].address);
            }
        }
    }
}

TEST(UnitScanOrder, ANetworkPortIsAskedAtOneLineSettingOnly)
{
    ScanRequest request;
    // A device server, a Modbus TCP gateway (its unit ids are the
    // addresses asked) and a serial port.
    request.ports = {"tcp://10.0.0.5:4001", "modbus-tcp://10.0.0.6", "/dev/ttyUSB0"};
    request.first_address = 1;
    request.last_address = 3;
    request.saved_line = LineSetting{19200, Parity::odd};
    const std::vector<ScanStep> steps = scan_steps(request);
    EXPECT_EQ(steps.size(), 3u + 3u + 12u * 3u);
    std::vector<int> gateway_units;
    for (const ScanStep& step : steps) {
        if (step.port < 2) {
            EXPECT_EQ(step.line, (LineSetting{19200, Parity::odd}));
        }
        if (step.port == 1) gateway_units.push_back(step.address);
    }
    EXPECT_EQ(gateway_units, (std::vector<int>{1, 2, 3}));
}

TEST(UnitScanOrder, ScanRequestsWaitBrieflyAndNormalRequestsKeepTheUnitsLimits)
{
    const ReplyLimits normal;
    EXPECT_EQ(normal.reply_ms, ModbusMaster::reply_limit_ms);
    EXPECT_EQ(normal.gap_ms, ModbusMaster::gap_limit_ms);

    struct Case {
        int baud;
        int first_byte_ms;  // 9 characters of 11 bits, rounded up, and 50 ms
    };
    const Case cases[] = {{4800, 71}, {9600, 61}, {19200, 56}, {38400, 53}};
    for (const Case& c : cases) {
        const ReplyLimits scan = scan_reply_limits(c.baud, 50);
        EXPECT_EQ(scan.gap_ms, c.first_byte_ms) << c.baud;
        EXPECT_GT(scan.reply_ms, scan.gap_ms) << c.baud;
        EXPECT_LT(scan.reply_ms, 200) << c.baud;
    }
}

}  // namespace
}  // namespace gnx
