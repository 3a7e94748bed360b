/*
 * Checks the numbering of a ring that holds the latest recorded frames. The helper stamps each
 * frame with a time and bytes, and the tests read it back by sequence number. Numbers from begin()
 * up to, but not including, end() are held; the tested numbers outside that span give a frame
 * without bytes.
 */
#include "serial/traffic_ring.h"

#include <gtest/gtest.h>

#include <vector>

namespace gnx {
namespace {

void record(TrafficRing& ring, std::int64_t time, std::vector<std::uint8_t> bytes)
{
    TrafficFrame frame;
    frame.time_ms = time;
    frame.bytes = bytes;
    ring.record(frame);
}

TEST(TrafficRing, KeepsTheLastFramesAndCountsWhatWentBefore)
{
    TrafficRing ring(3);
    // Five frames get numbers 0 to 4. With three slots, end() is 5 and begin() is 5 - 3 = 2.
    for (int k = 0; k < 5; ++k) record(ring, k, {static_cast<std::uint8_t>(k), 0xAA});
    EXPECT_EQ(ring.end(), 5u);
    EXPECT_EQ(ring.begin(), 2u);
    EXPECT_EQ(ring.size(), 3u);
    for (std::uint64_t s = ring.begin(); s < ring.end(); ++s) {
        const auto held = ring.at(s);
        EXPECT_EQ(held.frame.time_ms, static_cast<std::int64_t>(s));
        ASSERT_EQ(held.frame.bytes.size(), 2u);
        EXPECT_EQ(held.frame.bytes[0], s);
    }
    EXPECT_TRUE(ring.at(1).frame.bytes.empty()) << "overwritten";
    EXPECT_TRUE(ring.at(5).frame.bytes.empty()) << "not yet recorded";
}

TEST(TrafficRing, ALongFrameKeepsItsLengthAndFirstBytes)
{
    TrafficRing ring(2);
    std::vector<std::uint8_t> big(1025);
    for (std::size_t k = 0; k < big.size(); ++k) big[k] = static_cast<std::uint8_t>(k);
    record(ring, 1, big);
    const auto held = ring.at(0);
    // The length stays 1025 although only slot_bytes bytes are kept.
    EXPECT_EQ(held.length, 1025u);
    ASSERT_EQ(held.frame.bytes.size(), TrafficRing::slot_bytes);
    EXPECT_EQ(held.frame.bytes[255], 255);
}

TEST(TrafficRing, ClearForgetsButNumbersGoOn)
{
    TrafficRing ring(4);
    record(ring, 1, {1});
    record(ring, 2, {2});
    ring.clear();
    EXPECT_EQ(ring.size(), 0u);
    EXPECT_EQ(ring.begin(), ring.end());
    record(ring, 3, {3});
    // Clearing moved begin() up to 2, so the next frame becomes number 2.
    EXPECT_EQ(ring.begin(), 2u);
    EXPECT_EQ(ring.at(2).frame.time_ms, 3);
}

}  // namespace
}  // namespace gnx
