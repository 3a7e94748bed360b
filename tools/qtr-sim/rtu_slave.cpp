/*
 * Turns a framed request into a call on the unit and the result into reply bytes. decode_request
 * splits the frame into fields, and execute_request uses the kind set there to read, write or
 * refuse. Every reply built here ends with append_crc, which has to come last because it covers
 * all bytes already in the vector.
 */
#include "rtu_slave.h"

#include "serial/crc16.h"
#include "unit_codes.h"

namespace gnx::sim {
namespace {

constexpr std::uint8_t function_read = 3;
constexpr std::uint8_t function_write = 16;
constexpr std::uint8_t exception_flag = 0x80;

int word_at(const std::vector<std::uint8_t>& bytes, std::size_t pos)
{
    return (bytes[pos] << 8) | bytes[pos + 1];
}

void push_word(std::vector<std::uint8_t>& bytes, int value)
{
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

}  // namespace

void append_crc(std::vector<std::uint8_t>& bytes)
{
    const Crc16 crc = crc16_modbus(bytes.data(), bytes.size());
    bytes.push_back(crc.first);
    bytes.push_back(crc.second);
}

std::vector<std::uint8_t> exception_reply(std::uint8_t address, std::uint8_t function, std::uint8_t code)
{
    // Setting the top bit marks the reply as an exception: function 3 comes back as 0x83, function
    // 16 as 0x90.
    std::vector<std::uint8_t> reply{address, static_cast<std::uint8_t>(function | exception_flag), code};
    append_crc(reply);
    return reply;
}

// Indexes the frame without length checks, so it relies on the framer having delivered a request
// of full length.
RtuRequest decode_request(const RtuFrame& frame)
{
    RtuRequest request;
    const auto& b = frame.bytes;
    request.address = b[0];
    request.function = b[1];
    // The kind stays other, which execute_request answers with the illegal-function exception.
    if (request.function != function_read && request.function != function_write) return request;
    request.start = word_at(b, 2);
    request.count = word_at(b, 4);
    if (request.function == function_read) {
        request.kind = RequestKind::read;
        return request;
    }
    request.kind = RequestKind::write;
    const std::size_t byte_count = b[6];
    // A count of 3 needs a byte count of 6. A mismatch is only recorded here and refused in
    // execute_request.
    request.byte_count_ok = byte_count == 2 * static_cast<std::size_t>(request.count);
    // The bound leaves out an odd last byte: a byte count of 5 yields two words.
    for (std::size_t i = 0; i + 1 < byte_count; i += 2)
        request.values.push_back(static_cast<std::uint16_t>(word_at(b, 7 + i)));
    return request;
}

std::vector<std::uint8_t> execute_request(const RtuRequest& request, UnitModel& unit)
{
    const std::uint8_t address = request.address;
    switch (request.kind) {
    case RequestKind::other:
        return exception_reply(address, request.function, exception_illegal_function);
    case RequestKind::read: {
        std::vector<std::uint16_t> values;
        const AccessResult r = unit.read(request.start, request.count, values);
        if (r != access_ok) return exception_reply(address, request.function, r);
        std::vector<std::uint8_t> reply{address, request.function, static_cast<std::uint8_t>(2 * values.size())};
        for (std::uint16_t v : values) push_word(reply, v);
        append_crc(reply);
        return reply;
    }
    case RequestKind::write: {
        // Checked before the unit is called, so a malformed write changes no register.
        if (!request.byte_count_ok) return exception_reply(address, request.function, exception_illegal_value);
        const AccessResult r = unit.write(request.start, request.values);
        if (r != access_ok) return exception_reply(address, request.function, r);
        std::vector<std::uint8_t> reply{address, request.function};
        push_word(reply, request.start);
        // A write is acknowledged with its start and count, not with the data.
        push_word(reply, request.count);
        append_crc(reply);
        return reply;
    }
    }
    return {};
}

}  // namespace gnx::sim
