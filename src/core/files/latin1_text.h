#pragma once
// Conversions between the program's UTF-8 text and files that hold one byte
// per character (ISO 8859-1).
#include <cstddef>
#include <string>
#include <string_view>

namespace gnx {

// One byte per character: well-formed UTF-8 sequences for U+0000..U+00FF
// become their Latin-1 byte; the typographic characters above U+00FF
// (apostrophes and quotation marks, dashes, the ellipsis, narrow spaces)
// become their nearest Latin-1 form ("’" the acute accent "´", "–" '-',
// "“" '"'); every other character above U+00FF, which a byte cannot carry,
// becomes '?' (never its low 8 bits, which would silently turn it into
// another character). Bytes that are not part of well-formed UTF-8 pass
// through unchanged. `replaced`, when given, receives the number of '?'s put in.
std::string utf8_to_latin1(std::string_view utf8, std::size_t* replaced = nullptr);

// Each byte read as the character with the same code, written as UTF-8.
std::string latin1_to_utf8(std::string_view latin1);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

}  // namespace gnx
