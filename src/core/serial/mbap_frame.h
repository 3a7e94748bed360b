#pragma once
// The MBAP header of Modbus TCP, which a gateway's frames carry in place of
// the RTU frame's address and CRC: transaction identifier, protocol
// identifier 0, the length of what follows (the unit identifier and the
// PDU) and the unit identifier, each field high byte first.
//
//   00 11  00 00  00 06  01  |  03 03 E8 00 7D
//   transaction, protocol, length, unit  |  PDU (function, data)
#include <cstddef>
#include <cstdint>

namespace gnx {

inline constexpr std::size_t mbap_header_size = 7;
// A PDU has at most 253 bytes: the length field counts at most 254.
inline constexpr int mbap_max_length = 254;

struct MbapHeader {
    std::uint16_t transaction = 0;
    std::uint16_t protocol = 0;
    std::uint16_t length = 0;  // unit identifier and PDU
    std::uint8_t unit = 0;
    bool operator==(const MbapHeader&) const = default;
};

// The header of a frame carrying a PDU of pdu_length bytes, into out[0..7).
void write_mbap_header(std::uint16_t transaction, std::uint8_t unit, std::size_t pdu_length, std::uint8_t* out);

// The header at bytes[0..7).
MbapHeader read_mbap_header(const std::uint8_t* bytes);

// The length field counts a unit identifier and a PDU of at least a
// function code, within the limit: the frame can be passed over whole.
bool mbap_length_valid(const MbapHeader& header);

// The header answers the request of this transaction and unit: protocol 0
// and a valid length.
bool mbap_header_answers(const MbapHeader& header, std::uint16_t transaction, std::uint8_t unit);

}  // namespace gnx
