// The simulated unit ended and started again on the same link, as an
// adapter pulled out and plugged back: the session says the port has gone
// and why, and its next transaction after the unit is back goes through
// without the port being chosen again.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "core/files/temp_folder.h"
#include "model/register_names.h"
#include "unit/session.h"
#include "serial/posix_serial_port.h"
#include "support/recording_user_port.h"
#include "support/sim_process.h"

namespace gnx::test {
namespace {

TEST(PortReturn, SessionOpensTheLinkAgainOnceTheUnitIsBack)
{
    struct Way {
        const char* what;
        int signal;
    };
    const Way ways[] = {{"killed (the link stays, dangling)", SIGKILL}, {"ended (the link goes)", SIGTERM}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        TempFolder folder;
        const std::string link = folder.file("ttyQTR");
        RecordingUserPort user;
        Session session(std::make_unique<PosixSerialPort>(), user);
        int told = 0;
        session.master().set_port_observer([&] { ++told; });

        auto sim = std::make_unique<SimProcess>(std::vector<std::string>{"--link", link});
        ASSERT_TRUE(sim->ok());
        session.connection = {link, 9600, 1, Parity::even};
        ASSERT_TRUE(session.set_com());
        std::int32_t ident[3] = {};
        ASSERT_TRUE(session.master().read_registers_retry(ident_base, 3, ident));
        EXPECT_EQ(told, 0);

        if (way.signal == SIGKILL) {
            kill_leaving_dangling_link(sim, link);
        } else {
            sim->stop_with(way.signal);
            sim.reset();
        }
        EXPECT_FALSE(session.master().read_registers_retry(ident_base, 3, ident));
        EXPECT_TRUE(session.port().lost());
        EXPECT_EQ(port_open_message(session.port().last_open_error()), MsgId::MsgPortNotFound);
        EXPECT_GT(told, 0) << "the window is told, so it can show the reason";
        EXPECT_EQ(user.errors().size(), 1u);

        sim = std::make_unique<SimProcess>(std::vector<std::string>{"--link", link});
        ASSERT_TRUE(sim->ok());
        const int before = told;
        EXPECT_TRUE(session.master().read_registers_retry(ident_base, 3, ident));
        EXPECT_EQ(ident[0], 555) << "the unit's family code";
        EXPECT_FALSE(session.port().lost());
        EXPECT_TRUE(session.port().is_open());
        EXPECT_EQ(told, before + 1) << "and told that the port is back";
        session.port().close();
    }
}

}  // namespace
}  // namespace gnx::test
