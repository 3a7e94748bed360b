#include "serial/posix_serial_port.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "serial/posix_line_settings.h"
#include "support/pty_pair.h"

namespace gnx {
namespace {

using test::PtyPair;
using Bytes = std::vector<std::uint8_t>;

// Takes up to count bytes the way the Modbus master does: wait, then take.
Bytes take(SerialPort& port, std::size_t count, int timeout_ms = 2000)
{
    Bytes out;
    while (out.size() < count) {
        if (!port.wait_readable(timeout_ms)) break;
        for (int b = port.get_byte(); b >= 0 && out.size() < count; b = port.get_byte())
            out.push_back(static_cast<std::uint8_t>(b));
    }
    return out;
}

// Waits until the driver of port holds count bytes (bounded, no timing check).
bool driver_holds(SerialPort& port, int count)
{
    for (int i = 0; i < 2000; ++i) {
        if (port.rx_count() >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The line settings the device has now, read through a descriptor of our own.
termios device_settings(const std::string& path)
{
    termios t{};
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    if (fd >= 0) {
        EXPECT_EQ(tcgetattr(fd, &t), 0);
        ::close(fd);
    }
    return t;
}

// Closes the master side of the pair, as when an adapter is pulled out or
// the simulated unit ends. The pair's own descriptor then names /dev/null.
void vanish(PtyPair& pty)
{
    const int null_fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    ASSERT_GE(null_fd, 0);
    ASSERT_GE(::dup2(null_fd, pty.master_fd()), 0);
    ::close(null_fd);
}

class PosixSerialPortTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pty.ok()); }

    PortSettings settings(std::optional<Parity> parity = std::nullopt, int baud = 9600) const
    {
        return {pty.slave_path(), baud, parity};
    }
    void open_port() { ASSERT_TRUE(port.open(settings())) << static_cast<int>(port.last_open_error()); }

    PtyPair pty;
    PosixSerialPort port;
};

TEST_F(PosixSerialPortTest, FailedOpenReportsWhyAndLeavesThePortClosed)
{
    const auto dir = std::filesystem::temp_directory_path() / ("gnx-serial-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto plain_file = (dir / "not-a-port").string();
    std::ofstream(plain_file) << "x";

    struct Case {
        std::string name;
        int baud;
        OpenError error;
    };
    const Case cases[] = {
        {"", 9600, OpenError::empty_name},
        {"/dev/ttyUSB-does-not-exist-4711", 9600, OpenError::not_found},
        {plain_file, 9600, OpenError::not_a_port},
        {dir.string(), 9600, OpenError::not_a_port},
        // A port that cannot take the line settings is not left open.
        {pty.slave_path(), 115200, OpenError::configure_failed},
        {pty.slave_path(), 0, OpenError::configure_failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " at " + std::to_string(c.baud));
        open_port();  // every open closes the port it had first
        EXPECT_FALSE(port.open({c.name, c.baud, Parity::even}));
        EXPECT_EQ(port.last_open_error(), c.error);
        EXPECT_FALSE(port.is_open());
        const std::uint8_t byte = 0x01;
        EXPECT_FALSE(port.write(&byte, 1));
        EXPECT_EQ(port.rx_count(), -1);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(PosixSerialPortTest, OpenSetsTheLineUpRawWithTheChosenParityAndBaud)
{
    struct Case {
        std::optional<Parity> parity;
        int baud;
        bool parodd;
    };
    // A pseudo-terminal takes no parity enable bit, so even and none look
    // alike here; the enable bit is checked on the settings themselves in
    // the line-settings test.
    const Case cases[] = {
        {std::nullopt, 9600, false},
        {Parity::even, 4800, false},
        {Parity::odd, 19200, true},
        {Parity::none, 38400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baud);
        ASSERT_TRUE(port.open(settings(c.parity, c.baud)));
        EXPECT_EQ(port.last_open_error(), OpenError::none);
        const termios t = device_settings(pty.slave_path());
        EXPECT_EQ((t.c_cflag & PARODD) != 0, c.parodd);
        EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
        EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | IXON | IXOFF | INPCK | PARMRK | ISTRIP), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(t.c_cc[VMIN], 0);
        EXPECT_EQ(t.c_cc[VTIME], 0);
        EXPECT_EQ(cfgetospeed(&t), *baud_constant(c.baud));
    }
}

TEST_F(PosixSerialPortTest, PortHeldElsewhereIsBusyUntilLetGo)
{
    // Another port of this program, a program that only puts the terminal in
    // exclusive mode (which root, running the tests, would walk through), and
    // one that only takes the lock.
    enum class Hold { port, exclusive_mode, lock };
    for (const auto how : {Hold::port, Hold::exclusive_mode, Hold::lock}) {
        SCOPED_TRACE(static_cast<int>(how));
        PosixSerialPort holder;
        int fd = -1;
        if (how == Hold::port) {
            ASSERT_TRUE(holder.open(settings()));
        } else {
            fd = ::open(pty.slave_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(how == Hold::lock ? flock(fd, LOCK_EX | LOCK_NB) : ioctl(fd, TIOCEXCL), 0);
        }

        EXPECT_FALSE(port.open(settings()));
        EXPECT_EQ(port.last_open_error(), OpenError::busy);
        EXPECT_FALSE(port.is_open());

        if (how == Hold::port) {
            EXPECT_TRUE(holder.is_open()) << "the holder keeps its port";
            holder.release();
        } else {
            if (how == Hold::exclusive_mode) ioctl(fd, TIOCNXCL);
            ::close(fd);
        }
        EXPECT_TRUE(port.open(settings())) << static_cast<int>(port.last_open_error());
        port.release();
    }
}

TEST_F(PosixSerialPortTest, EveryByteValuePassesUnchangedBothWays)
{
    open_port();
    Bytes all(256);
    for (int v = 0; v < 256; ++v) all[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v);
    // The values a terminal likes to translate, once more after each other.
    const Bytes touchy = {0x00, 0x0A, 0x0D, 0x11, 0x13, 0x1A, 0x7F, 0xFF, 0x0D, 0x0A, 0xFF, 0xFF, 0x00};
    Bytes sent = all;
    for (auto b : touchy) sent.push_back(b);

    ASSERT_TRUE(pty.send(sent));
    EXPECT_EQ(take(port, sent.size()), sent);

    ASSERT_TRUE(port.write(sent.data(), sent.size()));
    EXPECT_EQ(pty.receive(sent.size(), 2000), sent);
}

TEST_F(PosixSerialPortTest, WriteWithoutRoomForAllBytesWritesNothing)
{
    open_port();
    const Bytes too_long(SerialPort::queue_size + 1, 0x55);
    EXPECT_FALSE(port.write(too_long.data(), too_long.size()));
    EXPECT_TRUE(pty.receive(1, 50).empty());
}

TEST_F(PosixSerialPortTest, PurgeClearsTheDriverButKeepsTheReceiveQueue)
{
    open_port();
    ASSERT_TRUE(pty.send({0x11, 0x22, 0x33, 0x44}));
    ASSERT_TRUE(driver_holds(port, 4));
    // Taking the first byte moves the whole reply into the receive queue.
    EXPECT_EQ(port.get_byte(), 0x11);
    EXPECT_EQ(port.rx_count(), 0);

    ASSERT_TRUE(pty.send({0x99, 0x98}));
    ASSERT_TRUE(driver_holds(port, 2));
    EXPECT_TRUE(port.purge());
    EXPECT_EQ(port.rx_count(), 0);

    EXPECT_EQ(port.get_byte(), 0x22);
    EXPECT_EQ(port.get_byte(), 0x33);
    EXPECT_EQ(port.get_byte(), 0x44);
    EXPECT_EQ(port.get_byte(), -1) << "the purged bytes are gone";
}

TEST_F(PosixSerialPortTest, NothingReceivedMeansMinusOneAndAWaitThatEndsFalse)
{
    open_port();
    EXPECT_EQ(port.get_byte(), -1);
    EXPECT_EQ(port.rx_count(), 0);
    std::uint8_t buffer[8];
    EXPECT_EQ(port.read(buffer, sizeof buffer), 0);
    EXPECT_FALSE(port.wait_readable(30));
    EXPECT_EQ(port.get_byte(), -1);
}

TEST_F(PosixSerialPortTest, WaitReadableWakesWhenAByteArrives)
{
    open_port();
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pty.send({0xA5});
    });
    const bool ready = port.wait_readable(10000);
    sender.join();
    EXPECT_TRUE(ready);
    EXPECT_EQ(port.get_byte(), 0xA5);
    EXPECT_EQ(port.get_byte(), -1);
}

TEST_F(PosixSerialPortTest, ReleasedPortActsClosedUntilReopened)
{
    const auto wanted = settings(Parity::odd, 19200);
    ASSERT_TRUE(port.open(wanted));
    port.release();

    EXPECT_FALSE(port.is_open());
    const std::uint8_t byte = 0x42;
    EXPECT_FALSE(port.write(&byte, 1));
    EXPECT_EQ(port.get_byte(), -1);
    EXPECT_EQ(port.rx_count(), -1);
    EXPECT_EQ(port.tx_room(), -1);
    EXPECT_TRUE(port.purge());
    EXPECT_FALSE(port.wait_readable(0));

    ASSERT_TRUE(port.reopen());
    EXPECT_TRUE(port.is_open());
    const termios t = device_settings(pty.slave_path());
    EXPECT_NE(t.c_cflag & PARODD, 0u) << "reopen uses the settings of the last open";
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B19200));
    ASSERT_TRUE(port.write(&byte, 1));
    EXPECT_EQ(pty.receive(1, 2000), Bytes{0x42});
}

TEST_F(PosixSerialPortTest, VanishedDeviceMakesWaitsLastTheirTimeoutInsteadOfSpinning)
{
    open_port();
    vanish(pty);

    EXPECT_FALSE(port.wait_readable(20));
    EXPECT_EQ(port.get_byte(), -1);

    // The reply collection loop: wait, take, until its own deadline.
    int calls = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until) {
        ++calls;
        if (port.wait_readable(50)) port.get_byte();
    }
    EXPECT_LE(calls, 12);

