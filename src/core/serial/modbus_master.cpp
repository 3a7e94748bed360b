#include "serial/modbus_master.h"

#include <algorithm>

#include "serial/crc16.h"
#include "serial/mbap_frame.h"
#include "serial/modbus_exception.h"
#include "serial/register_word.h"

namespace gnx {
namespace {

constexpr std::uint8_t fn_read_holding = 0x03;
constexpr std::uint8_t fn_write_multiple = 0x10;

std::uint8_t high_byte(int v) { return static_cast<std::uint8_t>((v >> 8) & 0xFF); }
std::uint8_t low_byte(int v) { return static_cast<std::uint8_t>(v & 0xFF); }

}  // namespace

std::int64_t characters_wire_us(std::size_t n, int baud)
{
    if (baud <= 0) return 0;
    const std::int64_t bit_us = static_cast<std::int64_t>(n) * bits_per_character * 1000000;
    return (bit_us + baud - 1) / baud;
}

std::int64_t line_silence_us(int baud)
{
    if (baud <= 0) return 0;
    if (baud > 19200) return 1750;
    // 3.5 characters: 7 half characters, rounded up.
    return (std::int64_t{7} * bits_per_character * 1000000 + 2 * baud - 1) / (2 * std::int64_t{baud});
}

bool ModbusMaster::usable() const { return port_.is_open() || port_.lost(); }

void ModbusMaster::check_port(bool purge)
{
    // Read first because the calls below may reopen the port: one that was lost before and is open
    // afterwards must be reported too. While the port stays lost, the observer is called at each
    // check.
    const bool was_lost = port_.lost();
    if (purge)
        port_.purge_or_reopen();
    else
        port_.check_device();
    if ((was_lost || port_.lost()) && port_observer_) port_observer_();
}

LinkResult ModbusMaster::finish(LinkResult result)
{
    // A device that went away during the transaction is told at once, not
    // at the next request.
    if (result != LinkResult::link_ok) check_port(false);
    return result;
}

bool ModbusMaster::begin_request(std::uint8_t function, int start, int n)
{
    if (observer_) observer_(function, start, n);
    function_ = function;
    start_ = start;
    count_ = n;
    check_port(true);
    mbap_ = port_.mbap_framing();
    if (!port_.is_open()) {
        if (traffic_) note(TrafficKind::not_sent, nullptr, 0);
        return false;
    }
    request_[0] = low_byte(slave_address_);
    request_[1] = function;
    request_[2] = high_byte(start);
    request_[3] = low_byte(start);
    request_[4] = high_byte(n);
    request_[5] = low_byte(n);
    return true;
}

bool ModbusMaster::send(int length)
{
    if (mbap_) return send_mbap(length);
    const Crc16 crc = crc16_modbus(request_.data(), static_cast<std::size_t>(length));
    request_[length] = crc.first;
    request_[length + 1] = crc.second;
    // A unit takes a new frame only after 3.5 characters of silence; a
    // request sooner is not seen at all.
    const int baud = port_.timing_baud_rate();
    clock_.sleep_until_us(line_last_byte_us_ + line_silence_us(baud));
    const std::int64_t write_start = clock_.now_us();
    const auto size = static_cast<std::size_t>(length) + 2;
    const bool sent = port_.write(request_.data(), size);
    // The output queue is empty (the purge aborted what it held), so the
    // last byte leaves the wire its wire time after the write's start.
    if (sent) ++requests_sent_;
    if (sent) line_last_byte_us_ = std::max(line_last_byte_us_, write_start + characters_wire_us(size, baud));
    if (traffic_) {
        sent_at_ = clock_.now_ms();
        note(sent ? TrafficKind::request : TrafficKind::not_sent, request_.data(), length + 2);
    }
    return sent;
}

bool ModbusMaster::send_mbap(int length)
{
    // The gateway keeps the line's silences and checks the RTU frame; here
    // the header takes the place of address and CRC, the unit identifier
    // is the slave address. Every request has a transaction of its own.
    ++transaction_;
    write_mbap_header(transaction_, request_[0], static_cast<std::size_t>(length) - 1, frame_.data());
    std::copy(request_.begin() + 1, request_.begin() + length, frame_.begin() + mbap_header_size);
    const int size = length - 1 + static_cast<int>(mbap_header_size);
    const bool sent = port_.write(frame_.data(), static_cast<std::size_t>(size));
    if (sent) ++requests_sent_;
    if (traffic_) {
        sent_at_ = clock_.now_ms();
        note(sent ? TrafficKind::request : TrafficKind::not_sent, frame_.data(), size);
    }
    return sent;
}

void ModbusMaster::note(TrafficKind kind, const std::uint8_t* bytes, int length)
{
    TrafficFrame frame;
    frame.mbap = mbap_;
    frame.time_ms = clock_.now_ms();
    frame.kind = kind;
    frame.function = function_;
    frame.start = start_;
    frame.count = count_;
    if (kind != TrafficKind::request) {
        frame.elapsed_ms = static_cast<int>(frame.time_ms - sent_at_);
        frame.expected = expected_;
    }
    if (bytes) frame.bytes = std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(length));
    traffic_->record(frame);
}

