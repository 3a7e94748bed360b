/*
 * Turns recorded frames of the link into log lines. traffic_line puts together time, direction and
 * hex, then asks traffic_meaning for the wording, which depends on the frame's kind and comes from
 * the catalogue. Modbus TCP frames are first rebuilt as RTU frames, so one set of decoders serves
 * both framings. The decoders check the length before they read the bytes, and use the function,
 * start and count recorded with the frame for what the bytes do not tell.
 */
#include "unit/traffic_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "model/live_registers.h"
#include "model/register_map.h"
#include "model/register_names.h"
#include "serial/crc16.h"
#include "serial/mbap_frame.h"
#include "serial/traffic_ring.h"
#include "serial/modbus_exception.h"
#include "serial/register_word.h"

namespace gnx {
namespace {

constexpr std::int64_t day_ms = 24LL * 3600 * 1000;
constexpr std::uint8_t fn_read = 0x03;
constexpr std::uint8_t fn_write = 0x10;

// Registers outside the parameter and calibration blocks that a transfer
// starts at.
struct NamedRegister {
    int address;
    std::string_view name;
};
constexpr NamedRegister other_registers[] = {
    {low_base + low::speed_sensor_block, "speed_sensor_block"},
    {low_base + low::address_guard, "address_guard"},
    {ident_base + ident::family_code, "family_code"},
    {ident_base + ident::firmware_version, "firmware_version"},
    {ident_base + ident::param_command, "param_command"},
    {ident_base + ident::calib_command, "calib_command"},
    {ident_base + ident::sensor_ok, "sensor_ok"},
    {ident_base + ident::sensor_fw_type, "sensor_fw_type"},
    {ident_base + live::total_reset, "total_reset"},
    {ident_base + live::current_input, "current_input"},
    {ident_base + ident::ext_first, "ident_ext"},
};

// The template with %1, %2, %3 replaced by the arguments.
std::string fill(std::string_view text, std::initializer_list<std::string_view> args)
{
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '%' && k + 1 < text.size() && text[k + 1] >= '1' && text[k + 1] <= '9') {
            const auto n = static_cast<std::size_t>(text[k + 1] - '1');
            // %1 takes argument 0. A placeholder with no argument vanishes, a % without a digit
            // from 1 to 9 after it is copied, and inserted arguments are not searched for
            // placeholders.
            if (n < args.size()) out += *(args.begin() + n);
            ++k;
        } else {
            out += text[k];
        }
    }
    return out;
}

std::string word_hex(int word)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", word & 0xFFFF);
    return buf;
}

// High byte first, as Modbus sends it: 03 E8 gives 1000. No bounds are checked, so the caller must
// make sure that pos + 1 is inside the span.
int word_at(std::span<const std::uint8_t> b, std::size_t pos) { return (b[pos] << 8) | b[pos + 1]; }

// ": v1 v2 ..." of the signed words from pos on.
std::string values_text(std::span<const std::uint8_t> b, std::size_t pos, int count)
{
    std::string out;
    // The span may hold fewer words than count, so the loop ends at the last word whose low byte
    // is still inside. Words are listed signed: FF FE comes out as -2.
    for (int k = 0; k < count && pos + 2 * static_cast<std::size_t>(k) + 1 < b.size(); ++k) {
        out += k == 0 ? ": " : " ";
        out += std::to_string(sign_extend16(word_at(b, pos + 2 * static_cast<std::size_t>(k))));
    }
    return out;
}

std::string transfer_text(std::uint8_t function, int start, int count, const Catalogue& texts)
{
    return fill(texts(function == fn_write ? MsgId::TrafficWrite : MsgId::TrafficRead),
                {register_text(start), std::to_string(count)});
}

// An exception reply at the start of the bytes (address, function | 0x80,
// code, CRC), or an empty text.
std::string exception_text(const TrafficFrame& frame, const Catalogue& texts)
{
    const auto b = frame.bytes;
    if (b.size() < 5 || !(b[1] & exception_bit)) return {};
    // The CRC covers address, function and code and must match the next two bytes, so noise with
    // the high function bit set rarely passes for an exception. Bytes after the fifth are ignored.
    const Crc16 crc = crc16_modbus(b.data(), 3);
    if (b[3] != crc.first || b[4] != crc.second) return {};
    std::string text = fill(texts(MsgId::TrafficException), {std::to_string(b[2])});
    if (const auto name = exception_name(b[2])) text += " (" + std::string(texts(*name)) + ")";
    return transfer_text(frame.function, frame.start, frame.count, texts) + ": " + text;
}

