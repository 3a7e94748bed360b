/*
 * Runs a COM port with synchronous calls on one exclusively opened handle. refill() moves bytes
 * from the driver into queue_, where get_byte() and wait_readable() look first; read() and
 * rx_count() go to the driver directly. Whether a ReadFile waits depends on time-outs stored with
 * the handle, so use_read_wait() comes before each one and skips the driver call when the wanted
 * wait is already in force.
 */
#include "serial/win32_serial_port.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "serial/output_room.h"
#include "serial/win32_line_settings.h"

namespace gnx {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

HANDLE native(PortHandle h) { return static_cast<HANDLE>(h); }

}  // namespace

Win32SerialPort::~Win32SerialPort() { close_handle(); }

bool Win32SerialPort::open(const PortSettings& settings)
{
    settings_ = settings;
    lost_ = false;
    return open_device();
}

bool Win32SerialPort::open_device()
{
    // The old handle has to go first: it was opened with share mode 0, so opening the same port
    // again would find it busy.
    close_handle();
    const auto opened = open_exclusive(settings_.name);
    last_error_ = opened.error;
    if (opened.handle == nullptr) return false;
    handle_ = opened.handle;
    if (!configure()) {
        close_handle();
        last_error_ = OpenError::configure_failed;
        return false;
    }
    return true;
}

bool Win32SerialPort::configure()
{
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(native(handle_), &dcb)) return false;
    if (!apply_line_settings(dcb, settings_)) return false;
    if (!SetupComm(native(handle_), queue_size, queue_size)) return false;
    if (!SetCommState(native(handle_), &dcb)) return false;
    // -1 equals no wait that is asked for, so the next call surely reaches the driver and the new
    // handle does not keep time-outs from elsewhere.
    read_wait_ms_ = -1;
    return use_read_wait(0);
}

bool Win32SerialPort::use_read_wait(int wait_ms)
{
    if (wait_ms == read_wait_ms_) return true;
    COMMTIMEOUTS t = wait_ms > 0 ? first_byte_timeouts(wait_ms) : immediate_read_timeouts();
    if (!SetCommTimeouts(native(handle_), &t)) {
        // What is in force after a failure is not known, so the next call must set it again, even
        // for the same wait.
        read_wait_ms_ = -1;
        return false;
    }
    read_wait_ms_ = wait_ms;
    return true;
}

bool Win32SerialPort::reopen()
{
    // Uses the settings of the last open(). lost_ stays set while the device cannot be opened,
    // until a later reopen() succeeds or open(), release() or close() clears it.
    lost_ = !open_device();
    return !lost_;
}

void Win32SerialPort::check_device()
{
    // A port that is already closed stays closed here; only reopen() or open() brings it back.
    if (handle_ == nullptr) return;
    DWORD errors = 0;
    COMSTAT status{};
    // A port whose adapter was pulled refuses every request on its handle.
    if (!ClearCommError(native(handle_), &errors, &status)) reopen();
}

void Win32SerialPort::release()
{
    lost_ = false;
    close_handle();
}

void Win32SerialPort::close()
{
    lost_ = false;
    close_handle();
}

void Win32SerialPort::close_handle()
{
    close_exclusive(handle_);
    handle_ = nullptr;
    read_wait_ms_ = -1;
}

bool Win32SerialPort::purge()
{
    // A closed port has nothing to drop, which counts as success. On an open one just the driver's
    // buffers are emptied; queue_ keeps its bytes.
    if (handle_ == nullptr) return true;
    return PurgeComm(native(handle_), PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR) != 0;
}

bool Win32SerialPort::write(const std::uint8_t* bytes, std::size_t n)
{
    if (handle_ == nullptr || !wait_for_room([this] { return tx_room(); }, n)) return false;
    std::size_t done = 0;
    // WriteFile can succeed with part of the bytes when its time-out runs out. If 5 of 8 were
    // taken, the next round sends 3 from bytes + 5 with a time-out of its own; a round that takes
    // nothing ends the write.
    while (done < n) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(n - done);
        if (!WriteFile(native(handle_), bytes + done, chunk, &written, nullptr)) return false;
        if (written == 0) return false;  // the write time-out ran out
        done += written;
    }
    return true;
}

