/*
 * Carries a request from received bytes to timed reply bytes. The framer cuts the input into
 * frames; each is either dropped for coming too soon or decoded, traced, run on the unit and
 * shaped by the active fault, and the resulting chunks wait in a queue sorted by due time. The
 * owner polls next_due and collects with take_due. Receiving and sending both update the time of
 * the last byte on the line, from which strict mode measures silence.
 */
#include "slave_session.h"

#include <algorithm>

namespace gnx::sim {
namespace {

constexpr std::int64_t bits_per_character = 11;

}  // namespace

std::int64_t wire_time_us(std::size_t characters, int baud)
{
    if (baud <= 0) return 0;
    // Kept in bits times a million so the division by baud gives microseconds; adding baud - 1
    // rounds up. Eight characters at 9600 baud are 88 bits, 9166.7 us, returned as 9167.
    const std::int64_t bits = static_cast<std::int64_t>(characters) * bits_per_character * 1000000;
    return (bits + baud - 1) / baud;
}

std::int64_t frame_silence_us(int baud)
{
    if (baud <= 0) return 0;
    if (baud > 19200) return 1750;
    // Both sides are doubled to keep 3.5 characters in whole numbers: 77000000 / 19200 at 9600
    // baud rounds up to 4011 us.
    return (7 * bits_per_character * 1000000 + 2 * std::int64_t{baud} - 1) / (2 * std::int64_t{baud});
}

std::string trace_line(const RtuRequest& request)
{
    const char* verb = request.kind == RequestKind::read ? "read" : "write";
    std::string line = std::string(verb) + " " + std::to_string(request.start) + " " + std::to_string(request.count);
    if (request.kind != RequestKind::write) return line;
    line += " =";
    for (std::uint16_t v : request.values) line += " " + std::to_string(v);
    return line;
}

SlaveSession::SlaveSession(UnitModel& unit, const SessionSettings& settings)
    : unit_(unit), settings_(settings), fault_(settings.fault), framer_(settings.address)
{
}

void SlaveSession::receive(const std::uint8_t* bytes, std::size_t n, std::int64_t now_us)
{
    if (n == 0) return;
    // Must be taken before the time is overwritten, or the silence would always be 0.
    const std::int64_t silence = now_us - line_last_byte_us_;
    line_last_byte_us_ = now_us;
    for (const RtuFrame& frame : framer_.feed(bytes, n, now_us, silence)) {
        if (settings_.strict && frame.silence_before_us < frame_silence_us(settings_.baud))
            ignore(frame);
        else
            handle(frame, now_us);
    }
}

void SlaveSession::ignore(const RtuFrame& frame)
{
    // Counted before decoding, so requests of other functions raise the number although they leave
    // no trace line.
    ++ignored_;
    const RtuRequest request = decode_request(frame);
    if (request.kind == RequestKind::other || !on_trace) return;
    std::string line = "ignored " + std::to_string(ignored_) + ": " +
                       (request.kind == RequestKind::read ? "read" : "write") + " " + std::to_string(request.start) +
                       " " + std::to_string(request.count);
    line += " (silence " + std::to_string(std::max<std::int64_t>(frame.silence_before_us, 0)) + " us, needed " +
            std::to_string(frame_silence_us(settings_.baud)) + " us)";
    on_trace(line);
}

void SlaveSession::handle(const RtuFrame& frame, std::int64_t now_us)
{
    const RtuRequest request = decode_request(frame);
    if (request.kind != RequestKind::other && on_trace) on_trace(trace_line(request));

    // A new request ends a reply that is still trickling out.
    std::erase_if(pending_, [](const Pending& p) { return p.trickle; });

    const FaultSpec fault = fault_.for_request(request);
    std::vector<std::uint8_t> reply;
    const bool executes = fault_executes(fault, request);
    if (executes) reply = execute_request(request, unit_);
    // An exception reply carries the function code with its top bit set, so a refused write does
    // not match. This has to be worked out before reply is moved from below.
    const bool written = executes && request.kind == RequestKind::write && reply.size() > 1 &&
                         reply[1] == request.function;

    const std::vector<ReplyChunk> chunks = shape_reply(fault, request, std::move(reply));
    std::size_t line_bytes = 0;
    for (const ReplyChunk& c : chunks) line_bytes += c.bytes.size();
    std::int64_t release = now_us;
    // Counts the bytes after the fault has shaped them. An 8-byte request with a 7-byte reply at
    // 9600 baud is released 17188 us after the first byte, or now if that has passed.
    if (settings_.pace)
        release = std::max(release, frame.first_byte_us + wire_time_us(frame.bytes.size() + line_bytes, settings_.baud));
    const bool trickle = fault.kind == FaultKind::trickle;
    for (const ReplyChunk& c : chunks) schedule({release + c.delay_us, c.bytes, trickle});

    if (written && on_write) on_write();
}

void SlaveSession::schedule(Pending pending)
{
    // Inserting after equal due times keeps chunks due together in the order they were scheduled.
    const auto at = std::upper_bound(pending_.begin(), pending_.end(), pending.due_us,
                                     [](std::int64_t due, const Pending& p) { return due < p.due_us; });
    pending_.insert(at, std::move(pending));
}

std::optional<std::int64_t> SlaveSession::next_due() const
{
    if (pending_.empty()) return std::nullopt;
    return pending_.front().due_us;
}

std::vector<std::uint8_t> SlaveSession::take_due(std::int64_t now_us)
{
    std::vector<std::uint8_t> out;
    while (!pending_.empty() && pending_.front().due_us <= now_us) {
        out.insert(out.end(), pending_.front().bytes.begin(), pending_.front().bytes.end());
        pending_.pop_front();
    }
    // The unit's own reply occupies the line too, so the next request's silence starts here.
    if (!out.empty()) line_last_byte_us_ = now_us;
    return out;
}

}  // namespace gnx::sim
