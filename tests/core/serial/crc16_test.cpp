/*
 * Checks crc16_modbus against a slow bit-by-bit calculation and against frames with known check
 * bytes. The first comparison covers the value over many lengths and each single byte, the second
 * the order in which the two bytes go on the line.
 */
#include "serial/crc16.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace gnx {
namespace {

// CRC-16/MODBUS bit by bit, straight from its definition.
std::uint16_t crc_bitwise(const std::vector<std::uint8_t>& bytes)
{
    std::uint16_t crc = 0xFFFF;
    for (auto b : bytes) {
        // Each byte enters at the low end and is shifted out to the right, which is why the
        // polynomial appears in its reflected form, 0xA001.
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

TEST(Crc16, MatchesTheBitwiseDefinitionForEveryLengthAndByte)
{
    // The fixed seed gives the same bytes on every run, so a reported length can be reproduced.
    // Length 0 is included and must give the start value 0xFFFF.
    std::mt19937 rng(7);
    for (int length = 0; length < 300; ++length) {
        std::vector<std::uint8_t> bytes(length);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        const Crc16 crc = crc16_modbus(bytes.data(), bytes.size());
        EXPECT_EQ(crc.value(), crc_bitwise(bytes)) << "length " << length;
    }
    for (int b = 0; b < 256; ++b) {
        std::vector<std::uint8_t> one{static_cast<std::uint8_t>(b)};
        EXPECT_EQ(crc16_modbus(one.data(), 1).value(), crc_bitwise(one)) << "byte " << b;
    }
}

TEST(Crc16, KnownFramesCarryTheirCrcLowByteFirst)
{
    struct Case {
        std::vector<std::uint8_t> frame;
        std::uint8_t first, second;
    } cases[] = {
        {{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A}, 0xC5, 0xCD},
        {{0x11, 0x03, 0x00, 0x6B, 0x00, 0x03}, 0x76, 0x87},
        {{0x01, 0x10, 0x00, 0x01, 0x00, 0x02, 0x04, 0x00, 0x0A, 0x01, 0x02}, 0x92, 0x30},
    };
    for (const auto& c : cases) {
        const Crc16 crc = crc16_modbus(c.frame.data(), c.frame.size());
        EXPECT_EQ(crc.first, c.first);
        EXPECT_EQ(crc.second, c.second);
        // A whole frame including its CRC checks to zero.
        auto whole = c.frame;
        // The low byte has to go first: it cancels the low half of the running CRC, then the
        // second byte cancels the rest, leaving 0.
        whole.push_back(crc.first);
        whole.push_back(crc.second);
        EXPECT_EQ(crc16_modbus(whole.data(), whole.size()).value(), 0);
    }
}

}  // namespace
}  // namespace gnx
