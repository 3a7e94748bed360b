/*
 * Runs one sensor dump against a unit that answers only its lower registers and checks the text it
 * yields. A real ModbusMaster sends the requests through a fake port to the fake unit. The
 * finished text is split by lines_of, so that rows can be checked by index.
 */
#include "unit/sensor_dump.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/fake_unit.h"
#include "support/recording_user_port.h"

namespace gnx {
namespace {

// An unterminated last line is reported and left out of the result, since from then stops short of
// the text's size.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    EXPECT_EQ(from, text.size()) << "every line ends with CR LF";
    return lines;
}

TEST(SensorDump, UnitAnsweringOnlyBelow400GivesFortyLinesOfValuesAndFortyOfDashes)
{
    test::FakeClock clock;
    test::FakeSerialPort port(clock);
    port.open({"/dev/fake", 9600, std::nullopt});
    test::FakeUnit unit(port);
    unit.answer_below = 400;
    // The value tells the register: 390 is 0x186, times 0x101 gives 0x18786, cut to 16 bits 8786.
    for (int r = 0; r < 800; ++r) unit.registers[r] = static_cast<std::uint16_t>(r * 0x101);
    test::RecordingUserPort user;
    Catalogue texts;
    ModbusMaster master(port, clock, user, texts);

    std::vector<int> progress;
    const SensorDump dump = read_sensor_dump(master, [&](int p) { progress.push_back(p); });

    // 800 registers in 16 blocks make 50 each, so the 8 blocks from 400 up fail.
    EXPECT_EQ(dump.failed_blocks, 8);
    EXPECT_EQ(progress.size(), 16u);
    EXPECT_EQ(progress.back(), 16);
    EXPECT_EQ(unit.requests.size(), 16u) << "one attempt per block";
    EXPECT_TRUE(user.shown.empty()) << "a failed block is no message";
    const auto lines = lines_of(dump.text);
    ASSERT_EQ(lines.size(), 82u);
    EXPECT_EQ(lines[0], "Sensor Dump");
    EXPECT_EQ(lines[1], "Addr; +1; +2; +3; +4; +5; +6; +7; +8; +9; +10");
    EXPECT_EQ(lines[2], "0;0000;0101;0202;0303;0404;0505;0606;0707;0808;0909");
    EXPECT_EQ(lines[41], "390;8786;8887;8988;8A89;8B8A;8C8B;8D8C;8E8D;8F8E;908F");
    EXPECT_EQ(lines[42], "400;----;----;----;----;----;----;----;----;----;----");
    EXPECT_EQ(lines[81], "790;----;----;----;----;----;----;----;----;----;----");
}

}  // namespace
}  // namespace gnx