long Win32SerialPort::read_driver(std::uint8_t* buffer, std::size_t max)
{
    const int count = rx_count();
    // Must come before the cast below, which would turn -1 into a huge count.
    if (count < 0) return -1;
    // Asking for no more than is waiting keeps the read short: with 12 bytes there and max 5 it
    // takes 5, and the other 7 stay in the driver.
    const std::size_t want = std::min(max, static_cast<std::size_t>(count));
    if (want == 0) return 0;
    if (!use_read_wait(0)) return -1;
    DWORD got = 0;
    if (!ReadFile(native(handle_), buffer, static_cast<DWORD>(want), &got, nullptr)) return -1;
    return static_cast<long>(got);
}

int Win32SerialPort::read(std::uint8_t* buffer, std::size_t max)
{
    if (handle_ == nullptr) return 0;
    const long r = read_driver(buffer, max);
    // A failure looks like "nothing there" to the caller; check_device() is what finds a device
    // that has gone.
    return r > 0 ? static_cast<int>(r) : 0;
}

long Win32SerialPort::refill()
{
    return queue_.refill([this](std::uint8_t* buffer, std::size_t room) {
        // A closed port gives 0, as if nothing had arrived, not the -1 of a failed read.
        return handle_ == nullptr ? 0L : read_driver(buffer, room);
    });
}

int Win32SerialPort::get_byte()
{
    // The driver is asked only when the queue has run dry, so bytes fetched together are handed
    // out without a system call for each.
    if (queue_.empty()) refill();
    return queue_.take();
}

int Win32SerialPort::rx_count()
{
    if (handle_ == nullptr) return -1;
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(native(handle_), &errors, &status)) return -1;
    // Capped to what an int holds, so a count never turns negative and -1 keeps meaning failure.
    return static_cast<int>(std::min<DWORD>(status.cbInQue, 0x7FFFFFFF));
}

int Win32SerialPort::tx_room()
{
    if (handle_ == nullptr) return -1;
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(native(handle_), &errors, &status)) return -1;
    // A driver may hold more than our 1024 bytes: that is no room, not an error.
    return static_cast<int>(queue_size - std::min<DWORD>(status.cbOutQue, queue_size));
}

bool Win32SerialPort::wait_readable(int timeout_ms)
{
    if (!queue_.empty()) return true;
    // Fixed before the driver is called, so that after a failed read sleep_out() waits just the
    // rest of the timeout, not all of it again.
    const auto deadline = steady_clock::now() + milliseconds(std::max(0, timeout_ms));
    const auto sleep_out = [&] {
        std::this_thread::sleep_until(deadline);
        return false;
    };
    if (handle_ == nullptr) return sleep_out();
    // A plain poll. Setting a wait would not do, as first_byte_timeouts() raises 0 to 1 ms.
    if (timeout_ms <= 0) return refill() > 0;

    // The first byte with a wait, then whatever came with it without one.
    bool failed = false;
    const long got = queue_.refill([&](std::uint8_t* buffer, std::size_t room) -> long {
        DWORD first = 0;
        // One byte only: under this time-out a larger ReadFile would hold on until every byte had
        // come or the time was up, even with a short reply already there.
        if (!use_read_wait(timeout_ms) || !ReadFile(native(handle_), buffer, 1, &first, nullptr)) {
            failed = true;
            return -1;
        }
        if (first == 0) return 0;
        // Switches the handle back to reads that do not wait. If 8 bytes are in, this takes the
        // other 7 and the result is 8; if it fails, the first byte still counts and the result is
        // 1.
        const long more = read_driver(buffer + 1, room - 1);
        return 1 + (more > 0 ? more : 0);
    });
    // Only a failure needs the sleep. After an ordinary time-out the driver has already waited the
    // whole time.
    if (failed) return sleep_out();
    return got > 0;
}

}  // namespace gnx
