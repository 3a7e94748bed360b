/*
 * Turns JSON text into a tree of JsonValue by recursive descent, and prints such a tree as
 * indented text. The parser shares one read position and one error text among its methods; each
 * step moves the position forward and returns false on failure, which the callers pass straight
 * up. parse_value picks the branch from a single character, and arrays and objects call it again
 * one level deeper. The writer walks the tree the same way, handing the indentation down.
 */
#include "json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace gnx::sim {
namespace {

// Bounds the recursion, and with it the stack used by hostile or broken input. The outermost value
// has depth 0, so 65 nested empty arrays still parse and a 66th is refused.
constexpr int max_depth = 64;
constexpr std::size_t values_per_line = 16;

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // The whole text has to be used up: "1 2" parses the 1, skips the blank and fails at byte 2.
    // The caller's error is written on failure only.
    std::optional<JsonValue> parse_document(std::string& error)
    {
        JsonValue value;
        if (parse_value(value, 0)) {
            skip_space();
            if (pos_ == text_.size()) return value;
            fail("unexpected text after the value");
        }
        error = error_ + " at byte " + std::to_string(pos_);
        return std::nullopt;
    }

private:
    // Keeps the first message, and returns false so that a caller can report and leave in one
    // statement. Nothing moves pos_ afterwards, so the reported offset is where parsing stopped.
    bool fail(const char* message)
    {
        if (error_.empty()) error_ = message;
        return false;
    }

    void skip_space()
    {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    bool literal(std::string_view word)
    {
        // Compares a prefix only: "nullx" passes here, and the x left over is refused by whoever
        // reads on. substr shortens itself at the end of the text, so a cut-off word simply does
        // not match.
        if (text_.substr(pos_, word.size()) != word) return fail("unknown literal");
        pos_ += word.size();
        return true;
    }

    // out must be freshly constructed: the null branch leaves its type alone and the false branch
    // leaves boolean alone, both relying on the defaults.
    bool parse_value(JsonValue& out, int depth)
    {
        if (depth > max_depth) return fail("nesting too deep");
        skip_space();
        if (pos_ >= text_.size()) return fail("unexpected end of text");
        const char c = text_[pos_];
        if (c == '{') return parse_object(out, depth);
        if (c == '[') return parse_array(out, depth);
        if (c == '"') {
            out.type = JsonValue::Type::string;
            return parse_string(out.text);
        }
        if (c == 't') {
            out.type = JsonValue::Type::boolean;
            out.boolean = true;
            return literal("true");
        }
        if (c == 'f') {
            out.type = JsonValue::Type::boolean;
            return literal("false");
        }
        if (c == 'n') return literal("null");
        // Any other character ends up here, so a stray letter is reported as an invalid value.
        return parse_number(out);
    }

    // Scans the JSON number form by hand and converts just that stretch. std::from_chars alone
    // would also take "inf" and "nan", which JSON does not have.
    bool parse_number(JsonValue& out)
    {
        const std::size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        // Tells whether at least one digit was read, which is what refuses "-", "1." and "1e".
        const auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
            return pos_ > from;
        };
        if (!digits()) return fail("invalid value");
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!digits()) return fail("invalid number");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (!digits()) return fail("invalid number");
        }
        double value = 0;
        const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, value);
        // A number beyond the range of double, such as 1e400, is an error and not infinity.
        if (ec != std::errc{} || end != text_.data() + pos_ || !std::isfinite(value)) return fail("invalid number");
        out.type = JsonValue::Type::number;
        out.number = value;
        return true;
    }

    bool hex4(unsigned& out)
    {
        if (pos_ + 4 > text_.size()) return fail("short \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            // Each digit shifts the earlier ones up by four bits: "00e9" ends as 0xE9.
            out <<= 4;
            if (c >= '0' && c <= '9') out |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') out |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') out |= static_cast<unsigned>(c - 'A' + 10);
            else return fail("invalid \\u escape");
        }
        return true;
    }

    // Splits the code point into groups of six bits behind a lead byte that tells the length: 0xE9
    // becomes C3 A9, 0x20AC becomes E2 82 AC. A combined surrogate pair is at most 0x10FFFF, which
    // fits the four-byte form.
    static void put_utf8(std::string& s, unsigned cp)
    {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Appends to out, so the caller passes an empty string. Bytes from 0x80 up are copied as they
    // are, without a check that they form valid UTF-8.
    bool parse_string(std::string& out)
    {
        ++pos_;  // opening quote
        for (;;) {
            if (pos_ >= text_.size()) return fail("unterminated string");
            const char c = text_[pos_++];
            if (c == '"') return true;
            // Without the cast, bytes of multi-byte characters would be negative where char is
            // signed and would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) return fail("unterminated string");
            const char e = text_[pos_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned cp = 0;
                if (!hex4(cp)) return false;
                if (cp >= 0xD800 && cp < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
                    pos_ += 2;
                    unsigned low = 0;
                    if (!hex4(low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF) return fail("invalid surrogate pair");
                    // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                put_utf8(out, cp);
                break;
            }
            default:
                return fail("invalid escape");
            }
        }
    }

    bool parse_array(JsonValue& out, int depth)
    {
        out = JsonValue::make_array();
        ++pos_;
        skip_space();
        // The empty array is handled before the loop, so inside it a value must follow each comma
        // and "[1,]" is refused.
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            JsonValue item;
            if (!parse_value(item, depth + 1)) return false;
            out.items.push_back(std::move(item));
            skip_space();
            if (pos_ >= text_.size()) return fail("unterminated array");
            const char c = text_[pos_++];
            if (c == ']') return true;
            if (c != ',') return fail("expected ',' or ']'");
        }
    }

    bool parse_object(JsonValue& out, int depth)
    {
        out = JsonValue::make_object();
        ++pos_;
        skip_space();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            skip_space();
            if (pos_ >= text_.size() || text_[pos_] != '"') return fail("expected a member name");
            std::string name;
            if (!parse_string(name)) return false;
            skip_space();
            if (pos_ >= text_.size() || text_[pos_] != ':') return fail("expected ':'");
            ++pos_;
            JsonValue value;
            if (!parse_value(value, depth + 1)) return false;
            // Repeated names are all kept, in order; find returns the first.
            out.add(std::move(name), std::move(value));
            skip_space();
            if (pos_ >= text_.size()) return fail("unterminated object");
            const char c = text_[pos_++];
            if (c == '}') return true;
            if (c != ',') return fail("expected ',' or '}'");
        }
    }

    std::string_view text_;
    // Byte offset of the next character to read. It never exceeds text_.size(), which the substr
    // calls depend on, as they would throw beyond the end.
    std::size_t pos_ = 0;
    std::string error_;
};

