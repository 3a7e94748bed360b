// The access code's cryptography gives the same bytes from libcrypto and from
// Windows' CNG: published PBKDF2-HMAC-SHA256 vectors, bytes past the ones a
// C string would stop at, and the random source for the salt.
#include "files/password_hash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gnx {
namespace {

std::string hex(const std::vector<unsigned char>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::vector<unsigned char> bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct Vector {
    std::string_view password;
    std::string_view salt;
    int iterations;
    std::size_t size;
    const char* expected;
};

TEST(PasswordHash, Pbkdf2HmacSha256GivesThePublishedBytes)
{
    using namespace std::string_view_literals;
    const Vector vectors[] = {
        {"password", "salt", 1, 32, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 2, 32, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        // More than one block of output, longer password and salt.
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
        // Zero bytes inside password and salt count.
        {"pass\0word"sv, "sa\0lt"sv, 4096, 16, "89b69d0516f829893c696226650a8687"},
        // An empty access code still has its hash.
        {"", "salt", 1, 32, "f135c27993baf98773c5cdb40a5706ce6a345cde61b000a67858650cd6a324d7"},
    };
    for (const auto& v : vectors) {
        SCOPED_TRACE(std::string(v.password) + " / " + std::to_string(v.iterations));
        std::vector<unsigned char> out(v.size);
        const auto salt = bytes(v.salt);
        ASSERT_TRUE(pbkdf2_hmac_sha256(v.password, salt, v.iterations, out));
        EXPECT_EQ(hex(out), v.expected);
    }
}

TEST(PasswordHash, RefusesIterationCountsBelowOne)
{
    std::vector<unsigned char> out(32);
    const auto salt = bytes("salt");
    EXPECT_FALSE(pbkdf2_hmac_sha256("password", salt, 0, out));
    EXPECT_FALSE(pbkdf2_hmac_sha256("password", salt, -5, out));
}

TEST(PasswordHash, RandomSaltsDifferAndAreNotBlank)
{
    std::vector<unsigned char> a(16);
    std::vector<unsigned char> b(16);
    ASSERT_TRUE(secure_random_bytes(a));
    ASSERT_TRUE(secure_random_bytes(b));
    EXPECT_NE(a, b);
    EXPECT_NE(a, std::vector<unsigned char>(16, 0));
}

TEST(PasswordHash, ConstantTimeCompareTellsEqualFromEveryDifference)
{
    const auto base = bytes("0123456789abcdef");
    EXPECT_TRUE(equal_in_constant_time(base, bytes("0123456789abcdef")));
    EXPECT_FALSE(equal_in_constant_time(base, bytes("x123456789abcdef")));  // first byte
    EXPECT_FALSE(equal_in_constant_time(base, bytes("0123456789abcdeX")));  // last byte
    EXPECT_FALSE(equal_in_constant_time(base, bytes("0123456789abcde")));   // shorter
    EXPECT_TRUE(equal_in_constant_time({}, {}));
}

}  // namespace
}  // namespace gnx
