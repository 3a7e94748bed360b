#include "fault.h"

#include <charconv>

#include "unit_codes.h"

namespace gnx::sim {
namespace {

constexpr std::string_view answer_below_prefix = "answer-below=";

struct NamedFault {
    std::string_view name;
    FaultKind kind;
};
constexpr NamedFault named_faults[] = {
    {"none", FaultKind::none},
    {"silent", FaultKind::silent},
    {"crc", FaultKind::crc},
    {"garbage-prefix", FaultKind::garbage_prefix},
    {"trickle", FaultKind::trickle},
    {"exception", FaultKind::exception},
    {"wrong-address", FaultKind::wrong_address},
};

bool answered_below(const FaultSpec& fault, const RtuRequest& request)
{
    if (request.kind == RequestKind::other) return true;
    return request.start + request.count <= fault.limit;
}

std::uint8_t other_address(std::uint8_t address) { return address == 255 ? 1 : static_cast<std::uint8_t>(address + 1); }

}  // namespace

std::optional<FaultSpec> parse_fault(std::string_view text)
{
    for (const NamedFault& f : named_faults)
        if (text == f.name) return FaultSpec{f.kind, 0};
    if (text.substr(0, answer_below_prefix.size()) == answer_below_prefix) {
        const std::string_view number = text.substr(answer_below_prefix.size());
        int limit = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), limit);
        if (ec == std::errc{} && end == number.data() + number.size() && !number.empty() && limit >= 0 &&
            limit <= register_count)
            return FaultSpec{FaultKind::answer_below, limit};
    }
    return std::nullopt;
}

bool fault_executes(const FaultSpec& fault, const RtuRequest& request)
{
    switch (fault.kind) {
    case FaultKind::silent:
    case FaultKind::exception:
        return false;
    case FaultKind::answer_below:
        return answered_below(fault, request);
    default:
        return true;
    }
}

std::vector<ReplyChunk> shape_reply(const FaultSpec& fault, const RtuRequest& request,
                                    std::vector<std::uint8_t> reply)
{
    switch (fault.kind) {
    case FaultKind::none:
        break;
    case FaultKind::silent:
        return {};
    case FaultKind::answer_below:
        if (!answered_below(fault, request)) return {};
        break;
    case FaultKind::crc:
        reply.back() ^= 0xFF;  // the CRC high byte is sent last
        break;
    case FaultKind::garbage_prefix: {
        std::vector<std::uint8_t> line;
        for (std::uint8_t b : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x7E}})
            line.push_back(b == request.address ? static_cast<std::uint8_t>(b ^ 0x5A) : b);
        line.insert(line.end(), reply.begin(), reply.end());
        reply = std::move(line);
        break;
    }
    case FaultKind::trickle: {
        std::vector<ReplyChunk> chunks;
        for (std::size_t i = 0; i < reply.size() && i < trickle_max_bytes; ++i)
            chunks.push_back({trickle_gap_us * static_cast<std::int64_t>(i + 1), {reply[i]}});
        return chunks;
    }
    case FaultKind::exception:
        reply = exception_reply(request.address, request.function, exception_device_failure);
        break;
    case FaultKind::wrong_address:
        reply.resize(reply.size() - 2);
        reply[0] = other_address(reply[0]);
        append_crc(reply);
        break;
    }
    return {{0, std::move(reply)}};
}

}  // namespace gnx::sim