std::string request_meaning(const TrafficFrame& frame, const Catalogue& texts)
{
    const auto b = frame.bytes;
    // Eight bytes make a whole read request: address, function, two bytes each of start, count and
    // CRC. A shorter piece is told from the transfer recorded with the frame.
    if (b.size() < 8) return transfer_text(frame.function, frame.start, frame.count, texts);
    const int start = word_at(b, 2);
    const int count = word_at(b, 4);
    std::string text = transfer_text(b[1], start, count, texts);
    // The data of a write starts at byte 7, after the byte count at 6.
    if (b[1] == fn_write) text += values_text(b, 7, count);
    return text;
}

std::string reply_meaning(const TrafficFrame& frame, const Catalogue& texts)
{
    const auto b = frame.bytes;
    if (b.size() >= 5 && b[1] == fn_read && b[1] == frame.function) {
        // A read reply holds no start address, so that comes from the frame; its byte count gives
        // the registers, 4 bytes being 2.
        const int count = b[2] / 2;
        return transfer_text(fn_read, frame.start, count, texts) + values_text(b, 3, count);
    }
    // A write reply repeats start and count, so both are read from the bytes. An exception reply
    // matches neither this test nor the one above, because its function has the high bit set.
    if (b.size() >= 8 && b[1] == fn_write && b[1] == frame.function)
        return transfer_text(fn_write, word_at(b, 2), word_at(b, 4), texts) + ": " +
               std::string(texts(MsgId::TrafficConfirmed));
    std::string text = exception_text(frame, texts);
    return text.empty() ? std::string(texts(MsgId::TrafficUnexpected)) : text;
}

}  // namespace

std::string time_of_day_text(std::int64_t ms)
{
    ms %= day_ms;
    // The remainder keeps the sign of ms, so a negative time is moved up by a day: -1 becomes
    // 86399999, shown as 23:59:59.999.
    if (ms < 0) ms += day_ms;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", static_cast<int>(ms / 3600000),
                  static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000));
    return buf;
}

std::string_view traffic_direction(const TrafficFrame& frame)
{
    if (frame.kind == TrafficKind::request) return "->";
    // A time-out without bytes gets "--"; one that caught part of a reply gets "<-".
    if (frame.kind == TrafficKind::not_sent || frame.bytes.empty()) return "--";
    return "<-";
}

std::string traffic_hex(const TrafficFrame& frame, std::size_t length)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(frame.bytes.size() * 3 + 4);
    for (std::uint8_t byte : frame.bytes) {
        if (!out.empty()) out += ' ';
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
    if (length > frame.bytes.size()) out += " ...";
    return out;
}

std::string register_text(int address)
{
    std::string text = std::to_string(address);
    const auto name_in = [&](Block block, int base) -> std::string {
        // The row found may start below the address; the distance from its index then becomes the
        // suffix.
        const RegisterRow* row = find_row(block, address - base);
        if (!row || row->name.empty()) return {};
        std::string name(row->name);
        if (address - base > row->index) name += "+" + std::to_string(address - base - row->index);
        return name;
    };
    std::string name;
    if (address >= param_base && address < calib_base) {
        name = name_in(Block::param, param_base);
    } else if (address >= calib_base && address < calib_base + 1000) {
        name = name_in(Block::calib, calib_base);
    } else {
        // Outside the two blocks only an exact match has a name, so a register just past a listed
        // one shows its number alone.
        for (const NamedRegister& r : other_registers)
            if (r.address == address) name = r.name;
    }
    return name.empty() ? text : text + " " + name;
}

