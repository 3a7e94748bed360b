/*
 * Checks and replaces the access code by hashing the typed text with a record's salt and iteration
 * count.
 */
#include "files/access_code.h"

#include <optional>
#include <vector>

#include "files/access_record.h"
#include "files/password_hash.h"

namespace gnx {

using namespace access_record;
namespace {

std::optional<Hash> hash_of(std::string_view code, const std::vector<unsigned char>& salt, int iterations)
{
    Hash hash{};
    if (!pbkdf2_hmac_sha256(code, salt, iterations, hash)) return std::nullopt;
    return hash;
}

}  // namespace

bool access_code_matches(const ProgramSettings& settings, std::string_view typed)
{
    // A record that cannot be parsed matches no code.
    const auto record = parse_access_record(settings.access_code_record);
    if (!record) return false;
    const auto typed_hash = hash_of(typed, record->salt, record->iterations);
    return typed_hash && equal_in_constant_time(*typed_hash, record->hash);
}

bool set_access_code(ProgramSettings& settings, std::string_view code)
{
    // A code that matches the default settings' record gets the fixed factory record, without a
    // new salt.
    if (access_code_matches(ProgramSettings{}, code)) {
        settings.access_code_record = factory_access_code_record;
        return true;
    }
    std::vector<unsigned char> salt(salt_size);
    if (!secure_random_bytes(salt)) return false;
    const auto hash = hash_of(code, salt, access_code_iterations);
    if (!hash) return false;
    // Assigned last, so a failure above leaves the old record in place.
    settings.access_code_record = access_record_text(access_code_iterations, salt, *hash);
    return true;
}

}  // namespace gnx
