#pragma once
// One slave on the line: takes the bytes the master sends, finds the
// requests, lets the unit answer them (through the fault, for the requests
// it is aimed at) and
// schedules the reply bytes. With pacing on, a reply is released no sooner
// than the wire time of the request and the reply after the request's first
// byte; otherwise as soon as the request is complete. Times are monotonic
// microseconds.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fault.h"
#include "rtu_framer.h"
#include "unit_model.h"

namespace gnx::sim {

struct SessionSettings {
    std::uint8_t address = 1;
    int baud = 9600;
    bool pace = false;
    FaultSpec fault;
    // As a unit that follows the serial line's timing: a request whose first
    // byte comes sooner than 3.5 characters after the last byte on the line
    // (its own reply's or one received) is not seen, and is counted.
    bool strict = false;
};

// The silence a frame needs before it: 3.5 characters, 1750 us above 19200
// baud.
std::int64_t frame_silence_us(int baud);

// Time in microseconds the given number of characters take on the line
// (11 bits each), rounded up so that a paced reply is never early.
std::int64_t wire_time_us(std::size_t characters, int baud);

// "read START COUNT", or "write START COUNT = V1 V2 ..." with the words the
// request carries as unsigned decimal numbers, first register first.
std::string trace_line(const RtuRequest& request);

class SlaveSession {
public:
    SlaveSession(UnitModel& unit, const SessionSettings& settings);

    // Called with the trace line of every request of function 3 or 16 to this
    // slave, whether or not a fault keeps it from being answered; in strict
    // mode a request that came too soon is traced as
    // "ignored N: read START COUNT (silence S us, needed T us)", N counting them.
    std::function<void(const std::string&)> on_trace;
    // Called after the unit has carried out a write.
    std::function<void()> on_write;

    void receive(const std::uint8_t* bytes, std::size_t n, std::int64_t now_us);

    // The fault for the requests completed from now on ("after N" counts
    // from here); reply bytes already scheduled still go out.
    void set_fault(const FaultSpec& fault) { fault_ = ArmedFault(fault); }
    const FaultSpec& fault() const { return fault_.fault(); }

    // Requests not seen in strict mode because they came too soon.
    int ignored_requests() const { return ignored_; }

    // When the next scheduled bytes are due, if any.
    std::optional<std::int64_t> next_due() const;
    // Takes the bytes due at now_us, in order.
    std::vector<std::uint8_t> take_due(std::int64_t now_us);

private:
    struct Pending {
        std::int64_t due_us;
        std::vector<std::uint8_t> bytes;
        bool trickle;
    };
    void handle(const RtuFrame& frame, std::int64_t now_us);
    void ignore(const RtuFrame& frame);
    void schedule(Pending pending);

    UnitModel& unit_;
    SessionSettings settings_;
    ArmedFault fault_;
    RtuFramer framer_;
    std::deque<Pending> pending_;
    // When the last byte was on the line, sent or received.
    std::int64_t line_last_byte_us_ = -(std::int64_t{1} << 60);
    int ignored_ = 0;
};

}  // namespace gnx::sim
