// The Win32 backend without a unit: the DCB and time-outs it sets, the port
// names it takes, the reasons of a failed open and a closed port's answers.
// Talking to a unit through a COM port is the Windows end-to-end test
// (tests/windows/), against the simulated unit.
#include <gtest/gtest.h>

#include <chrono>

#include "serial/win32_line_settings.h"
#include "serial/win32_port_probe.h"
#include "serial/win32_serial_port.h"

namespace gnx {
namespace {

// Stands in for what a driver might report before the settings are applied. Byte size, stop bits
// and several flags start at values the settings must change, so a field that was forgotten shows
// up. DTR, RTS and XonChar start at values other than zero because they must survive.
DCB driver_dcb()
{
    DCB dcb{};
    // Win32 reads this size to know the structure's layout, so it is set before the DCB is used.
    dcb.DCBlength = sizeof dcb;
    dcb.BaudRate = 115200;
    dcb.ByteSize = 7;
    dcb.StopBits = TWOSTOPBITS;
    dcb.fOutxCtsFlow = TRUE;
    dcb.fOutX = TRUE;
    dcb.fInX = TRUE;
    dcb.fNull = TRUE;
    dcb.fErrorChar = TRUE;
    dcb.fAbortOnError = TRUE;
    dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
    dcb.fRtsControl = RTS_CONTROL_TOGGLE;
    dcb.XonChar = 0x11;
    return dcb;
}

TEST(Win32LineSettings, DcbCarriesBaudAndParityWithEightBitsOneStopAndNoFlowControl)
{
    struct Case {
        std::optional<Parity> parity;
        BYTE expected;
    };
    // A port without a stated parity gets even parity, as the last row shows.
    const Case cases[] = {
        {Parity::even, EVENPARITY}, {Parity::odd, ODDPARITY}, {Parity::none, NOPARITY}, {std::nullopt, EVENPARITY}};
    for (int baud : baud_table) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(baud) + " parity " + std::to_string(c.expected));
            DCB dcb = driver_dcb();
            // Stops here on a refusal, since the checks below would then only look at the driver's
            // old values.
            ASSERT_TRUE(apply_line_settings(dcb, {"COM1", baud, c.parity}));
            EXPECT_EQ(dcb.BaudRate, static_cast<DWORD>(baud));
            EXPECT_EQ(dcb.Parity, c.expected);
            EXPECT_EQ(dcb.ByteSize, 8);
            EXPECT_EQ(dcb.StopBits, ONESTOPBIT);
            // Windows supports binary mode only, so this flag must be set. Parity checking stays
            // on for NOPARITY too.
            EXPECT_TRUE(dcb.fBinary);
            EXPECT_TRUE(dcb.fParity);
            EXPECT_FALSE(dcb.fOutxCtsFlow || dcb.fOutxDsrFlow || dcb.fDsrSensitivity || dcb.fOutX || dcb.fInX);
            // No byte is replaced or dropped, and an error does not stop the line.
            EXPECT_FALSE(dcb.fErrorChar || dcb.fNull || dcb.fAbortOnError);
            // The modem lines stay as the driver has them.
            EXPECT_EQ(dcb.fDtrControl, static_cast<DWORD>(DTR_CONTROL_HANDSHAKE));
            EXPECT_EQ(dcb.fRtsControl, static_cast<DWORD>(RTS_CONTROL_TOGGLE));
            EXPECT_EQ(dcb.XonChar, 0x11);
        }
    }
}

TEST(Win32LineSettings, BaudRateTheUnitDoesNotKnowLeavesTheDcbAsItWas)
{
    // A refused rate must change nothing. For 115200 the baud check could not tell, as the DCB
    // starts with that rate, but the byte size of 7 still would.
    for (int baud : {0, 1200, 57600, 115200}) {
        DCB dcb = driver_dcb();
        EXPECT_FALSE(apply_line_settings(dcb, {"COM1", baud, Parity::even})) << baud;
        EXPECT_EQ(dcb.BaudRate, 115200u);
        EXPECT_EQ(dcb.ByteSize, 7);
    }
}

TEST(Win32LineSettings, ReadsNeverWaitOrWaitForTheFirstByteOnly)
{
    // MAXDWORD with both totals at zero makes ReadFile return at once with the bytes already
    // received, even if there are none.
    const COMMTIMEOUTS now = immediate_read_timeouts();
    EXPECT_EQ(now.ReadIntervalTimeout, MAXDWORD);
    EXPECT_EQ(now.ReadTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(now.ReadTotalTimeoutConstant, 0u);

    struct Case {
        int wait_ms;
        DWORD constant;
    };
    // Waits below 1 ms are raised to 1. With all read time-outs at zero ReadFile would wait
    // without limit, and -5 turned into a DWORD would be a wait of weeks.
    for (const Case c : {Case{1200, 1200}, Case{1, 1}, Case{0, 1}, Case{-5, 1}}) {
        const COMMTIMEOUTS t = first_byte_timeouts(c.wait_ms);
        EXPECT_EQ(t.ReadIntervalTimeout, 0u) << c.wait_ms;
        EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 0u) << c.wait_ms;
        EXPECT_EQ(t.ReadTotalTimeoutConstant, c.constant) << c.wait_ms;
    }
    // A write of the longest request at 4800 bit/s (255 bytes, 531 ms) is
    // not cut short by its time-out.
    EXPECT_GE(now.WriteTotalTimeoutMultiplier * 255 + now.WriteTotalTimeoutConstant, 531u + write_stall_ms);
}