void write_string(std::string& out, const std::string& s)
{
    out += '"';
    for (const char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void write_number(std::string& out, double v)
{
    // JSON cannot express infinity or NaN. They are written as null and therefore read back as
    // null, not as a number.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[32];
    // Without a precision, std::to_chars gives the shortest text that reads back to the same
    // double, whatever the locale: 3.0 becomes "3", 0.1 stays "0.1".
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ec == std::errc{} ? end : buf);
}

bool is_plain(const JsonValue& v) { return v.type != JsonValue::Type::array && v.type != JsonValue::Type::object; }

// indent is the column of the closing bracket; the contents stand two further in. The opening
// bracket goes wherever the caller has stopped, such as behind a member name.
void write_value(std::string& out, const JsonValue& v, int indent)
{
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    switch (v.type) {
    case JsonValue::Type::null: out += "null"; return;
    case JsonValue::Type::boolean: out += v.boolean ? "true" : "false"; return;
    case JsonValue::Type::number: write_number(out, v.number); return;
    case JsonValue::Type::string: write_string(out, v.text); return;
    case JsonValue::Type::array: {
        if (v.items.empty()) {
            out += "[]";
            return;
        }
        // A single nested array or object puts every item on its own line. Otherwise lines break
        // before items 0, 16, 32 and so on, so 20 numbers take two lines.
        bool plain = true;
        for (const JsonValue& item : v.items) plain = plain && is_plain(item);
        out += "[";
        for (std::size_t i = 0; i < v.items.size(); ++i) {
            if (i > 0) out += ",";
            if (!plain || i % values_per_line == 0) out += "\n" + pad;
            else out += " ";
            write_value(out, v.items[i], indent + 2);
        }
        out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "]";
        return;
    }
    case JsonValue::Type::object: {
        if (v.members.empty()) {
            out += "{}";
            return;
        }
        out += "{";
        for (std::size_t i = 0; i < v.members.size(); ++i) {
            out += i > 0 ? ",\n" : "\n";
            out += pad;
            write_string(out, v.members[i].name);
            out += ": ";
            write_value(out, v.members[i].value, indent + 2);
        }
        out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "}";
        return;
    }
    }
}

}  // namespace

JsonValue JsonValue::make_number(double v)
{
    JsonValue j;
    j.type = Type::number;
    j.number = v;
    return j;
}

JsonValue JsonValue::make_string(std::string s)
{
    JsonValue j;
    j.type = Type::string;
    j.text = std::move(s);
    return j;
}

// Sets the type even though nothing is in it yet, so an empty array is written as [] and not as
// null.
JsonValue JsonValue::make_array()
{
    JsonValue j;
    j.type = Type::array;
    return j;
}

JsonValue JsonValue::make_object()
{
    JsonValue j;
    j.type = Type::object;
    return j;
}

// Neither checks the type nor looks for the name; on a value that is not an object, find and the
// writer ignore the member.
void JsonValue::add(std::string name, JsonValue value)
{
    members.push_back(JsonMember{std::move(name), std::move(value)});
}

// The pointer goes into members, so a later add to the same object can leave it dangling.
const JsonValue* JsonValue::find(std::string_view name) const
{
    if (type != Type::object) return nullptr;
    for (const auto& [key, value] : members)
        if (key == name) return &value;
    return nullptr;
}

std::optional<JsonValue> parse_json(std::string_view text, std::string& error)
{
    return Parser(text).parse_document(error);
}

std::string write_json(const JsonValue& value)
{
    std::string out;
    write_value(out, value, 0);
    out += "\n";
    return out;
}

}  // namespace gnx::sim