LinkResult ModbusMaster::refused(std::uint8_t function, int start, int n)
{
    if (traffic_) {
        // A refused request never reaches begin_request, so the fields that note copies are set
        // here. Setting sent_at_ to now keeps the elapsed time near zero instead of counting from
        // an earlier request.
        function_ = function;
        start_ = start;
        count_ = n;
        expected_ = 0;
        sent_at_ = clock_.now_ms();
        note(TrafficKind::not_sent, nullptr, 0);
    }
    return LinkResult::link_timeout;
}

LinkResult ModbusMaster::read_registers(int start, int n, std::int32_t* out, ReplyLimits limits)
{
    exception_code_ = 0;
    if (!usable() || start < 0) return refused(fn_read_holding, start, n);
    const int reply_length = 2 * n + 3;
    if (n < 0 || reply_length + 2 > buffer_size) return refused(fn_read_holding, start, n);
    if (!begin_request(fn_read_holding, start, n)) return LinkResult::link_timeout;
    if (!send(6)) return finish(LinkResult::link_timeout);
    const LinkResult r = collect_reply(reply_length, limits);
    if (r != LinkResult::link_ok) return finish(r);
    for (int k = 0; k < n; ++k) out[k] = reply_word(3 + 2 * k);
    contact_made();
    return LinkResult::link_ok;
}

LinkResult ModbusMaster::write_registers(int start, int n, const std::int32_t* values)
{
    exception_code_ = 0;
    if (!usable() || start < 0) return refused(fn_write_multiple, start, n);
    const int length = 2 * n + 7;
    if (n < 0 || length + 2 > buffer_size) return refused(fn_write_multiple, start, n);
    if (!begin_request(fn_write_multiple, start, n)) return LinkResult::link_timeout;
    request_[6] = low_byte(2 * n);
    for (int k = 0; k < n; ++k) {
        request_[7 + 2 * k] = high_byte(values[k]);
        request_[8 + 2 * k] = low_byte(values[k]);
    }
    if (!send(length)) return finish(LinkResult::link_timeout);
    const LinkResult r = collect_reply(6);
    if (r == LinkResult::link_ok) contact_made();
    return finish(r);
}

void ModbusMaster::contact_made()
{
    // The flag stops the recursion that would follow when the observer runs a transaction and that
    // one succeeds as well.
    if (!contact_observer_ || in_contact_observer_) return;
    in_contact_observer_ = true;
    contact_observer_();
    in_contact_observer_ = false;
}

int ModbusMaster::next_byte(std::int64_t start, std::int64_t& last, ReplyLimits limits)
{
    for (;;) {
        const std::int64_t now = clock_.now_ms();
        if (now > start + limits.reply_ms || now > last + limits.gap_ms) return -1;
        const int b = port_.get_byte();
        if (b >= 0) {
            last = clock_.now_ms();
            line_last_byte_us_ = clock_.now_us();
            return b;
        }
        // Sleep on the port until a byte comes or the first limit has just passed.
        const std::int64_t deadline = std::min(start + limits.reply_ms, last + limits.gap_ms) + 1;
        port_.wait_readable(static_cast<int>(std::max<std::int64_t>(deadline - now, 1)));
    }
}

LinkResult ModbusMaster::collect_reply(int len, ReplyLimits limits)
{
    if (mbap_) return collect_mbap_reply(len, limits);
    const std::int64_t start = clock_.now_ms();
    std::int64_t last = start;
    const std::uint8_t address = low_byte(slave_address_);
    int i = 0;
    expected_ = len + 2;
    for (;;) {
        const int b = next_byte(start, last, limits);
        if (b < 0) {
            note_exception(i);
            if (traffic_) note(TrafficKind::timeout, reply_.data(), i);
            return LinkResult::link_timeout;
        }
        if (i > 0 || b == address) reply_[i++] = static_cast<std::uint8_t>(b);
        // A start that cannot be this request's reply (a reply the unit
        // sent after an earlier attempt had timed out, say) is passed over
        // up to the next byte equal to the address.
        while (i > 0 && !reply_start_fits(i)) {
            int next = 1;
            while (next < i && reply_[next] != address) ++next;
            std::copy(reply_.begin() + next, reply_.begin() + i, reply_.begin());
            i -= next;
        }
        if (i == len + 2) break;
    }
    const Crc16 crc = crc16_modbus(reply_.data(), static_cast<std::size_t>(len));
    const bool crc_ok = reply_[len] == crc.first && reply_[len + 1] == crc.second;
    if (traffic_) note(crc_ok ? TrafficKind::reply : TrafficKind::crc_error, reply_.data(), len + 2);
    return crc_ok ? LinkResult::link_ok : LinkResult::link_crc_error;
}

