#pragma once
// Modbus RTU master for one unit: function 3 (read holding registers) and
// function 16 (write multiple registers). Every transaction purges the line,
// sends the request and waits for the reply by blocking on the port (no CPU
// is spent while waiting). A reply must be complete within 1200 ms of the
// start of the collection, and no gap between bytes may exceed 1000 ms. A
// reply must begin with the address, the request's function code and a
// read's byte count or a write's echoed start and count; anything else is
// passed over (an exception reply is kept, and ends as a time-out), so a
// late reply to an earlier request is not taken for this one's. Before every
// request the master waits, blocking, until the line has been silent for
// 3.5 characters since the last byte it took or sent, as a unit needs to
// take a new frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "serial/clock.h"
#include "serial/link_result.h"
#include "serial/serial_port.h"
#include "serial/traffic_frame.h"
#include "texts/messages.h"
#include "user_port.h"

namespace gnx {

// How long the collection of one reply may take: the whole reply from the
// start of the collection, and the gap between two bytes (and before the
// first). The defaults are the unit's limits for every normal transaction.
struct ReplyLimits {
    int reply_ms = 1200;
    int gap_ms = 1000;
};

// A character on the line: start bit, 8 data bits, parity bit (or, without
// parity, the second stop bit the serial line's framing has) and stop bit.
inline constexpr int bits_per_character = 11;
// Time n characters take on the line at the baud rate, rounded up.
std::int64_t characters_wire_us(std::size_t n, int baud);
// The silence before a new frame: 3.5 characters, and a fixed 1750 us above
// 19200 baud; 0 for a port with no line (baud 0).
std::int64_t line_silence_us(int baud);

class ModbusMaster {
public:
    static constexpr int reply_limit_ms = 1200;  // whole reply, from the start of the collection
    static constexpr int gap_limit_ms = 1000;    // between two bytes (and before the first)
    static constexpr int attempts = 3;           // of the retry wrappers
    static constexpr int buffer_size = 1025;
    // After a retried request succeeds, how long the line must stay quiet
    // before the next request: replies to the attempts that timed out may
    // still be on their way.
    static constexpr int late_reply_quiet_ms = 100;
    static_assert(ReplyLimits{}.reply_ms == reply_limit_ms && ReplyLimits{}.gap_ms == gap_limit_ms);

    ModbusMaster(SerialPort& port, const Clock& clock, UserPort& user, const Catalogue& texts)
        : port_(port), clock_(clock), user_(user), texts_(texts)
    {
    }

    // SlaveAddress: its low byte starts every request and marks the start of a reply.
    void set_slave_address(int address) { slave_address_ = address; }
    int slave_address() const { return slave_address_; }

    // Told of every request before it goes out (function 3 or 16, first
    // register, count), so a window can show which block is on the wire.
    using RequestObserver = std::function<void(int function, int start, int n)>;
    void set_request_observer(RequestObserver observer) { observer_ = std::move(observer); }

    // Told after every transaction the unit answered correctly, once the
    // reply has been taken; it may run transactions of its own (they do not
    // call it again).
    using ContactObserver = std::function<void()>;
    void set_contact_observer(ContactObserver observer) { contact_observer_ = std::move(observer); }

    // Told when a transaction found the port's device gone (the port is
    // lost(), its last_open_error() says why) and when it came back.
    using PortObserver = std::function<void()>;
    void set_port_observer(PortObserver observer) { port_observer_ = std::move(observer); }

    // Told of every frame sent and taken and of every failed transaction;
    // nullptr (the default) tells nobody.
    void set_traffic(TrafficRecorder* recorder) { traffic_ = recorder; }
    TrafficRecorder* traffic() const { return traffic_; }
    // The link's clock, by which the frames are stamped.
    std::int64_t now_ms() const { return clock_.now_ms(); }

    // One attempt each; on link_ok a read stores n sign-extended values in out.
    // A read may be given shorter limits (a scan for units on the line).
    LinkResult read_registers(int start, int n, std::int32_t* out, ReplyLimits limits = {});
    LinkResult write_registers(int start, int n, const std::int32_t* values);

    // Up to three attempts; after the last failure one error message names its class.
    bool read_registers_retry(int start, int n, std::int32_t* out);
    bool write_registers_retry(int start, int n, const std::int32_t* values);

