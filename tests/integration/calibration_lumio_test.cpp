// The multi-point quality calibration against the simulated unit: the
// stop/pause/start sequence and its failures, the poll by firmware, the
// sensor error, what "Speichern" stores, and the final stop.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "calibration/lumio_run.h"
#include "unit/configuration_transfer.h"
#include "support/unit_session.h"

namespace gnx::test {
namespace {

// Start options for the tests that need a unit with the longer poll; the firmware test passes its
// own list with 632.
const std::vector<std::string> density_unit = {"--sensor-type", "5", "--firmware", "635"};
// A failed start shows this message first and link_failed after it; the tests compare the whole
// list, so the order counts.
const std::string link_timeout = "Verbindung zum Gerät kann nicht aufgebaut werden (Time-Out). Funktion abgebrochen.";
const std::string link_failed = "Verbindung zum Gerät kann nicht aufgebaut werden. Funktion abgebrochen.";

TEST(LumioRun, StartStopsPausesAndStarts)
{
    UnitSession u(density_unit);
    ASSERT_TRUE(u.ok());
    DeviceContext ctx = u.ctx();
    std::vector<int> pauses;
    // The pause is passed in as a function, which lets the test look at the traffic at that very
    // moment: the stop has gone out and the start has not.
    ASSERT_TRUE(start_lumio_run(ctx, [&](int ms) {
        pauses.push_back(ms);
        EXPECT_EQ(describe(u.requests()), std::vector<std::string>{"write 1072 1 = 0"}) << "the pause after the stop";
    }));
    EXPECT_EQ(pauses, std::vector<int>{100});
    // The callback has already emptied the log, so only the start is left here. A second stop or a
    // repeated start would show up as an extra entry.
    EXPECT_EQ(describe(u.requests()), std::vector<std::string>{"write 1072 1 = 1"});
    EXPECT_TRUE(u.user.shown.empty());
    EXPECT_EQ(u.user.busy_depth, 0);
}

TEST(LumioRun, FailedStartsSendWhatTheUnitNeedsAndSayWhy)
{
    struct Case {
        const char* what;
        const char* fault;
        std::vector<std::string> requests;
    };
    // A write without an answer is tried three times. If the stop fails, no start follows. If the
    // start fails, the unit may still have begun the run, so one stop follows, and that one is not
    // repeated.
    const std::vector<Case> cases = {
        {"stop fails: no start", "fault silent at 1072",
         {"write 1072 1 = 0", "write 1072 1 = 0", "write 1072 1 = 0"}},
        {"start fails: one more stop", "fault silent after 2",
         {"write 1072 1 = 0", "write 1072 1 = 1", "write 1072 1 = 1", "write 1072 1 = 1", "write 1072 1 = 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitSession u(density_unit);
        ASSERT_TRUE(u.ok());
        ASSERT_TRUE(u.control(c.fault));
        DeviceContext ctx = u.ctx();
        // The empty function takes the place of the pause, so the test does not wait.
        EXPECT_FALSE(start_lumio_run(ctx, [](int) {}));
        EXPECT_EQ(describe(u.requests()), c.requests);
        // The same two messages in both cases: the unanswered stop after a failed start adds no
        // third one.
        EXPECT_EQ(u.user.errors(), (std::vector<std::string>{link_timeout, link_failed}));
        EXPECT_EQ(u.user.busy_depth, 0);
    }
}

TEST(LumioRun, PollShowsTheRunAndSaveWaitsForSamples)
{
    UnitSession u(density_unit);
    ASSERT_TRUE(u.ok());
    DeviceContext ctx = u.ctx();
    ASSERT_TRUE(read_configuration(ctx));
    ASSERT_TRUE(start_lumio_run(ctx, [](int) {}));
    // Empties the log of the read and the start, so the next check sees the poll alone.
    u.requests();

    bool busy = false;
    // Right after the start the unit has no sample yet.
    LumioTick first = lumio_tick(ctx, busy, true, '.');
    ASSERT_EQ(first.result, LumioTick::Result::shown);
    // 121 registers from 1005 reach up to 1125, one further than the 120 read from older firmware.
    EXPECT_EQ(describe(u.requests()), std::vector<std::string>{"read 1005 121"});
    EXPECT_FALSE(first.save_enabled);

    // Gives the unit time to take the three or more samples expected below; a shorter wait could
    // leave saving disabled or the count too low.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    const LumioTick later = lumio_tick(ctx, busy, true, ',');
    ASSERT_EQ(later.result, LumioTick::Result::shown);
    EXPECT_TRUE(later.save_enabled);
    ASSERT_EQ(later.panels.size(), 16u);
    // Looked up by control name, so the order of the panels does not matter. A missing name would
    // give an empty text, on which std::stoi throws.
    std::map<std::string, std::string> panels;
    for (const PanelText& p : later.panels) panels[p.control] = p.text;
    // Index 80 is register 1080, as IdentBlock counts from 1000.
    EXPECT_EQ(panels["pnl_n_d"], std::to_string(u.session.image.IdentBlock[80]));
    // A lower bound only, because the exact count depends on timing.
    EXPECT_GE(std::stoi(panels["pnl_total_smp"]), 3);
    EXPECT_NE(panels["pnl_avg_d"].find(','), std::string::npos) << "floats with the decimal separator";
    EXPECT_FALSE(busy);
}

TEST(LumioRun, PollReadsWhatTheFirmwareHas)
{
    // For 632 the read has to end at 1124 = 1005 + 120 - 1.
    UnitSession u({"--sensor-type", "5", "--firmware", "632"});
    ASSERT_TRUE(u.ok());
    DeviceContext ctx = u.ctx();
    ASSERT_TRUE(read_configuration(ctx));
    u.requests();
    bool busy = false;
    EXPECT_EQ(lumio_tick(ctx, busy, true, '.').result, LumioTick::Result::shown);
    EXPECT_EQ(describe(u.requests()), std::vector<std::string>{"read 1005 120"}) << "1125 exists from 6.33 on";
}

TEST(LumioRun, SensorErrorAndLostLinkEndTheRun)
{
    UnitSession u(density_unit);
    ASSERT_TRUE(u.ok());
    DeviceContext ctx = u.ctx();
    ASSERT_TRUE(read_configuration(ctx));
    bool busy = true;
    EXPECT_EQ(lumio_tick(ctx, busy, true, '.').result, LumioTick::Result::skipped);
    // Released by hand, since the test set the flag itself; otherwise the next two polls would be
    // skipped as well.
    busy = false;

    // The sensor error is tested while the link still works, because a silent unit could not
    // deliver the cleared register.
    ASSERT_TRUE(u.control("set 1005 0"));
    EXPECT_EQ(lumio_tick(ctx, busy, true, '.').result, LumioTick::Result::sensor_error);
    EXPECT_EQ(u.user.errors(), std::vector<std::string>{"Sensorfehler"});

    u.user.shown.clear();
    ASSERT_TRUE(u.control("fault silent"));
    EXPECT_EQ(lumio_tick(ctx, busy, true, '.').result, LumioTick::Result::lost);
    EXPECT_EQ(u.user.errors(), std::vector<std::string>{"Verbindung zum Gerät kann nicht aufgebaut werden. On-Line "
                                                        "darstellung nicht möglich."});
    // Both ways of ending the run must leave the flag free for a later one.
    EXPECT_FALSE(busy);
}

TEST(LumioRun, FinalStopIsOneAttemptAndAFailureIsReported)
{
    UnitSession u(density_unit);
    ASSERT_TRUE(u.ok());
    DeviceContext ctx = u.ctx();
    EXPECT_TRUE(stop_lumio_run(ctx));
    EXPECT_EQ(describe(u.requests()), std::vector<std::string>{"write 1072 1 = 0"});
    EXPECT_TRUE(u.user.shown.empty());

    ASSERT_TRUE(u.control("fault crc"));
    EXPECT_FALSE(stop_lumio_run(ctx));
    // One request, where the stop at the beginning of a start is sent up to three times.
    EXPECT_EQ(u.requests().size(), 1u) << "no retries";
    ASSERT_EQ(u.user.errors().size(), 1u);
    // Only two parts of the message are fixed: the cause and the word for the calibration
    // measurement.
    EXPECT_NE(u.user.errors()[0].find("(CRC)"), std::string::npos);
    EXPECT_NE(u.user.errors()[0].find("Kalibriermessung"), std::string::npos);
}

TEST(LumioRun, SaveFillsTheTenValuesOfThePoint)
{
    DeviceImage image;
    // Distinct words in the run's registers (1051..1056, 1077..1083).
    for (int i = 51; i <= 56; ++i) image.IdentBlock[i] = 100 + i;
    // Gives 277 to 283, apart from the 151 to 156 of the first loop, so each stored word can be
    // traced to one register: 280 comes from 1080.
    for (int i = 77; i <= 83; ++i) image.IdentBlock[i] = 200 + i;
    const DeviceImage before = image;
    store_lumio_point(image, 2);  // point 3
    // Maps the CalibBlock index to the expected word. Three values take two neighbouring cells
    // each, such as 242 and 243, and seven take one, which makes thirteen cells for ten values.
    const std::map<int, int> expected = {{242, 151}, {243, 152}, {252, 153}, {253, 154}, {232, 155},
                                         {233, 156}, {215, 277}, {220, 278}, {225, 279}, {260, 280},
                                         {205, 281}, {265, 282}, {270, 283}};
    for (int i = 0; i < block_cells; ++i) {
        const auto it = expected.find(i);
        // Cells outside the map must keep their old content, so a store that runs into another
        // point's cells fails here.
        EXPECT_EQ(image.CalibBlock[i], it == expected.end() ? before.CalibBlock[i] : it->second) << "index " << i;
    }
}

}  // namespace
}  // namespace gnx::test
