/*
 * Turns text into a PinChange and carries it out on the unit. The parsers return nothing for text
 * they reject; parse_pin and parse_release then also fill error, which they leave untouched on
 * success. A change with a value pins one register, and one without releases. Address -1 comes
 * only from "all", because parse_register rejects negative numbers.
 */
#include "pin_changes.h"

#include <charconv>

#include "unit_codes.h"
#include "unit_model.h"

namespace gnx::sim {
namespace {

constexpr std::string_view hex_prefix = "0x";

template <typename T>
std::optional<T> whole(std::string_view text, int base)
{
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 with end short of
    // the text; comparing end rejects it. A number too large for T is reported in ec.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string register_error(std::string_view text)
{
    return "register '" + std::string(text) + "' is not a whole number 0.." + std::to_string(register_count - 1);
}

}  // namespace

std::optional<int> parse_register(std::string_view text)
{
    const auto address = whole<int>(text, 10);
    if (!address || *address < 0 || *address >= register_count) return std::nullopt;
    return address;
}

std::optional<std::uint16_t> parse_word(std::string_view text)
{
    // A bare "0x" fails the length test, so digits is never empty below; it goes on to the decimal
    // branch, which stops at the x and rejects it.
    if (text.size() > hex_prefix.size() && (text.substr(0, 2) == hex_prefix || text.substr(0, 2) == "0X")) {
        const auto digits = text.substr(hex_prefix.size());
        // from_chars takes a minus sign in base 16 too: "0x-1" would become -1, pass the upper
        // limit and end up as 0xFFFF.
        if (digits.front() == '-' || digits.front() == '+') return std::nullopt;
        const auto value = whole<long>(digits, 16);
        if (!value || *value > 0xFFFF) return std::nullopt;
        return static_cast<std::uint16_t>(*value);
    }
    const auto value = whole<long>(text, 10);
    if (!value || *value < -32768 || *value > 65535) return std::nullopt;
    // The mask keeps the low 16 bits: -2 becomes 65534, while 0..65535 stay as they are.
    return static_cast<std::uint16_t>(*value & 0xFFFF);
}

std::optional<PinChange> parse_pin(std::string_view text, std::string& error)
{
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "'" + std::string(text) + "' is not REG=VALUE";
        return std::nullopt;
    }
    const std::string_view reg_text = text.substr(0, equals);
    const std::string_view value_text = text.substr(equals + 1);
    const auto address = parse_register(reg_text);
    if (!address) {
        error = register_error(reg_text);
        return std::nullopt;
    }
    const auto value = parse_word(value_text);
    if (!value) {
        error = "value '" + std::string(value_text) + "' is not -32768..65535 or 0x0..0xFFFF";
        return std::nullopt;
    }
    return PinChange{*address, *value};
}

std::optional<PinChange> parse_release(std::string_view text, std::string& error)
{
    if (text == "all") return PinChange{};
    const auto address = parse_register(text);
    if (!address) {
        error = register_error(text) + " or 'all'";
        return std::nullopt;
    }
    return PinChange{*address, std::nullopt};
}

void apply_pin_change(UnitModel& unit, const PinChange& change)
{
    if (change.value) {
        unit.pin(change.address, *change.value);
    } else if (change.address < 0) {
        unit.unpin_all();
    } else {
        unit.unpin(change.address);
    }
}

std::string describe(const PinChange& change)
{
    if (change.value) return "set " + std::to_string(change.address) + " " + std::to_string(*change.value);
    return "unset " + (change.address < 0 ? std::string("all") : std::to_string(change.address));
}

}  // namespace gnx::sim
