#include "state_file.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace gnx::sim {
namespace {

struct CounterField {
    const char* name;
    int UnitCounters::*member;
};
constexpr CounterField counter_fields[] = {
    {"param_command_writes", &UnitCounters::param_command_writes},
    {"calib_command_writes", &UnitCounters::calib_command_writes},
    {"total_resets", &UnitCounters::total_resets},
    {"capture_starts", &UnitCounters::capture_starts},
    {"reference_commands", &UnitCounters::reference_commands},
    {"address_commands", &UnitCounters::address_commands},
};

bool whole_number_in(const JsonValue& v, double low, double high)
{
    return v.type == JsonValue::Type::number && v.number == std::floor(v.number) && v.number >= low &&
           v.number <= high;
}

std::string system_error(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

JsonValue state_to_json(const UnitState& state)
{
    JsonValue root = JsonValue::make_object();
    root.add("format", JsonValue::make_string(state_format_name));
    root.add("version", JsonValue::make_number(state_format_version));
    JsonValue registers = JsonValue::make_array();
    registers.items.reserve(state.registers.words().size());
    for (std::uint16_t w : state.registers.words()) registers.items.push_back(JsonValue::make_number(w));
    root.add("registers", std::move(registers));
    JsonValue counters = JsonValue::make_object();
    for (const CounterField& f : counter_fields) counters.add(f.name, JsonValue::make_number(state.counters.*f.member));
    root.add("counters", std::move(counters));
    return root;
}

std::optional<UnitState> state_from_json(const JsonValue& json, std::string& error)
{
    const JsonValue* format = json.find("format");
    if (!format || format->type != JsonValue::Type::string || format->text != state_format_name) {
        error = std::string("not a state file (\"format\" is not \"") + state_format_name + "\")";
        return std::nullopt;
    }
    const JsonValue* version = json.find("version");
    if (!version || !whole_number_in(*version, state_format_version, state_format_version)) {
        error = "unsupported state file version";
        return std::nullopt;
    }
    const JsonValue* registers = json.find("registers");
    if (!registers || registers->type != JsonValue::Type::array ||
        registers->items.size() != static_cast<std::size_t>(register_count)) {
        error = "\"registers\" must be an array of " + std::to_string(register_count) + " numbers";
        return std::nullopt;
    }
    UnitState state;
    for (int i = 0; i < register_count; ++i) {
        const JsonValue& v = registers->items[static_cast<std::size_t>(i)];
        if (!whole_number_in(v, 0, 65535)) {
            error = "register " + std::to_string(i) + " is not a number 0..65535";
            return std::nullopt;
        }
        state.registers.set(i, static_cast<std::uint16_t>(v.number));
    }
    if (const JsonValue* counters = json.find("counters")) {
        if (counters->type != JsonValue::Type::object) {
            error = "\"counters\" must be an object";
            return std::nullopt;
        }
        for (const CounterField& f : counter_fields) {
            const JsonValue* v = counters->find(f.name);
            if (!v) continue;
            if (!whole_number_in(*v, 0, 2147483647.0)) {
                error = std::string("counter \"") + f.name + "\" is not a whole number 0 or more";
                return std::nullopt;
            }
            state.counters.*f.member = static_cast<int>(v->number);
        }
    }
    return state;
}

StateLoad load_state_file(const std::string& path, UnitState& out, std::string& error)
{
    struct stat info {};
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
    const std::optional<JsonValue> json = parse_json(text.str(), why);
    std::optional<UnitState> state;
    if (json) state = state_from_json(*json, why);
    if (!state) {
        error = "state file " + path + " is damaged: " + why;
        return StateLoad::failed;
    }
    out = *state;
    return StateLoad::loaded;
}

bool save_state_file(const std::string& path, const UnitState& state, std::string& error)
{
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = system_error("cannot create", temp);
            return false;
        }
        out << write_json(state_to_json(state));
        out.flush();
        if (!out) {
            error = system_error("cannot write", temp);
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = system_error("cannot replace", path);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace gnx::sim
