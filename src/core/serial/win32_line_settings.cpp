/*
 * Fills in the line settings and time-outs as plain values; handing them to the driver is left to
 * the caller. Both sets of time-outs have the same write limits, because first_byte_timeouts
 * starts from the immediate set and changes its read fields alone.
 */
#include "serial/win32_line_settings.h"

#include <algorithm>

namespace gnx {
namespace {

bool supported(int baud_rate) { return std::find(std::begin(baud_table), std::end(baud_table), baud_rate) != std::end(baud_table); }

BYTE parity_code(const std::optional<Parity>& parity)
{
    // A parity that was not given counts as even.
    switch (parity.value_or(Parity::even)) {
    case Parity::odd: return ODDPARITY;
    case Parity::none: return NOPARITY;
    case Parity::even: break;
    }
    return EVENPARITY;
}

// Time of one byte (11 bits with start, parity and stop) at 4800 bit/s,
// rounded up: 2.3 ms.
constexpr DWORD write_ms_per_byte = 3;

}  // namespace

bool apply_line_settings(DCB& dcb, const PortSettings& settings)
{
    if (!supported(settings.baud_rate)) return false;
    DCB line = dcb;
    line.BaudRate = static_cast<DWORD>(settings.baud_rate);
    line.fBinary = TRUE;
    line.fParity = TRUE;  // set with no parity too; the driver checks nothing then
    line.fTXContinueOnXoff = TRUE;
    line.fOutxCtsFlow = FALSE;
    line.fOutxDsrFlow = FALSE;
    line.fDsrSensitivity = FALSE;
    line.fOutX = FALSE;
    line.fInX = FALSE;
    line.fErrorChar = FALSE;
    line.fNull = FALSE;
    // With TRUE, a line error would stop all reads and writes until ClearCommError is called.
    line.fAbortOnError = FALSE;
    line.ByteSize = 8;
    line.Parity = parity_code(settings.parity);
    line.StopBits = ONESTOPBIT;
    dcb = line;
    return true;
}

COMMTIMEOUTS immediate_read_timeouts()
{
    COMMTIMEOUTS t{};
    // MAXDWORD here with both totals 0 is how Win32 spells a read that does not wait.
    t.ReadIntervalTimeout = MAXDWORD;
    t.ReadTotalTimeoutMultiplier = 0;
    t.ReadTotalTimeoutConstant = 0;
    // A write of 8 bytes may take 8 * 3 + 200 = 224 ms.
    t.WriteTotalTimeoutMultiplier = write_ms_per_byte;
    t.WriteTotalTimeoutConstant = write_stall_ms;
    return t;
}

COMMTIMEOUTS first_byte_timeouts(int timeout_ms)
{
    COMMTIMEOUTS t = immediate_read_timeouts();
    t.ReadIntervalTimeout = 0;
    t.ReadTotalTimeoutMultiplier = 0;
    // At least 1: with all three read values 0 there would be no time-out, and a read would block
    // until its bytes came.
    t.ReadTotalTimeoutConstant = static_cast<DWORD>(std::clamp<long long>(timeout_ms, 1, MAXDWORD - 1));
    return t;
}

}  // namespace gnx
