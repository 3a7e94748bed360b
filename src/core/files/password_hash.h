#pragma once
// The cryptography of the access code, one interface over the system's
// library: OpenSSL's libcrypto on Linux, the CNG (BCrypt) functions on
// Windows. Both give the same bytes for the same input.
#include <cstddef>
#include <span>
#include <string_view>

namespace gnx {

// PBKDF2 with HMAC-SHA256 (RFC 8018) of password and salt, iterations
// rounds, into out (its whole size). False when the library refuses.
bool pbkdf2_hmac_sha256(std::string_view password, std::span<const unsigned char> salt, int iterations,
                        std::span<unsigned char> out);

// Fills out from the system's cryptographic random source. False when it
// fails.
bool secure_random_bytes(std::span<unsigned char> out);

// Compares in a time that does not depend on where the bytes differ.
bool equal_in_constant_time(std::span<const unsigned char> a, std::span<const unsigned char> b);

}  // namespace gnx
