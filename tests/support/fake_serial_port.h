#pragma once
// A serial port and a clock for tests of the link without a device or real
// time. Bytes "arrive" at scripted times; wait_readable() steps the fake clock
// to the next arrival or by the whole timeout, so time limits are exercised
// exactly and instantly.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "serial/clock.h"
#include "serial/serial_port.h"

namespace gnx::test {

// Milliseconds in `now`, and the microseconds into the current millisecond
// that a sleep left; a sleep steps the clock to its end at once.
class FakeClock : public Clock {
public:
    std::int64_t now_ms() const override { return now; }
    std::int64_t now_us() const override { return now * 1000 + sub_us; }
    void sleep_until_us(std::int64_t until_us) const override
    {
        if (until_us <= now_us()) return;
        ++sleeps;
        now = until_us / 1000;
        sub_us = until_us % 1000;
    }
    void advance(std::int64_t ms) { now += ms; }
    mutable std::int64_t now = 100000;
    mutable std::int64_t sub_us = 0;
    mutable int sleeps = 0;
};

using Bytes = std::vector<std::uint8_t>;

struct Arrival {
    std::int64_t after_ms;  // after the write that triggered it (or after the previous arrival, see below)
    Bytes bytes;
};

// Builds arrivals for one reply: all bytes at once after delay_ms.
inline std::vector<Arrival> at_once(Bytes bytes, std::int64_t delay_ms = 5) { return {{delay_ms, std::move(bytes)}}; }
// One byte every gap_ms, the first after gap_ms.
std::vector<Arrival> trickle(const Bytes& bytes, std::int64_t gap_ms);

class FakeSerialPort : public SerialPort {
public:
    explicit FakeSerialPort(FakeClock& clock) : clock_(clock) {}

    // Answers each written frame; arrival times are relative to the previous
    // arrival of the same reply (the first one to the write).
    std::function<std::vector<Arrival>(const Bytes& request)> responder;

    bool open(const PortSettings& settings) override;
    OpenError last_open_error() const override { return open_ ? OpenError::none : OpenError::other; }
    bool reopen() override { return open(settings_); }
    void release() override { open_ = false; }
    void close() override { open_ = false; }
    bool is_open() const override { return open_; }
    int timing_baud_rate() const override { return open_ && !mbap ? settings_.baud_rate : 0; }
    // Set by a test of the link through a Modbus TCP gateway.
    bool mbap = false;
    bool mbap_framing() const override { return mbap; }
    bool purge() override;
    bool write(const std::uint8_t* bytes, std::size_t n) override;
    int read(std::uint8_t* buffer, std::size_t max) override;
    int get_byte() override;
    int rx_count() override;
    int tx_room() override { return open_ ? static_cast<int>(queue_size) : -1; }
    bool wait_readable(int timeout_ms) override;

    // Puts bytes straight into the driver queue (as if they had arrived).
    void inject(const Bytes& bytes);

    std::vector<Bytes> writes;
    // The clock's microseconds at each write.
    std::vector<std::int64_t> write_times_us;
    PortSettings settings_;
    int purges = 0;
    int waits = 0;
    bool refuse_writes = false;

private:
    struct Pending {
        std::int64_t at;
        Bytes bytes;
    };
    void deliver_due();

    FakeClock& clock_;
    bool open_ = false;
    std::deque<Pending> pending_;
    std::deque<std::uint8_t> driver_;
    std::deque<std::uint8_t> rx_queue_;
};

}  // namespace gnx::test
