/*
 * Turns a unit's registers, counters and pins into JSON and back, and moves that JSON to and from
 * disk. Loading runs from the file's text through the JSON parser to state_from_json, which checks
 * the members it knows one after another, so the caller's state changes only when all of them are
 * valid. Saving writes the full text to a temporary file and then renames it over the target.
 * Failures come back as a reason in the error string; the parser's exceptions are caught in
 * load_state_file.
 */
#include "state_file.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace gnx::sim {
namespace {

using Json = nlohmann::ordered_json;

struct CounterField {
    const char* name;
    int UnitCounters::*member;
};
// Writing and reading both walk this table, so a counter added here is saved and loaded alike. Its
// order is the order in the file.
constexpr CounterField counter_fields[] = {
    {"param_command_writes", &UnitCounters::param_command_writes},
    {"calib_command_writes", &UnitCounters::calib_command_writes},
    {"total_resets", &UnitCounters::total_resets},
    {"capture_starts", &UnitCounters::capture_starts},
    {"reference_commands", &UnitCounters::reference_commands},
    {"address_commands", &UnitCounters::address_commands},
    {"reference_confirmations", &UnitCounters::reference_confirmations},
};

// The value of a number that is whole and within low..high, however it is
// written ("7", "7.0", "7e0"); nothing for anything else.
std::optional<std::int64_t> whole_number_in(const Json& v, std::int64_t low, std::int64_t high)
{
    double number = 0;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // Compared as an integer before the conversion to double, which could round a large value.
        // high must not be negative, or the cast would turn it into a huge limit.
        if (u > static_cast<std::uint64_t>(high)) return std::nullopt;
        number = static_cast<double>(u);
    } else if (v.is_number_integer()) {
        number = static_cast<double>(v.get<std::int64_t>());
    } else if (v.is_number_float()) {
        number = v.get<double>();
        // 7.5 differs from its floor 7 and is refused; 7.0 passes.
        if (number != std::floor(number)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Must come before the cast, because converting a double beyond the int64 range is undefined.
    // An infinite value passes the floor test and is stopped here.
    if (!(number >= static_cast<double>(low) && number <= static_cast<double>(high))) return std::nullopt;
    return static_cast<std::int64_t>(number);
}

// The register a pin's name gives: decimal digits only, 0..3999.
std::optional<int> register_name(const std::string& name)
{
    int address = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), address);
    // from_chars stops at the first character it cannot use, so end must have reached the end of
    // the name: "12a" and "1.0" fail on that. "-1" and "4000" parse but are out of range.
    if (name.empty() || ec != std::errc{} || end != name.data() + name.size() || !RegisterSpace::in_range(address, 1))
        return std::nullopt;
    return address;
}

