#pragma once
// Faults the simulated unit can be told to show, which requests they are
// aimed at, and how each one changes whether a request is carried out and
// what goes on the line as its reply.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtu_slave.h"

namespace gnx::sim {

enum class FaultKind {
    none,
    silent,          // never answers
    crc,             // correct reply with a wrong CRC high byte
    garbage_prefix,  // a few bytes that are not the address, then the correct reply
    trickle,         // reply bytes 200 ms apart, not complete within 1200 ms
    exception,       // exception reply (server device failure) to everything
    wrong_address,   // correct reply under another slave address
    answer_below,    // answers only requests entirely below register `limit`
};

struct FaultSpec {
    FaultKind kind = FaultKind::none;
    int limit = 0;          // answer_below
    int after = 1;          // from the after-th request it is aimed at on (1: the first)
    std::optional<int> at{};  // aimed only at requests whose register range covers this register
    bool operator==(const FaultSpec&) const = default;
};

inline constexpr int max_fault_after = 1000000;

// The KIND alone: "none", "silent", "crc", "garbage-prefix", "trickle",
// "exception", "wrong-address", "answer-below=N"; nothing for anything else.
std::optional<FaultSpec> parse_fault(std::string_view text);

// "KIND [after N] [at REG]", the words separated by blanks; nothing, with the
// reason in error, for anything else. "none" takes neither.
std::optional<FaultSpec> parse_fault_line(std::string_view text, std::string& error);
std::optional<FaultSpec> parse_fault_words(const std::vector<std::string_view>& words, std::string& error);

// The fault as parse_fault_line reads it: "silent", "crc after 3 at 1035".
std::string fault_text(const FaultSpec& fault);

// Whether the fault is aimed at the request: every request without "at";
// with "at", a read or write whose register range covers that register.
bool fault_aimed_at(const FaultSpec& fault, const RtuRequest& request);

// A fault set on the line, with the count of requests it has been aimed at
// since, which decides where "after N" begins.
class ArmedFault {
public:
    explicit ArmedFault(const FaultSpec& fault = {}) : fault_(fault) {}
    const FaultSpec& fault() const { return fault_; }
    // The fault the request gets: the one set, or none for a request it is not
    // (yet) aimed at. Call once per request, in order.
    FaultSpec for_request(const RtuRequest& request);

private:
    FaultSpec fault_;
    int aimed_ = 0;
};

// Part of a reply put on the line delay_us microseconds after the reply is
// released.
struct ReplyChunk {
    std::int64_t delay_us = 0;
    std::vector<std::uint8_t> bytes;
};

inline constexpr std::int64_t trickle_gap_us = 200000;
inline constexpr std::size_t trickle_max_bytes = 8;

// Whether the unit carries out the request at all (a write that is not
// carried out changes nothing).
bool fault_executes(const FaultSpec& fault, const RtuRequest& request);

// What goes on the line for the unit's correct reply (empty: nothing).
std::vector<ReplyChunk> shape_reply(const FaultSpec& fault, const RtuRequest& request,
                                    std::vector<std::uint8_t> reply);

}  // namespace gnx::sim