    // Gathers a reply of len bytes plus the two CRC bytes into the reply buffer.
    LinkResult collect_reply(int len, ReplyLimits limits = {});
    // Signed value of reply bytes pos (high) and pos + 1 (low).
    std::int32_t reply_word(int pos) const;

    // The exception code the unit answered the last attempt with (an
    // exception reply with a good CRC; the attempt itself ends as a
    // time-out), 0 when it gave none.
    int exception_code() const { return exception_code_; }

    // The message the wrappers show for the last attempt, failed with the
    // result: its class, or the exception the unit answered it with.
    std::string failure_message(LinkResult result) const;

    // How many requests have left through the port so far (a request the
    // port refused is not counted). A caller that compares it before and
    // after a failed transaction knows whether the unit may have taken it.
    std::uint64_t requests_sent() const { return requests_sent_; }

private:
    // An open port, or a lost one the request will try to open again.
    bool usable() const;
    // Purges the line (purge) or only looks whether the device has gone; a
    // port whose device has gone is opened again by its name.
    void check_port(bool purge);
    // The result of a transaction, after a failed one has checked the port.
    LinkResult finish(LinkResult result);
    // Purges the line (reopening a lost port) and fills address, function,
    // start and count; false when the port could not be opened.
    bool begin_request(std::uint8_t function, int start, int n);
    // Appends the CRC to the first length bytes and starts the write.
    bool send(int length);
    // Starts the write of the first length bytes as an MBAP frame: a new
    // transaction's header, and the bytes after the address.
    bool send_mbap(int length);
    // Gathers the MBAP frame answering the transaction of the RTU reply of
    // len bytes (without CRC) and puts its unit identifier and PDU into the
    // reply buffer as the RTU reply's address and PDU. Frames of other
    // transactions or units, and those whose PDU cannot be the reply, are
    // passed over whole; an exception ends the attempt as a time-out.
    LinkResult collect_mbap_reply(int len, ReplyLimits limits);
    void contact_made();
    // Hands the recorder a frame of the current transaction.
    void note(TrafficKind kind, const std::uint8_t* bytes, int length);
    // A request that was not built (port closed, start or count out of range).
    LinkResult refused(std::uint8_t function, int start, int n);
    // Whether the first `gathered` reply bytes can begin the reply to the
    // request on the wire: its function code, and a read's byte count or a
    // write's echo of start and count; or its exception reply.
    bool reply_start_fits(int gathered) const;
    // At a time-out: keeps the code of an exception reply the first
    // `gathered` reply bytes begin with.
    void note_exception(int gathered);
    // Up to three attempts; after the last failure one error message names
    // its class. A success after a time-out lets late replies pass.
    bool retry(const std::function<LinkResult()>& attempt);
    // The next byte from the port, waiting on it; -1 once the whole time from
    // start or the gap since last (both in ms of the link's clock) has
    // passed. last becomes the time of the byte.
    int next_byte(std::int64_t start, std::int64_t& last, ReplyLimits limits);
    // Takes and drops what arrives until the line has been quiet for
    // late_reply_quiet_ms (1200 ms at the most).
    void let_late_replies_pass();

    SerialPort& port_;
    const Clock& clock_;
    UserPort& user_;
    const Catalogue& texts_;
    int slave_address_ = 1;
    RequestObserver observer_;
    ContactObserver contact_observer_;
    PortObserver port_observer_;
    bool in_contact_observer_ = false;
    TrafficRecorder* traffic_ = nullptr;
    // The transaction on the wire, for the recorder.
    std::uint8_t function_ = 0;
    int start_ = 0;
    int count_ = 0;
    std::int64_t sent_at_ = 0;
    // When the last byte the master took or sent was on the line (a sent
    // request: the start of its write and its time on the wire).
    std::int64_t line_last_byte_us_ = -(std::int64_t{1} << 60);
    int exception_code_ = 0;
    // The transaction goes over a Modbus TCP gateway (MBAP frames), and the
    // identifier of its request.
    bool mbap_ = false;
    std::uint16_t transaction_ = 0;
    int expected_ = 0;
    std::uint64_t requests_sent_ = 0;
    std::array<std::uint8_t, buffer_size> request_{};
    std::array<std::uint8_t, buffer_size> reply_{};
    // An MBAP frame as it goes on the wire or comes from it.
    std::array<std::uint8_t, buffer_size + 8> frame_{};
};

}  // namespace gnx