// The member of an object, or nullptr when it is absent.
const Json* member(const Json& object, const char* name)
{
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// The library's message without its exception tag: "parse error at line 1,
// column 8: syntax error while parsing ...", "number overflow parsing '1e500'".
std::string parse_message(const nlohmann::json::exception& e)
{
    const std::string what = e.what();
    // A message without a tag is returned whole.
    const auto tag_end = what.find("] ");
    return tag_end == std::string::npos ? what : what.substr(tag_end + 2);
}

// Reads errno, so it has to be called right after the failing call, before another one can
// overwrite it.
std::string system_error(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

Json state_to_json(const UnitState& state)
{
    Json counters = Json::object();
    for (const CounterField& f : counter_fields) counters[f.name] = state.counters.*f.member;
    Json root = Json::object();
    root["format"] = state_format_name;
    root["version"] = state_format_version;
    root["registers"] = state.registers.words();
    root["counters"] = std::move(counters);
    Json pins = Json::object();
    // Plain decimal keys, the form register_name accepts on loading.
    for (const auto& [address, value] : state.pins) pins[std::to_string(address)] = value;
    root["pins"] = std::move(pins);
    return root;
}

std::optional<UnitState> state_from_json(const Json& json, std::string& error)
{
    if (!json.is_object()) {
        error = "not a state file (not a JSON object)";
        return std::nullopt;
    }
    const Json* format = member(json, "format");
    if (!format || !format->is_string() || format->get_ref<const std::string&>() != state_format_name) {
        error = std::string("not a state file (\"format\" is not \"") + state_format_name + "\")";
        return std::nullopt;
    }
    const Json* version = member(json, "version");
    // Low and high are the same number, so only version 1 passes, whether written 1 or 1.0.
    if (!version || !whole_number_in(*version, state_format_version, state_format_version)) {
        error = "unsupported state file version";
        return std::nullopt;
    }
    const Json* registers = member(json, "registers");
    if (!registers || !registers->is_array() || registers->size() != static_cast<std::size_t>(register_count)) {
        error = "\"registers\" must be an array of " + std::to_string(register_count) + " numbers";
        return std::nullopt;
    }
    // Filled step by step but returned only at the end, so an early return hands out nothing half
    // read.
    UnitState state;
    for (int i = 0; i < register_count; ++i) {
        const auto word = whole_number_in((*registers)[static_cast<std::size_t>(i)], 0, 65535);
        if (!word) {
            error = "register " + std::to_string(i) + " is not a number 0..65535";
            return std::nullopt;
        }
        state.registers.set(i, static_cast<std::uint16_t>(*word));
    }
    if (const Json* counters = member(json, "counters")) {
        if (!counters->is_object()) {
            error = "\"counters\" must be an object";
            return std::nullopt;
        }
        for (const CounterField& f : counter_fields) {
            const Json* v = member(*counters, f.name);
            // An absent counter keeps the 0 of its initialiser in UnitCounters.
            if (!v) continue;
            // The upper limit is the largest 32-bit int, so the cast to int below cannot overflow.
            const auto count = whole_number_in(*v, 0, 2147483647);
            if (!count) {
                error = std::string("counter \"") + f.name + "\" is not a whole number 0 or more";
                return std::nullopt;
            }
            state.counters.*f.member = static_cast<int>(*count);
        }
    }
    if (const Json* pins = member(json, "pins")) {
        if (!pins->is_object()) {
            error = "\"pins\" must be an object";
            return std::nullopt;
        }
        for (const auto& [name, v] : pins->items()) {
            const auto address = register_name(name);
            if (!address) {
                error = "pin \"" + name + "\" is not a register 0.." + std::to_string(register_count - 1);
                return std::nullopt;
            }
            const auto word = whole_number_in(v, 0, 65535);
            if (!word) {
                error = "pin \"" + name + "\" is not a number 0..65535";
                return std::nullopt;
            }
            // Two spellings of one address, such as "7" and "007", reach the same key, and the
            // later one wins.
            state.pins[*address] = static_cast<std::uint16_t>(*word);
        }
    }
    return state;
}

StateLoad load_state_file(const std::string& path, UnitState& out, std::string& error)
{
    struct stat info {};
    // Only a file that does not exist counts as missing. Any other stat error falls through to the
    // open below, which reports a failure if the file cannot be opened either.
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) return StateLoad::missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = system_error("cannot open state file", path);
        return StateLoad::failed;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = system_error("cannot read state file", path);
        return StateLoad::failed;
    }
    std::string why;
    std::optional<UnitState> state;
    // The parser reports by exception and state_from_json by its return value; both leave their
    // reason in why, so one message below serves both. An empty file ends here too, since parsing
    // empty text throws.
    try {
        state = state_from_json(Json::parse(text.str()), why);
    } catch (const nlohmann::json::exception& e) {
        why = parse_message(e);
    }
    if (!state) {
        error = "state file " + path + " is damaged: " + why;
        return StateLoad::failed;
    }
    out = *state;
    return StateLoad::loaded;
}

bool save_state_file(const std::string& path, const UnitState& state, std::string& error)
{
    // The temporary file lies in the same folder as the target, so the rename stays within one
    // file system and can replace the target in one step.
    const std::string temp = path + ".tmp";
    {
        // The stream lives in this inner block so that it is closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = system_error("cannot create", temp);
            return false;
        }
        out << state_to_json(state).dump(2) << "\n";
        // Pushes the buffered text out before the check, so that a full disk shows up as a failed
        // stream here and not unnoticed in the destructor.
        out.flush();
        if (!out) {
            error = system_error("cannot write", temp);
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // The message is built before remove, which could change errno. The earlier state file
        // stays as it was.
        error = system_error("cannot replace", path);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace gnx::sim
