#pragma once
// The sealed text file: a body of fields, each closed by FieldSeparator, then
// the end marker 0x1A and the decimal checksum of the body, nothing after it.
// The configuration file and the program-settings file use it.
//
// The envelope works on bytes: every byte of a std::string is one character
// U+0000..U+00FF, written as that byte and read back as it. Callers keep
// their UTF-8 text as its bytes, so characters above U+00FF (for instance in
// a path kept in the settings file) travel as their UTF-8 bytes and come back
// unchanged; the checksum covers those bytes like any others.
//
// Return convention: functions here return true (or a non-empty text) on
// success.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "user_port.h"

namespace gnx {

inline constexpr char FieldSeparator = '|';
inline constexpr char SealedEndMarker = '\x1A';

// Key of the checksum. Fixed for good: every file ever written carries a
// checksum built with it, and a file is accepted only with the same key.
inline constexpr std::uint32_t FileCheckKey = 0x4E58A35Du;

// Sum of (byte, zero-extended, XOR FileCheckKey) over the text, wrapping
// modulo 2^32, read as a signed number.
std::int32_t sealed_checksum(std::string_view text);

// Takes the text before the first FieldSeparator out of `running`, together
// with the separator; without a separator the whole rest. Empty when
// `running` is empty.
std::string next_field(std::string_view& running);

// The whole file content for a body: body + 0x1A + decimal checksum.
std::string seal_text(std::string_view body);

// The verified body of a file content. Nothing when the end marker is
// missing, when what follows the first marker is not entirely a signed 32-bit
// decimal number (no blanks, no line break, no '+'), when the checksum does
// not match, or when the body is empty.
std::optional<std::string> unseal_text(std::string_view content);

// Writes the sealed body to `path` (replacing the file in one step, see
// atomic_file_writer.h). True on success; on failure the system's error text
// (with the path) has been shown through `user`. A body holding the end
// marker could never be read back and is refused the same way.
bool write_sealed_file(const std::string& path, std::string_view text, UserPort& user);

// The verified body of the file at `path`; empty when the file is missing
// (no message) or not a valid sealed file (no message). A file that exists
// but cannot be read shows the system's error text through `user`.
std::string read_sealed_file(const std::string& path, UserPort& user);

// True when nothing is at `path`: no such name, or a name on the way to it is
// a file. Any other reason the path cannot be looked at (a loop of symbolic
// links, a folder that may not be searched) is not a missing file;
// read_sealed_file shows it. Never throws.
bool sealed_file_missing(const std::string& path);

}  // namespace gnx
