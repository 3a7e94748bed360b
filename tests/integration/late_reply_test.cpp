// A unit that is busy for a moment answers a request after the master has
// timed it out: the retry then takes that late reply, and the retry's own
// reply arrives while the next block's request waits. The configuration
// read still succeeds with every block's own values, whenever in the read
// the unit was busy.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "unit/configuration_transfer.h"
#include "support/sim_process.h"
#include "support/unit_session.h"

namespace gnx::test {
namespace {

const std::vector<std::string> unit = {"--sensor-type", "5", "--firmware", "635"};

TEST(LateReply, ConfigurationReadTakesEachBlocksOwnValuesAfterTheUnitWasBusy)
{
    UnitSession calm(unit);
    ASSERT_TRUE(calm.ok());
    DeviceContext calm_ctx = calm.ctx();
    ASSERT_TRUE(read_configuration(calm_ctx));

    // The unit is held up from the start and let go just after the first
    // attempt's time-out, or a little later (each block then meets it late).
    for (int busy_ms : {1003, 1050, 1100}) {
        SCOPED_TRACE(busy_ms);
        UnitSession u(unit);
        ASSERT_TRUE(u.ok());
        ::kill(u.sim->pid(), SIGSTOP);
        std::thread wake([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(busy_ms));
            ::kill(u.sim->pid(), SIGCONT);
        });
        DeviceContext ctx = u.ctx();
        const bool read = read_configuration(ctx);
        wake.join();
        EXPECT_TRUE(read) << u.wire_story(0, 0);
        EXPECT_TRUE(u.user.shown.empty());
        EXPECT_EQ(u.session.image.ParamBlock, calm.session.image.ParamBlock);
        EXPECT_EQ(u.session.image.CalibBlock, calm.session.image.CalibBlock);
    }
}

}  // namespace
}  // namespace gnx::test
