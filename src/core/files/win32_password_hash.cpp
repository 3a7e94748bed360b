/*
 * Derives keys with PBKDF2-HMAC-SHA256, draws random bytes and compares byte strings, the first
 * two through the Windows CNG library. The functions share no state: each derivation opens its own
 * provider and closes it on return. Failures are reported as false, without an error text.
 */
#include <windows.h>
#include <bcrypt.h>

#include <climits>

#include "files/password_hash.h"

namespace gnx {
namespace {

// NTSTATUS is signed: error codes have the top bit set and are negative, so zero and the
// informational codes count as success.
bool succeeded(NTSTATUS status) { return status >= 0; }

// The HMAC-SHA256 algorithm provider, opened for one derivation.
class HmacProvider {
public:
    HmacProvider()
    {
        // PBKDF2 needs a keyed hash, so the SHA-256 provider must be opened with the HMAC flag. A
        // null handle marks failure for the caller and the destructor.
        if (!succeeded(BCryptOpenAlgorithmProvider(&handle_, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                   BCRYPT_ALG_HANDLE_HMAC_FLAG)))
            handle_ = nullptr;
    }
    ~HmacProvider()
    {
        if (handle_ != nullptr) BCryptCloseAlgorithmProvider(handle_, 0);
    }
    // A copy would close the same handle twice.
    HmacProvider(const HmacProvider&) = delete;
    HmacProvider& operator=(const HmacProvider&) = delete;
    BCRYPT_ALG_HANDLE get() const { return handle_; }

private:
    BCRYPT_ALG_HANDLE handle_ = nullptr;
};

}  // namespace

bool pbkdf2_hmac_sha256(std::string_view password, std::span<const unsigned char> salt, int iterations,
                        std::span<unsigned char> out)
{
    // The sizes are narrowed to ULONG below, and a negative iteration count would turn into a huge
    // unsigned one.
    if (password.size() > ULONG_MAX || salt.size() > ULONG_MAX || out.size() > ULONG_MAX || iterations < 1)
        return false;
    const HmacProvider provider;
    if (provider.get() == nullptr) return false;
    // BCrypt takes the buffers as writable pointers but does not change them.
    auto* const key = reinterpret_cast<PUCHAR>(const_cast<char*>(password.data()));
    auto* const salt_bytes = const_cast<PUCHAR>(salt.data());
    return succeeded(BCryptDeriveKeyPBKDF2(provider.get(), key, static_cast<ULONG>(password.size()), salt_bytes,
                                           static_cast<ULONG>(salt.size()), static_cast<ULONGLONG>(iterations),
                                           out.data(), static_cast<ULONG>(out.size()), 0));
}

bool secure_random_bytes(std::span<unsigned char> out)
{
    if (out.size() > ULONG_MAX) return false;
    // The null algorithm handle is valid only together with the flag for the system's preferred
    // generator.
    return succeeded(
        BCryptGenRandom(nullptr, out.data(), static_cast<ULONG>(out.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

bool equal_in_constant_time(std::span<const unsigned char> a, std::span<const unsigned char> b)
{
    if (a.size() != b.size()) return false;
    // Differing bits are collected over the full length instead of stopping at the first mismatch:
    // 0x41 against 0x43 leaves 0x02 set to the end. The volatile keeps the compiler from cutting
    // the loop short.
    volatile unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference = static_cast<unsigned char>(difference | (a[i] ^ b[i]));
    return difference == 0;
}

}  // namespace gnx