LinkResult ModbusMaster::collect_mbap_reply(int len, ReplyLimits limits)
{
    const std::int64_t start = clock_.now_ms();
    std::int64_t last = start;
    const std::uint8_t unit = low_byte(slave_address_);
    const int header = static_cast<int>(mbap_header_size);
    // The reply's frame: header, then the PDU that follows the address of
    // the RTU reply of len bytes.
    expected_ = header + len - 1;
    int i = 0;
    for (;;) {
        // The bytes of a segment already taken from the socket are handed
        // out without looking at the clock; it is asked when the port has to
        // be waited on.
        int b = port_.get_byte();
        if (b < 0) b = next_byte(start, last, limits);
        if (b < 0) {
            if (traffic_) note(TrafficKind::timeout, frame_.data(), i);
            return LinkResult::link_timeout;
        }
        frame_[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(b);
        if (i < header) continue;
        const MbapHeader h = read_mbap_header(frame_.data());
        if (!mbap_length_valid(h)) {
            // No frame boundary can be found after a length no frame has:
            // what follows is dropped until the time is up.
            while (next_byte(start, last, limits) >= 0) {
            }
            if (traffic_) note(TrafficKind::timeout, frame_.data(), i);
            return LinkResult::link_timeout;
        }
        const int whole = header - 1 + h.length;
        if (i < whole) continue;
        i = 0;
        // A reply to another transaction (one that timed out before) or
        // another unit is passed over whole.
        if (!mbap_header_answers(h, transaction_, unit)) continue;
        // The RTU reply's layout (address, PDU), so that its checks and
        // words are those of the serial line.
        const int pdu = h.length - 1;
        reply_[0] = unit;
        std::copy(frame_.begin() + header, frame_.begin() + whole, reply_.begin() + 1);
        if (pdu == 2 && reply_[1] == (function_ | exception_bit)) {
            // An exception ends the attempt as on the serial line, without
            // waiting for a reply that will not come.
            exception_code_ = reply_[2];
            if (traffic_) note(TrafficKind::timeout, frame_.data(), whole);
            return LinkResult::link_timeout;
        }
        if (pdu + 1 != len || !reply_start_fits(len)) continue;
        if (traffic_) note(TrafficKind::reply, frame_.data(), whole);
        return LinkResult::link_ok;
    }
}

void ModbusMaster::note_exception(int gathered)
{
    if (gathered < 5 || reply_[1] != (function_ | exception_bit)) return;
    const Crc16 crc = crc16_modbus(reply_.data(), 3);
    if (reply_[3] == crc.first && reply_[4] == crc.second) exception_code_ = reply_[2];
}

bool ModbusMaster::reply_start_fits(int gathered) const
{
    // An exception reply is kept (the communication log shows it); as the
    // unit's replies go, it then ends as a time-out.
    if (gathered > 1 && reply_[1] == (function_ | exception_bit)) return true;
    if (gathered > 1 && reply_[1] != function_) return false;
    if (function_ == fn_read_holding) return gathered <= 2 || reply_[2] == low_byte(2 * count_);
    // A write's reply echoes the request's start and count.
    for (int k = 2; k < std::min(gathered, 6); ++k)
        if (reply_[k] != request_[k]) return false;
    return true;
}

std::int32_t ModbusMaster::reply_word(int pos) const { return sign_extend16((reply_[pos] << 8) | reply_[pos + 1]); }

std::string ModbusMaster::failure_message(LinkResult result) const
{
    if (result == LinkResult::link_timeout && exception_code_ != 0) return exception_message(exception_code_, texts_);
    return std::string(texts_(result == LinkResult::link_crc_error ? MsgId::MsgLinkCrc : MsgId::MsgLinkTimeout));
}

void ModbusMaster::let_late_replies_pass()
{
    const std::int64_t start = clock_.now_ms();
    std::int64_t last = start;
    while (next_byte(start, last, {reply_limit_ms, late_reply_quiet_ms}) >= 0) {
    }
}

bool ModbusMaster::retry(const std::function<LinkResult()>& attempt)
{
    LinkResult r = LinkResult::link_timeout;
    bool timed_out = false;
    for (int k = 0; k < attempts; ++k) {
        r = attempt();
        if (r == LinkResult::link_ok) {
            // Over MBAP a late reply is told by its transaction.
            if (timed_out && !mbap_) let_late_replies_pass();
            return true;
        }
        timed_out = timed_out || r == LinkResult::link_timeout;
    }
    user_.show_error(failure_message(r));
    return false;
}

bool ModbusMaster::read_registers_retry(int start, int n, std::int32_t* out)
{
    return retry([&] { return read_registers(start, n, out); });
}

bool ModbusMaster::write_registers_retry(int start, int n, const std::int32_t* values)
{
    return retry([&] { return write_registers(start, n, values); });
}

}  // namespace gnx
