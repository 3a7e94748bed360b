#pragma once
// The access code's check and change: PBKDF2-HMAC-SHA256 through the
// system's cryptography (password_hash.h). Apart from the settings file so
// that a program that never asks for the code (granexcfg-cli) needs no
// cryptographic library.
#include <string_view>

#include "files/settings_file.h"

namespace gnx {

// Whether the typed text is the access code kept in the settings; the hashes
// are compared in constant time.
bool access_code_matches(const ProgramSettings& settings, std::string_view typed);

// Keeps a new access code, hashed with a new random salt (the factory code
// as the factory record, so that the file stays nine fields). False, with
// the settings unchanged, when the system's random source fails.
bool set_access_code(ProgramSettings& settings, std::string_view code);

}  // namespace gnx
