/*
 * These tests compare sha256, printed through hex_text, with known digests. The messages range
 * from empty to a million bytes, with extra lengths where the padding changes its number of
 * blocks, and hex_text is then checked by itself.
 */
#include "files/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace gnx {
namespace {

TEST(Sha256, MatchesTheStandardTestVectors)
{
    struct Case {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrs"
         "mnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // Only the first 20 characters go into a failure message, as one of the inputs is a million
    // characters long.
    for (const Case& c : cases) EXPECT_EQ(hex_text(sha256(c.message)), c.digest) << c.message.substr(0, 20);
}

TEST(Sha256, PaddingBoundariesAgreeWithReferenceDigests)
{
    // Lengths around the 56-byte boundary where the length needs a second block.
    struct Case {
        std::size_t length;
        const char* digest;
    };
    // Padding adds one byte and an 8-byte length to the message. 55 + 1 + 8 = 64 just fills one
    // block, while 56 needs a second one. 64 bytes fill a block themselves, so the padding gets a
    // block of its own.
    const Case cases[] = {
        {55, "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {56, "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {63, "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {64, "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
    for (const Case& c : cases) EXPECT_EQ(hex_text(sha256(std::string(c.length, 'a'))), c.digest) << c.length;
}

TEST(Sha256, HexTextOfBytesIsLowerCaseTwoDigitsEach)
{
    // The length is given because the text starts with a zero byte, where a plain C string would
    // end. The bytes 00 and 0F also show that leading zeros are kept.
    EXPECT_EQ(hex_text(std::string_view("\x00\x0f\xa0\xff", 4)), "000fa0ff");
}

}  // namespace
}  // namespace gnx
