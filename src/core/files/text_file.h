#pragma once
// Plain text files written one byte per character (ISO 8859-1), with no
// trailer: the configuration protocol and the sensor dump.
#include <string>
#include <string_view>

#include "user_port.h"

namespace gnx {

// Writes the UTF-8 text with one byte per character (see utf8_to_latin1:
// typographic characters above U+00FF become their nearest Latin-1 form,
// other characters above U+00FF '?', bytes that are not UTF-8 pass through
// as they are), replacing the file in one step (see atomic_file_writer.h).
// True on success; on failure the system's error text (with the path) has
// been shown through `user` and any old file is unchanged.
bool write_text_file(const std::string& path, std::string_view utf8_text, UserPort& user);

}  // namespace gnx
