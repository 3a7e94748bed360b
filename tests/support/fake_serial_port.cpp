/*
 * Moves scripted reply bytes through three stages: pending_ holds them with their due times,
 * driver_ holds those that have arrived, and rx_queue_ those that get_byte() fetched in bulk.
 * write() fills the first stage from the responder, and deliver_due() moves over what the clock
 * has made due whenever an open port's driver queue is looked at. Of these methods only
 * wait_readable() steps the clock, so a loop that just polls rx_count() stays at the same moment.
 */
#include "fake_serial_port.h"

#include <algorithm>

namespace gnx::test {

std::vector<Arrival> trickle(const Bytes& bytes, std::int64_t gap_ms)
{
    std::vector<Arrival> out;
    for (auto b : bytes) out.push_back({gap_ms, {b}});
    return out;
}

bool FakeSerialPort::open(const PortSettings& settings)
{
    settings_ = settings;
    open_ = !settings.name.empty();
    return open_;
}

// Due bytes are delivered first so that they are dropped too; arrivals due later stay pending and
// turn up after the purge, like a late reply.
bool FakeSerialPort::purge()
{
    ++purges;
    if (!open_) return true;
    deliver_due();
    driver_.clear();
    return true;
}

bool FakeSerialPort::write(const std::uint8_t* bytes, std::size_t n)
{
    if (!open_ || refuse_writes) return false;
    Bytes frame(bytes, bytes + n);
    writes.push_back(frame);
    write_times_us.push_back(clock_.now_us());
    if (responder) {
        // Delays add up along the reply: written at 100000 ms, a trickle with a gap of 5 arrives
        // at 100005, 100010 and so on.
        std::int64_t at = clock_.now_ms();
        for (auto& a : responder(frame)) {
            at += a.after_ms;
            pending_.push_back({at, std::move(a.bytes)});
        }
    }
    return true;
}

void FakeSerialPort::inject(const Bytes& bytes) { driver_.insert(driver_.end(), bytes.begin(), bytes.end()); }

void FakeSerialPort::deliver_due()
{
    while (!pending_.empty() && pending_.front().at <= clock_.now_ms()) {
        driver_.insert(driver_.end(), pending_.front().bytes.begin(), pending_.front().bytes.end());
        pending_.pop_front();
    }
}

int FakeSerialPort::rx_count()
{
    if (!open_) return -1;
    deliver_due();
    return static_cast<int>(driver_.size());
}

int FakeSerialPort::read(std::uint8_t* buffer, std::size_t max)
{
    const int count = rx_count();
    if (count <= 0) return 0;
    const auto n = std::min<std::size_t>(max, static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < n; ++k) {
        buffer[k] = driver_.front();
        driver_.pop_front();
    }
    return static_cast<int>(n);
}

// Fetched bytes leave driver_ and no longer show in rx_count(), which is why wait_readable() looks
// at rx_queue_ first. Returns -1 when nothing has arrived or the port is closed with an empty
// queue.
int FakeSerialPort::get_byte()
{
    if (rx_queue_.empty()) {
        std::uint8_t scratch[queue_size];
        const int n = read(scratch, queue_size);
        rx_queue_.insert(rx_queue_.end(), scratch, scratch + n);
    }
    if (rx_queue_.empty()) return -1;
    const int b = rx_queue_.front();
    rx_queue_.pop_front();
    return b;
}

bool FakeSerialPort::wait_readable(int timeout_ms)
{
    ++waits;
    if (!rx_queue_.empty() || rx_count() > 0) return true;
    if (!open_) {
        clock_.advance(timeout_ms);
        return false;
    }
    if (!pending_.empty() && pending_.front().at <= clock_.now_ms() + timeout_ms) {
        clock_.now = std::max(clock_.now, pending_.front().at);
        deliver_due();
        return true;
    }
    clock_.advance(timeout_ms);
    return false;
}

}  // namespace gnx::test
