#pragma once
// What the link tells a watcher of its traffic: every request it sends,
// every reply it takes, and what became of a transaction that failed. The
// link tells nobody while no recorder is set, so watching costs nothing
// when nobody watches.
#include <cstdint>
#include <span>

namespace gnx {

enum class TrafficKind : std::uint8_t {
    request,    // sent to the unit
    reply,      // a complete reply with a correct CRC
    timeout,    // no complete reply in time; bytes: what had arrived
    crc_error,  // a reply of the expected length with a wrong CRC
    not_sent,   // the port was not open or refused the request; bytes: the request, if built
};

// One frame or event. The bytes are valid only during the call that hands
// the frame over; a recorder that keeps them copies them.
struct TrafficFrame {
    std::int64_t time_ms = 0;   // the link's clock
    TrafficKind kind = TrafficKind::request;
    std::uint8_t function = 0;  // of the transaction: 3 read, 16 write
    int start = 0;              // first register of the transaction
    int count = 0;              // registers of the transaction
    int elapsed_ms = 0;         // reply and events: since the request went out
    int expected = 0;           // reply and events: bytes the link waited for
    bool mbap = false;          // the bytes are a Modbus TCP frame (MBAP header, PDU)
    std::span<const std::uint8_t> bytes;
};

class TrafficRecorder {
public:
    virtual ~TrafficRecorder() = default;
    virtual void record(const TrafficFrame& frame) = 0;
};

}  // namespace gnx
