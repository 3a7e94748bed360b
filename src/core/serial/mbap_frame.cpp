#include "serial/mbap_frame.h"

namespace gnx {

void write_mbap_header(std::uint16_t transaction, std::uint8_t unit, std::size_t pdu_length, std::uint8_t* out)
{
    const auto length = static_cast<std::uint16_t>(pdu_length + 1);
    out[0] = static_cast<std::uint8_t>(transaction >> 8);
    out[1] = static_cast<std::uint8_t>(transaction & 0xFF);
    out[2] = 0;
    out[3] = 0;
    out[4] = static_cast<std::uint8_t>(length >> 8);
    out[5] = static_cast<std::uint8_t>(length & 0xFF);
    out[6] = unit;
}

MbapHeader read_mbap_header(const std::uint8_t* bytes)
{
    const auto word = [&](int at) { return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]); };
    return {word(0), word(2), word(4), bytes[6]};
}

bool mbap_length_valid(const MbapHeader& header) { return header.length >= 2 && header.length <= mbap_max_length; }

bool mbap_header_answers(const MbapHeader& header, std::uint16_t transaction, std::uint8_t unit)
{
    return header.transaction == transaction && header.protocol == 0 && header.unit == unit &&
           mbap_length_valid(header);
}

}  // namespace gnx
