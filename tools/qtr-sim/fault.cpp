/*
 * Reads fault settings from words, decides which requests a fault applies to, and bends the
 * correct reply to match. Text becomes a FaultSpec through parse_fault_words, which leaves the
 * kind to parse_fault; fault_text goes the other way. ArmedFault::for_request turns the set fault
 * into the one a request gets, and fault_executes and shape_reply need that result, since neither
 * of them looks at after or at.
 */
#include "fault.h"

#include <charconv>

#include "pin_changes.h"
#include "text_words.h"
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

// The limit is exclusive: with limit 1000, a request for 2 registers from 998 ends at 1000 and is
// answered, one from 999 is not.
bool answered_below(const FaultSpec& fault, const RtuRequest& request)
{
    if (request.kind == RequestKind::other) return true;
    return request.start + request.count <= fault.limit;
}

// Differs from the given address for every input and never gives 0, the Modbus broadcast address:
// 17 becomes 18, 255 becomes 1.
std::uint8_t other_address(std::uint8_t address) { return address == 255 ? 1 : static_cast<std::uint8_t>(address + 1); }

// Takes the whole text or nothing: std::from_chars stops at the first foreign character, so the
// end check refuses "5x", while ec reports a number too big for int.
std::optional<int> whole_number(std::string_view text, int low, int high)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

std::optional<FaultSpec> parse_fault(std::string_view text)
{
    for (const NamedFault& f : named_faults)
        if (text == f.name) return FaultSpec{.kind = f.kind};
    if (text.substr(0, answer_below_prefix.size()) == answer_below_prefix) {
        const std::string_view number = text.substr(answer_below_prefix.size());
        int limit = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), limit);
        // register_count itself is allowed, since the limit lies one past the last register
        // answered.
        if (ec == std::errc{} && end == number.data() + number.size() && !number.empty() && limit >= 0 &&
            limit <= register_count)
            return FaultSpec{.kind = FaultKind::answer_below, .limit = limit};
    }
    return std::nullopt;
}

std::optional<FaultSpec> parse_fault_words(const std::vector<std::string_view>& words, std::string& error)
{
    if (words.empty()) {
        error = "a fault KIND is needed, then optionally 'after N' and 'at REG'";
        return std::nullopt;
    }
    auto fault = parse_fault(words[0]);
    if (!fault) {
        error = "unknown fault " + quoted(words[0]);
        return std::nullopt;
    }
    // An explicit "after 1" equals the default, so a repeated "after" can only be noticed with a
    // flag; the optional at needs none.
    bool after_given = false;
    for (std::size_t i = 1; i < words.size(); i += 2) {
        const std::string_view target = words[i];
        if (target != "after" && target != "at") {
            error = quoted(target) + " is not 'after N' or 'at REG'";
            return std::nullopt;
        }
        if (fault->kind == FaultKind::none) {
            error = "'none' takes no 'after' or 'at'";
            return std::nullopt;
        }
        if ((target == "after" && after_given) || (target == "at" && fault->at)) {
            error = quoted(target) + " is given twice";
            return std::nullopt;
        }
        // A missing number becomes an empty word, which whole_number refuses, so a trailing
        // "after" ends in an error.
        const std::string_view number = i + 1 < words.size() ? words[i + 1] : std::string_view{};
        if (target == "after") {
            const auto n = whole_number(number, 1, max_fault_after);
            if (!n) {
                error = "'after' takes a whole number 1.." + std::to_string(max_fault_after) + ", not " + quoted(number);
                return std::nullopt;
            }
            fault->after = *n;
            after_given = true;
        } else {
            const auto address = parse_register(number);
            if (!address) {
                error = "'at' takes a register 0.." + std::to_string(register_count - 1) + ", not " + quoted(number);
                return std::nullopt;
            }
            fault->at = *address;
        }
    }
    return fault;
}

std::optional<FaultSpec> parse_fault_line(std::string_view text, std::string& error)
{
    return parse_fault_words(words_of(text), error);
}

std::string fault_text(const FaultSpec& fault)
{
    std::string text = "none";
    for (const NamedFault& f : named_faults)
        if (f.kind == fault.kind) text = f.name;
    if (fault.kind == FaultKind::answer_below) text = std::string(answer_below_prefix) + std::to_string(fault.limit);
    // The default 1 is left out; reading the text back still gives an equal FaultSpec.
    if (fault.after != 1) text += " after " + std::to_string(fault.after);
    if (fault.at) text += " at " + std::to_string(*fault.at);
    return text;
}

bool fault_aimed_at(const FaultSpec& fault, const RtuRequest& request)
{
    if (!fault.at) return true;
    return request.kind != RequestKind::other && *fault.at >= request.start && *fault.at < request.start + request.count;
}

FaultSpec ArmedFault::for_request(const RtuRequest& request)
{
    if (fault_.kind == FaultKind::none || !fault_aimed_at(fault_, request)) return {};
    // The count stops at after, so it cannot overflow and the fault stays on once reached. With
    // after 3, aimed_ goes 1, 2, 3 and the third aimed request is the first to get the fault.
    if (aimed_ < fault_.after) ++aimed_;
    if (aimed_ < fault_.after) return {};
    return fault_;
}

// The kinds that only spoil the reply still let a write take effect. answer_below uses the same
// test as shape_reply, so a request is carried out exactly when it is answered.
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
        // A prefix byte equal to the slave address is altered so that it cannot pass for the start
        // of the reply: for address 126 (0x7E) the third byte becomes 0x24.
        for (std::uint8_t b : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x7E}})
            line.push_back(b == request.address ? static_cast<std::uint8_t>(b ^ 0x5A) : b);
        line.insert(line.end(), reply.begin(), reply.end());
        reply = std::move(line);
        break;
    }
    case FaultKind::trickle: {
        std::vector<ReplyChunk> chunks;
        // Delays count from the release of the reply, not from the previous byte: the first byte
        // goes out at 200 ms, the eighth and last at 1600 ms.
        for (std::size_t i = 0; i < reply.size() && i < trickle_max_bytes; ++i)
            chunks.push_back({trickle_gap_us * static_cast<std::int64_t>(i + 1), {reply[i]}});
        return chunks;
    }
    case FaultKind::exception:
        reply = exception_reply(request.address, request.function, exception_device_failure);
        break;
    case FaultKind::wrong_address:
        // The CRC covers the address, so it is cut off and computed again; otherwise the reply
        // would also show a CRC error.
        reply.resize(reply.size() - 2);
        reply[0] = other_address(reply[0]);
        append_crc(reply);
        break;
    }
    return {{0, std::move(reply)}};
}

}  // namespace gnx::sim
