#pragma once
// The slave side of Modbus RTU: decodes a complete request and builds the
// unit's reply (function 3, function 16, or an exception reply).
#include <cstdint>
#include <vector>

#include "rtu_framer.h"
#include "unit_model.h"

namespace gnx::sim {

enum class RequestKind { read, write, other };

struct RtuRequest {
    std::uint8_t address = 0;
    std::uint8_t function = 0;
    RequestKind kind = RequestKind::other;
    int start = 0;
    int count = 0;
    std::vector<std::uint16_t> values;  // function 16
    bool byte_count_ok = true;          // function 16: byte count equals 2 x count
};

RtuRequest decode_request(const RtuFrame& frame);

// Runs the request on the unit and returns the reply, CRC included.
std::vector<std::uint8_t> execute_request(const RtuRequest& request, UnitModel& unit);

std::vector<std::uint8_t> exception_reply(std::uint8_t address, std::uint8_t function, std::uint8_t code);
// Appends the CRC, low-order byte first.
void append_crc(std::vector<std::uint8_t>& bytes);

}  // namespace gnx::sim