TEST(Win32PortNames, ComPortsAreKnownByNameInAnySpellingAndOtherNamesAreNot)
{
    struct Case {
        const char* name;
        const char* plain;
    };
    // A known name comes back in capitals without its device prefix, so "com7" gives "COM7". An
    // empty result means that the name is refused: no number, number 0, four digits or trailing
    // letters.
    const Case cases[] = {
        {"COM1", "COM1"},   {"com7", "COM7"}, {"\\\\.\\COM12", "COM12"}, {"Com255", "COM255"},
        {"COM", ""},        {"COM0", ""},     {"COM1a", ""},             {"LPT1", ""},
        {"/dev/ttyS0", ""}, {"", ""},         {"COM1234", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(com_port_name(c.name), c.plain) << c.name;

    // Windows needs the prefix to open COM10 and above. A name that already has it must not get a
    // second one.
    EXPECT_EQ(com_device_path("COM12"), L"\\\\.\\COM12");
    EXPECT_EQ(com_device_path("\\\\.\\COM3"), L"\\\\.\\COM3");
}

TEST(Win32SerialPort, Win32ErrorsOfTheOpenGiveTheUsersReason)
{
    struct Case {
        DWORD code;
        OpenError error;
    };
    // Both not-found codes give one reason, and so do the two codes for a port in use.
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, OpenError::not_found},  {ERROR_PATH_NOT_FOUND, OpenError::not_found},
        {ERROR_ACCESS_DENIED, OpenError::busy},        // another program opened it with share mode 0
        {ERROR_SHARING_VIOLATION, OpenError::busy},    {ERROR_INVALID_FUNCTION, OpenError::not_a_port},
        {ERROR_GEN_FAILURE, OpenError::other},
    };
    for (const auto& c : cases) EXPECT_EQ(open_error_from_win32(c.code), c.error) << c.code;
}

TEST(Win32SerialPort, FailedOpenSaysWhyAndTheClosedPortRefusesEverything)
{
    Win32SerialPort port;
    EXPECT_FALSE(port.open({"", 9600, std::nullopt}));
    EXPECT_EQ(port.last_open_error(), OpenError::empty_name);
    // Relies on the test machine having no COM249.
    EXPECT_FALSE(port.open({"COM249", 9600, Parity::even}));
    EXPECT_EQ(port.last_open_error(), OpenError::not_found);
    EXPECT_FALSE(port.is_open());

    const std::uint8_t request[8] = {1, 3, 3, 0xE8, 0, 1, 0, 0};
    std::uint8_t buffer[4];
    // The port was never opened, so each call must answer without a handle. Reading gives 0 bytes,
    // while the single byte and both counts give -1. Purging succeeds, as there is nothing to
    // discard.
    EXPECT_FALSE(port.write(request, sizeof request));
    EXPECT_EQ(port.read(buffer, sizeof buffer), 0);
    EXPECT_EQ(port.get_byte(), -1);
    EXPECT_EQ(port.rx_count(), -1);
    EXPECT_EQ(port.tx_room(), -1);
    EXPECT_TRUE(port.purge());
    EXPECT_FALSE(port.reopen());
    EXPECT_TRUE(port.lost());

    // A wait on a closed port lasts its time instead of spinning.
    const auto start = std::chrono::steady_clock::now();
    // One millisecond of slack allows for timer rounding.
    EXPECT_FALSE(port.wait_readable(40));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(39));
}

TEST(Win32PortProbe, PortsThatDoNotExistAreLeftOutButNamedOnesAreListedUnavailable)
{
    const ProbeRoots none_there{240, 248};
    EXPECT_TRUE(probe_ports({}, none_there).empty());
    // Four names give two entries. The empty one is skipped and the prefixed COM245 is the same
    // port as "com245", whose first spelling is kept. The order is that of the names given.
    const auto ports = probe_ports({"com245", "", "\\\\.\\COM245", "COM246"}, none_there);
    EXPECT_EQ(ports, (std::vector<PortInfo>{{"com245", "com245", false}, {"COM246", "COM246", false}}));
}

}  // namespace
}  // namespace gnx