namespace {

// What the frame means; a time-out counts `received` bytes of the wire.
std::string rtu_meaning(const TrafficFrame& frame, std::size_t received, const Catalogue& texts);

// A Modbus TCP frame is told as the RTU frame it stands for (the unit id as
// address, the PDU, a CRC when the frame is whole), after its transaction
// and unit id.
std::string mbap_meaning(const TrafficFrame& frame, const Catalogue& texts)
{
    const auto b = frame.bytes;
    TrafficFrame rtu = frame;
    rtu.mbap = false;
    if (b.size() < mbap_header_size) {
        // Without a whole header the bytes are dropped, so that none is read as RTU data. The real
        // size still goes along for the time-out's byte count.
        rtu.bytes = {};
        return rtu_meaning(rtu, b.size(), texts);
    }
    const MbapHeader h = read_mbap_header(b.data());
    std::array<std::uint8_t, TrafficRing::slot_bytes + 2> bytes{};
    // Three places stay free: the unit id before the PDU and the CRC after it.
    const std::size_t pdu = std::min(b.size() - mbap_header_size, bytes.size() - 3);
    bytes[0] = h.unit;
    std::copy_n(b.begin() + mbap_header_size, pdu, bytes.begin() + 1);
    std::size_t size = pdu + 1;
    // The header's length counts the unit id and the PDU, so equality means the whole frame is
    // here. Only then is a CRC added: an exception of unit, 83, 02 with length 3 grows to the five
    // bytes exception_text asks for, while a cut frame gets no CRC that would make it look
    // complete.
    if (size == h.length) {
        const Crc16 crc = crc16_modbus(bytes.data(), size);
        bytes[size++] = crc.first;
        bytes[size++] = crc.second;
    }
    // The span points into the local array, so rtu must not outlive this call.
    rtu.bytes = std::span<const std::uint8_t>(bytes.data(), size);
    return fill(texts(MsgId::TrafficMbap), {std::to_string(h.transaction), std::to_string(h.unit)}) + ": " +
           rtu_meaning(rtu, b.size(), texts);
}

}  // namespace

std::string traffic_meaning(const TrafficFrame& frame, const Catalogue& texts)
{
    // A frame that was not sent is worded from the recorded transfer alone and needs no header.
    if (frame.mbap && frame.kind != TrafficKind::not_sent) return mbap_meaning(frame, texts);
    return rtu_meaning(frame, frame.bytes.size(), texts);
}

namespace {

// received is passed separately because a TCP frame arrives here rebuilt, with another size than
// it had on the wire.
std::string rtu_meaning(const TrafficFrame& frame, std::size_t received, const Catalogue& texts)
{
    switch (frame.kind) {
    case TrafficKind::request:
        return request_meaning(frame, texts);
    case TrafficKind::reply:
        return reply_meaning(frame, texts);
    case TrafficKind::crc_error: {
        const auto b = frame.bytes;
        // size() is unsigned, so with fewer than two bytes the subtraction below would wrap
        // around.
        if (b.size() < 3) return std::string(texts(MsgId::TrafficUnexpected));
        const Crc16 crc = crc16_modbus(b.data(), b.size() - 2);
        const std::string got = word_hex((b[b.size() - 2] << 8) | b[b.size() - 1]);
        const std::string wanted = word_hex((crc.first << 8) | crc.second);
        return transfer_text(frame.function, frame.start, frame.count, texts) + ": " +
               fill(texts(MsgId::TrafficCrcError), {got, wanted});
    }
    case TrafficKind::timeout: {
        const std::string elapsed = std::to_string(frame.elapsed_ms);
        const std::string timeout =
            received == 0 ? fill(texts(MsgId::TrafficNoReply), {elapsed})
                          : fill(texts(MsgId::TrafficTimeout),
                                 {elapsed, std::to_string(received), std::to_string(frame.expected)});
        // A timed-out frame can hold a complete exception reply. Its text already names the
        // transfer, so it replaces the plain wording and the time-out follows it.
        const std::string exception = exception_text(frame, texts);
        return (exception.empty() ? transfer_text(frame.function, frame.start, frame.count, texts) : exception) +
               "; " + timeout;
    }
    case TrafficKind::not_sent:
        return transfer_text(frame.function, frame.start, frame.count, texts) + ": " +
               std::string(texts(MsgId::TrafficNotSent));
    }
    return {};
}

}  // namespace

std::string traffic_line(const TrafficFrame& frame, std::size_t length, std::int64_t day_offset_ms,
                         const Catalogue& texts)
{
    std::string line = time_of_day_text(frame.time_ms + day_offset_ms);
    line += "  ";
    line += traffic_direction(frame);
    line += "  ";
    const std::string hex = traffic_hex(frame, length);
    if (!hex.empty()) line += hex + "  ";
    line += "|  ";
    line += traffic_meaning(frame, texts);
    return line;
}

}  // namespace gnx