    const std::uint8_t byte = 0x01;
    EXPECT_FALSE(port.write(&byte, 1));
    // The next transaction finds the purge failing and tries to reopen,
    // which fails: the port ends up closed.
    EXPECT_FALSE(port.purge());
    port.purge_or_reopen();
    EXPECT_FALSE(port.is_open());
    EXPECT_TRUE(port.lost()) << "the next transaction tries the name again";
}

// A port opened by a name that stays (a by-id link, the simulated unit's
// link) whose device goes and comes back there: lost while it is away, with
// the reason an open gives, and opened again by the first transaction once
// it is back. A port closed on purpose is never opened behind the user's back.
TEST(PosixSerialPortReturn, DeviceBackUnderItsNameIsOpenedAgainByTheNextTransaction)
{
    namespace fs = std::filesystem;
    const fs::path link = fs::temp_directory_path() / ("gnx-port-return-" + std::to_string(::getpid()));
    fs::remove(link);
    auto first = std::make_unique<PtyPair>();
    ASSERT_TRUE(first->ok());
    fs::create_symlink(first->slave_path(), link);
    PosixSerialPort port;
    ASSERT_TRUE(port.open({link.string(), 9600, Parity::even}));
    EXPECT_FALSE(port.lost());

    vanish(*first);
    first.reset();
    // The link stays, dangling, at a name nothing takes: the freed
    // pseudo-terminal number may be given to another test's pair at once.
    fs::remove(link);
    fs::create_symlink(link.string() + ".gone", link);
    port.check_device();  // after a failed transaction: the hang-up is found at once
    EXPECT_TRUE(port.lost());
    EXPECT_FALSE(port.is_open());
    EXPECT_EQ(port.last_open_error(), OpenError::not_found);
    port.purge_or_reopen();  // still away: every transaction tries again
    EXPECT_TRUE(port.lost());
    EXPECT_FALSE(port.is_open());

    PtyPair second;
    ASSERT_TRUE(second.ok());
    fs::remove(link);
    fs::create_symlink(second.slave_path(), link);
    port.check_device();  // a closed port has nothing to look at
    EXPECT_TRUE(port.lost());
    port.purge_or_reopen();
    EXPECT_FALSE(port.lost());
    ASSERT_TRUE(port.is_open());
    EXPECT_EQ(port.last_open_error(), OpenError::none);
    const std::uint8_t byte = 0x42;
    ASSERT_TRUE(port.write(&byte, 1));
    EXPECT_EQ(second.receive(1, 2000), Bytes{0x42});

    port.release();
    port.purge_or_reopen();
    EXPECT_FALSE(port.is_open()) << "a released port stays closed";
    EXPECT_FALSE(port.lost());
    fs::remove(link);
}

}  // namespace
}  // namespace gnx
