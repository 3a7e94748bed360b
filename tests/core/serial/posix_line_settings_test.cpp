/*
 * Checks how the serial settings are written into a termios structure, without opening a device.
 * Each pass starts from a terminal set up the wrong way for the link, applies one parity and baud
 * rate, and looks at the flags one by one. A flag that was never touched therefore shows up as a
 * failure. Unsupported rates must be refused with the structure left as it was.
 */
#include "serial/posix_line_settings.h"

#include <gtest/gtest.h>

namespace gnx {
namespace {

// A terminal as a login shell leaves it: everything the link must not have.
termios cooked_terminal()
{
    termios t{};
    t.c_iflag = ICRNL | INLCR | IGNCR | IXON | IXOFF | IXANY | INPCK | PARMRK | ISTRIP | BRKINT;
    t.c_oflag = OPOST | ONLCR;
    t.c_lflag = ICANON | ECHO | ECHONL | ISIG | IEXTEN;
    t.c_cflag = CS7 | CSTOPB | PARENB | PARODD | HUPCL;
#ifdef CRTSCTS
    t.c_cflag |= CRTSCTS;
#endif
    // Both values differ from the 0 expected later, so leaving them alone would be noticed.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 5;
    // This rate is not one the link supports, so a speed left over from here cannot pass for the
    // requested one.
    cfsetispeed(&t, B115200);
    cfsetospeed(&t, B115200);
    return t;
}

struct ParityCase {
    std::optional<Parity> parity;
    bool parenb;
    bool parodd;
};

constexpr ParityCase parity_cases[] = {
    {std::nullopt, true, false},  // nothing selected: even
    {Parity::even, true, false},
    {Parity::odd, true, true},
    {Parity::none, false, false},
};

TEST(PosixLineSettings, RawEightBitsOneStopTheChosenParityAndEverySupportedBaud)
{
    for (const auto& pc : parity_cases) {
        for (const int baud : baud_table) {
            SCOPED_TRACE(testing::Message() << "parity case " << (pc.parity ? static_cast<int>(*pc.parity) : -1)
                                            << ", baud " << baud);
            // A fresh terminal for each pass keeps one combination's flags from helping the next.
            termios t = cooked_terminal();
            ASSERT_TRUE(apply_line_settings(t, {"/dev/ttyUSB0", baud, pc.parity}));

            EXPECT_EQ((t.c_cflag & PARENB) != 0, pc.parenb);
            EXPECT_EQ((t.c_cflag & PARODD) != 0, pc.parodd);
            EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
            EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
            EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
#ifdef CRTSCTS
            EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
#endif
            EXPECT_EQ(t.c_cflag & HUPCL, static_cast<tcflag_t>(HUPCL)) << "modem-control handling is kept";
            EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | IXON | IXOFF | IXANY | INPCK | PARMRK | ISTRIP), 0u);
            EXPECT_EQ(t.c_oflag & OPOST, 0u);
            EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), 0u);
            // With both at 0 a read returns at once with whatever has arrived, even nothing.
            EXPECT_EQ(t.c_cc[VMIN], 0);
            EXPECT_EQ(t.c_cc[VTIME], 0);
            EXPECT_EQ(cfgetispeed(&t), *baud_constant(baud));
            EXPECT_EQ(cfgetospeed(&t), *baud_constant(baud));
        }
    }
}

TEST(PosixLineSettings, UnsupportedBaudRateLeavesTheSettingsUntouched)
{
    // 115200 is refused although termios knows it and the terminal already runs at it: the link's
    // own table decides.
    for (const int baud : {0, 1200, 2400, 57600, 115200, -9600}) {
        SCOPED_TRACE(baud);
        EXPECT_FALSE(baud_constant(baud).has_value());
        termios t = cooked_terminal();
        const termios before = t;
        EXPECT_FALSE(apply_line_settings(t, {"/dev/ttyUSB0", baud, Parity::even}));
        EXPECT_EQ(t.c_cflag, before.c_cflag);
        EXPECT_EQ(t.c_iflag, before.c_iflag);
        EXPECT_EQ(cfgetospeed(&t), cfgetospeed(&before));
    }
}

}  // namespace
}  // namespace gnx
