// The master against an independent Modbus RTU slave (libmodbus) over a
// socat pseudo-terminal pair.
#include <gtest/gtest.h>

#include <filesystem>

#include "unit/session.h"
#include "serial/posix_serial_port.h"
#include "support/sim_process.h"
#include "support/recording_user_port.h"
#include "support/sim_process.h"

namespace gnx {
namespace {

// What the peer holds in register r before anything is written.
std::int32_t test_value(int r) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(r * 3 + 1)); }

// Runs each test once per parity, with a fresh pseudo-terminal pair and slave every time, so
// registers written under one parity are not seen under the next.
class LibmodbusInterop : public ::testing::TestWithParam<Parity> {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("gnx-interop-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        const std::string ours = (dir / "master").string(), theirs = (dir / "slave").string();
        // Raw mode without echo passes binary frames unaltered and sends no request back to its
        // sender. The links give the two ends fixed names.
        socat = std::make_unique<test::BackgroundProcess>(std::vector<std::string>{
            "socat", "pty,raw,echo=0,link=" + ours, "pty,raw,echo=0,link=" + theirs});
        // Both links must exist before the slave and the session open them.
        ASSERT_TRUE(test::wait_for_path(ours, 5000) && test::wait_for_path(theirs, 5000)) << "socat did not start";
        const char parity = GetParam() == Parity::even ? 'E' : GetParam() == Parity::odd ? 'O' : 'N';
        slave = std::make_unique<test::BackgroundProcess>(std::vector<std::string>{
            test::bin_path("modbus_peer_slave"), theirs, "17", "19200", std::string(1, parity)});
        // The slave is waited for, so the first request is not sent before it reports that it is
        // up.
        ASSERT_EQ(slave->read_line(5000), "ready");
        // Baud rate, address and parity must match the slave's arguments above.
        session.connection = {ours, 19200, 17, GetParam()};
        ASSERT_TRUE(session.set_com());
    }

    void TearDown() override
    {
        // Taken down in reverse order of the start: the slave before the line it uses, the folder
        // last.
        slave.reset();
        socat.reset();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::unique_ptr<test::BackgroundProcess> socat, slave;
    test::RecordingUserPort user;
    // Declared after user, which it is given, so it is also destroyed first.
    Session session{std::make_unique<PosixSerialPort>(), user};
};

TEST_P(LibmodbusInterop, ReadsAndWritesHoldingRegisters)
{
    // 125 registers are the most a single Modbus read may ask for.
    std::vector<std::int32_t> values(125);
    ASSERT_TRUE(session.master().read_registers_retry(1000, 125, values.data()));
    for (int k = 0; k < 125; ++k) ASSERT_EQ(values[k], test_value(1000 + k)) << k;

    // -1 travels as 0xFFFF and must come back sign-extended, not as 65535.
    const std::int32_t written[] = {-1, 0x1A0D, 0x0A11, 555};
    ASSERT_TRUE(session.master().write_registers_retry(3000, 4, written));
    // Reads 2999 to 3004, one register more on either side of the four written; the neighbours
    // must still hold 8998 and 9013, which shows a write that is shifted or too long.
    ASSERT_TRUE(session.master().read_registers_retry(2999, 6, values.data()));
    EXPECT_EQ(values[0], test_value(2999));
    EXPECT_EQ(values[1], -1);
    EXPECT_EQ(values[2], 0x1A0D);
    EXPECT_EQ(values[3], 0x0A11);
    EXPECT_EQ(values[4], 555);
    EXPECT_EQ(values[5], test_value(3004));
    EXPECT_TRUE(user.shown.empty());
}

TEST_P(LibmodbusInterop, AnotherAddressIsATimeoutWithOneMessage)
{
    // The slave answers to 17 only, so requests to 18 get no reply.
    session.master().set_slave_address(18);
    std::int32_t value = 0;
    EXPECT_FALSE(session.master().read_registers_retry(0, 1, &value));
    // The retries must add up to one message, not one for each attempt.
    EXPECT_EQ(user.errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Parities, LibmodbusInterop, ::testing::Values(Parity::even, Parity::odd, Parity::none));

}  // namespace
}  // namespace gnx
