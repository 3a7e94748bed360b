#pragma once
// Faults the simulated unit can be told to show, and how each one changes
// whether a request is carried out and what goes on the line as its reply.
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
    int limit = 0;  // answer_below
};

// "none", "silent", "crc", "garbage-prefix", "trickle", "exception",
// "wrong-address", "answer-below=N"; nothing for anything else.
std::optional<FaultSpec> parse_fault(std::string_view text);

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
