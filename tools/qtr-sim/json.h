#pragma once
// A small JSON reader and writer: enough for the simulated unit's state
// file. Numbers are doubles; objects keep their members in order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gnx::sim {

struct JsonMember;

struct JsonValue {
    enum class Type { null, boolean, number, string, array, object };
    Type type = Type::null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;                             // array
    std::vector<JsonMember> members;  // object

    static JsonValue make_number(double v);
    static JsonValue make_string(std::string s);
    static JsonValue make_array();
    static JsonValue make_object();

    // Object member by name; nullptr when absent or not an object.
    const JsonValue* find(std::string_view name) const;
    void add(std::string name, JsonValue value);
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

// Parses one JSON text (whitespace around it allowed). On failure returns
// nothing and sets error to a message with the byte offset.
std::optional<JsonValue> parse_json(std::string_view text, std::string& error);

// Writes the value with two-space indentation; arrays of plain values are
// written sixteen to a line.
std::string write_json(const JsonValue& value);

}  // namespace gnx::sim
