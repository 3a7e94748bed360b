/*
 * Adapts OpenSSL's libcrypto to the interface's spans and bool results; the library takes int
 * lengths for hashing and random bytes, so those sizes are checked before they are narrowed.
 */
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>

#include "files/password_hash.h"

namespace gnx {

bool pbkdf2_hmac_sha256(std::string_view password, std::span<const unsigned char> salt, int iterations,
                        std::span<unsigned char> out)
{
    if (password.size() > INT_MAX || salt.size() > INT_MAX || out.size() > INT_MAX || iterations < 1) return false;
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(out.size()),
                             out.data()) == 1;
}

bool secure_random_bytes(std::span<unsigned char> out)
{
    if (out.size() > INT_MAX) return false;
    // RAND_bytes reports failure as 0 or -1, so only 1 counts as success.
    return RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

bool equal_in_constant_time(std::span<const unsigned char> a, std::span<const unsigned char> b)
{
    // CRYPTO_memcmp reads the same count from both spans, so the lengths must match first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace gnx
