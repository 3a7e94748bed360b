#include "files/latin1_text.h"

#include <cstdint>

namespace gnx {
namespace {

// Length of the well-formed UTF-8 sequence at the start of `bytes` and its
// code point; length 0 when the first byte does not start one.
struct Decoded {
    std::size_t length = 0;
    std::uint32_t code = 0;
};

// Reads the first byte unchecked, so `bytes` must not be empty; both callers test that in their
// loops.
Decoded decode_one(std::string_view bytes)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {1, lead};

    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t min_code = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII. Example:
    // 0xC3 0xA4 gives 3, then (3 << 6) | 0x24 = 0xE4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu, min_code = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0Fu, min_code = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u, min_code = 0x10000;
    } else {
        return {};
    }
    if (bytes.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // The lead byte alone cannot rule these out: 0xE0 0x80 0x80 passes the loop but gives 0, below
    // 0x800.
    if (code < min_code || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {length, code};
}

// Typographic characters above U+00FF and their nearest Latin-1 form: the
// apostrophe as the acute accent the French captions use for it ("l´appareil"),
// quotation marks and dashes as their plain forms, the ellipsis as three
// points, the narrow spaces as spaces (the no-break ones as the no-break space).
struct NearestLatin1 {
    std::uint32_t code;
    const char* latin1;
};

constexpr NearestLatin1 nearest_latin1[] = {
    {0x2002, " "},    {0x2003, " "},    {0x2004, " "},    {0x2005, " "},  {0x2006, " "},  {0x2007, "\xa0"},
    {0x2008, " "},    {0x2009, " "},    {0x200A, " "},    {0x2010, "-"},  {0x2011, "-"},  {0x2012, "-"},
    {0x2013, "-"},    {0x2014, "-"},    {0x2015, "-"},    {0x2018, "`"},  {0x2019, "\xb4"}, {0x201A, ","},
    {0x201B, "`"},    {0x201C, "\""},   {0x201D, "\""},   {0x201E, "\""}, {0x201F, "\""}, {0x2022, "\xb7"},
    {0x2026, "..."},  {0x202F, "\xa0"}, {0x2032, "\xb4"}, {0x2033, "\""}, {0x2039, "<"},  {0x203A, ">"},
    {0x2212, "-"},
};

const char* nearest_form(std::uint32_t code)
{
    for (const NearestLatin1& n : nearest_latin1)
        if (n.code == code) return n.latin1;
    return nullptr;
}

}  // namespace

std::string utf8_to_latin1(std::string_view utf8, std::size_t* replaced)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t question_marks = 0;
    while (!utf8.empty()) {
        const Decoded d = decode_one(utf8);
        if (d.length == 0) {
            out += utf8.front();  // not UTF-8: keep the byte as it is
            utf8.remove_prefix(1);
            continue;
        }
        if (d.code <= 0xFF) {
            out += static_cast<char>(d.code);
        } else if (const char* nearest = nearest_form(d.code)) {
            out += nearest;
        } else {
            out += '?';
            ++question_marks;
        }
        utf8.remove_prefix(d.length);
    }
    if (replaced) *replaced = question_marks;
    return out;
}

std::string latin1_to_utf8(std::string_view latin1)
{
    std::string out;
    out.reserve(latin1.size());
    for (const char c : latin1) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

bool is_valid_utf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        const Decoded d = decode_one(bytes);
        if (d.length == 0) return false;
        bytes.remove_prefix(d.length);
    }
    return true;
}

}  // namespace gnx
