#pragma once
// The stored form of the access code in the settings file:
// "pbkdf2-sha256$ITERATIONS$SALT$HASH", salt and hash in lower-case hex.
// Reading and writing the text only; the hashing is access_code.h's.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gnx {

// The record's parts, named for the files that read and write them.
namespace access_record {

inline constexpr std::string_view record_scheme = "pbkdf2-sha256";
inline constexpr char record_separator = '$';
// One check takes about 4 ms on a current x86 core.
inline constexpr int access_code_iterations = 10000;
// Records with counts outside these bounds are not read: a count from the
// file decides how long a check takes.
inline constexpr int min_access_code_iterations = 1000;
inline constexpr int max_access_code_iterations = 1000000;
inline constexpr std::size_t salt_size = 16;
inline constexpr std::size_t max_salt_size = 64;
inline constexpr std::size_t hash_size = 32;

using Hash = std::array<unsigned char, hash_size>;

struct AccessRecord {
    int iterations = 0;
    std::vector<unsigned char> salt;
    Hash hash{};
};

}  // namespace access_record

using access_record::AccessRecord;

// A record as the program writes it; nullopt for any other text, and for
// counts or salt sizes outside the bounds above.
std::optional<AccessRecord> parse_access_record(std::string_view record);
// The record of a hash of the given salt and count.
std::string access_record_text(int iterations, std::span<const unsigned char> salt, std::span<const unsigned char> hash);

}  // namespace gnx
