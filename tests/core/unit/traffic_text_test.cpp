// The communication log's lines for each way a transaction can end, taken
// from the link itself (the master against a scripted port) so the frames
// are the ones the program really records.
#include "unit/traffic_text.h"

#include <gtest/gtest.h>

#include <functional>

#include "serial/crc16.h"
#include "serial/modbus_master.h"
#include "serial/traffic_ring.h"
#include "support/fake_serial_port.h"
#include "support/recording_user_port.h"

namespace gnx {
namespace {

using test::Bytes;

// The CRC is taken over the frame before either of its bytes is added, and the frame is a copy, so
// the caller's bytes stay as they are. For 01 03 04 02 2B 02 7B the two bytes added are CA C0.
Bytes with_crc(Bytes frame)
{
    const Crc16 crc = crc16_modbus(frame.data(), frame.size());
    frame.push_back(crc.first);
    frame.push_back(crc.second);
    return frame;
}

// One transaction: run makes the master send, unit gives the bytes that come back, and lines holds
// the complete log expected, so an extra or missing line fails too.
struct LogCase {
    const char* name;
    std::function<void(ModbusMaster&)> run;
    std::function<std::vector<test::Arrival>(const Bytes&)> unit;
    // False leaves the port closed, the only way here to reach the line for a request that was not
    // sent.
    bool port_open;
    std::vector<std::string> lines;
};

class TrafficLines : public ::testing::TestWithParam<LogCase> {
protected:
    // Runs the case through the master and then turns what the ring recorded into text. Neither
    // the ring nor the clock is reset, so a second call in one test goes on from the first one's
    // time and also returns its frames unless the ring is cleared.
    std::vector<std::string> lines_of(const LogCase& c, Language language = Language::english)
    {
        if (c.port_open) port.open({"/dev/fake", 9600, std::nullopt});
        port.responder = c.unit;
        // The ring must be attached before the case runs, or nothing of the transaction would be
        // recorded.
        master.set_traffic(&ring);
        c.run(master);
        // The clock starts at 100000 ms; the log shows it as 10:00:00.000.
        const std::int64_t day_offset = 10 * 3600 * 1000 - 100000;
        // Hides the member of the same name: the master keeps its English texts, and only the
        // wording of the log lines follows the language asked for.
        Catalogue texts(language);
        std::vector<std::string> out;
        for (std::uint64_t s = ring.begin(); s < ring.end(); ++s) {
            const auto held = ring.at(s);
            out.push_back(traffic_line(held.frame, held.length, day_offset, texts));
        }
        return out;
    }

    test::FakeClock clock;
    test::FakeSerialPort port{clock};
    test::RecordingUserPort user;
    Catalogue texts{Language::english};
    ModbusMaster master{port, clock, user, texts};
    TrafficRing ring{16};
};

// No arrivals at all, so the master waits until its time-out.
std::vector<test::Arrival> silent(const Bytes&) { return {}; }

// A reply comes 5 ms after the request unless at_once is given another delay, as the 12 ms of the
// first case. The register after the arrow's frame is its address in decimal: 03 E8 is 1000.
const LogCase log_cases[] = {
    {"ReadOfTheIdentification",
     [](ModbusMaster& m) {
         std::int32_t out[2];
         m.read_registers(1000, 2, out);
     },
     [](const Bytes&) { return test::at_once(with_crc({0x01, 0x03, 0x04, 0x02, 0x2B, 0x02, 0x7B}), 12); },
     true,
     {"10:00:00.000  ->  01 03 03 E8 00 02 44 7B  |  read 1000 family_code, count 2",
      "10:00:00.012  <-  01 03 04 02 2B 02 7B CA C0  |  read 1000 family_code, count 2: 555 635"}},
    {"ReadInsideARunOfTheMapShowsNegativeValues",
     [](ModbusMaster& m) {
         // Register 3008 has no name of its own in the log but is shown as an offset from the
         // start of its run. FF FE is read as signed, hence -2.
         std::int32_t out[1];
         m.read_registers(3008, 1, out);
     },
     [](const Bytes&) { return test::at_once(with_crc({0x01, 0x03, 0x02, 0xFF, 0xFE})); },
     true,
     {"10:00:00.000  ->  01 03 0B C0 00 01 86 12  |  read 3008 calib_value_s1+2, count 1",
      "10:00:00.005  <-  01 03 02 FF FE 78 34  |  read 3008 calib_value_s1+2, count 1: -2"}},
    {"WriteAndItsConfirmation",
     [](ModbusMaster& m) {
         const std::int32_t values[] = {1000, -1};
         m.write_registers(2016, 2, values);
     },
     [](const Bytes&) { return test::at_once(with_crc({0x01, 0x10, 0x07, 0xE0, 0x00, 0x02})); },
     true,
     {"10:00:00.000  ->  01 10 07 E0 00 02 04 03 E8 FF FF 5A 17  |  write 2016 range_end, count 2: 1000 -1",
      "10:00:00.005  <-  01 10 07 E0 00 02 41 4A  |  write 2016 range_end, count 2: confirmed"}},
    {"ExceptionReplyEndsInATimeOutAfterTheGap",
     [](ModbusMaster& m) {
         // Four registers call for 3 + 8 + 2 = 13 bytes, but the exception reply has only 5. The
         // master goes on waiting for the rest: 5 ms until the bytes came and 1001 ms more make
         // 1006.
         std::int32_t out[4];
         m.read_registers(1200, 4, out);
     },
     [](const Bytes&) { return test::at_once(with_crc({0x01, 0x83, 0x02})); },
     true,
     {"10:00:00.000  ->  01 03 04 B0 00 04 44 DE  |  read 1200, count 4",
      "10:00:01.006  <-  01 83 02 C0 F1  |  read 1200, count 4: exception 2 (illegal data address); "
      "time-out after 1006 ms: 5 of 13 bytes"}},
    {"CrcErrorNamesBothWords",
     [](ModbusMaster& m) {
         // The reply is passed without with_crc, so its last two bytes 12 34 stand as a wrong CRC.
         // The log gives both CRCs in the order of the bytes on the line.
         std::int32_t out[1];
         m.read_registers(2015, 1, out);
     },
     [](const Bytes&) { return test::at_once({0x01, 0x03, 0x02, 0x00, 0x05, 0x12, 0x34}); },
     true,
     {"10:00:00.000  ->  01 03 07 DF 00 01 B4 84  |  read 2015 range_start, count 1",
      "10:00:00.005  <-  01 03 02 00 05 12 34  |  read 2015 range_start, count 1: CRC error: received 1234, "
      "expected 7847"}},
    {"SilentUnit",
     [](ModbusMaster& m) {
         std::int32_t out[1];
         m.read_registers(1000, 1, out);
     },
     silent,
     true,
     {"10:00:00.000  ->  01 03 03 E8 00 01 04 7A  |  read 1000 family_code, count 1",
      "10:00:01.001  --  |  read 1000 family_code, count 1; time-out after 1001 ms: no reply"}},
    {"ClosedPort",
     [](ModbusMaster& m) {
         // With the port closed there is one line instead of two, and no time passes on the clock.
         std::int32_t out[1];
         m.read_registers(1000, 1, out);
     },
     silent,
     false,
     {"10:00:00.000  --  |  read 1000 family_code, count 1: not sent: port not open or the write refused"}},
};

TEST_P(TrafficLines, AreTheFramesWithTheirMeaning)
{
    EXPECT_EQ(lines_of(GetParam()), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Link, TrafficLines, ::testing::ValuesIn(log_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F has no parameter, so the cases are taken from the table by index: 3 is the
// exception reply, 5 the silent unit. A case inserted before them shifts both.
TEST_F(TrafficLines, MeaningFollowsTheLanguage)
{
    const LogCase& exception = log_cases[3];
    const auto german = lines_of(exception, Language::german);
    ASSERT_EQ(german.size(), 2u);
    EXPECT_EQ(german[1], "10:00:01.006  <-  01 83 02 C0 F1  |  Lesen 1200, Anzahl 4: Ausnahme 2 (unzulässige "
                         "Registeradresse); Time-Out nach 1006 ms: 5 von 13 Bytes");
    // Drops the German run's frames, but the clock runs on: the second request goes out at 1006 ms
    // and times out 1001 ms later, hence 02.007.
    ring.clear();
    const auto french = lines_of(log_cases[5], Language::french);
    EXPECT_EQ(french.back(), "10:00:02.007  --  |  lecture 1000 family_code, nombre 1; dépassement de temps "
                             "après 1001 ms : pas de réponse");
}

// The time is brought into one day of 86400000 ms. A plain C++ remainder would leave -1 negative,
// so times before midnight need their own check.
TEST(TrafficText, TimeOfDayWrapsAtMidnight)
{
    EXPECT_EQ(time_of_day_text(0), "00:00:00.000");
    EXPECT_EQ(time_of_day_text(23 * 3600000LL + 59 * 60000 + 59 * 1000 + 999), "23:59:59.999");
    EXPECT_EQ(time_of_day_text(24 * 3600000LL + 1), "00:00:00.001");
    EXPECT_EQ(time_of_day_text(-1), "23:59:59.999");
}

// Three bytes are held of a frame said to be 300 long, which the dots show. The reply's function
// byte is 06 while the frame belongs to function 3, so its meaning cannot be told.
TEST(TrafficText, ACutFrameSaysSoAndAGarbledReplyIsUnexpected)
{
    const std::uint8_t bytes[] = {0x01, 0x06, 0x00};
    TrafficFrame frame;
    frame.kind = TrafficKind::reply;
    frame.function = 3;
    frame.bytes = bytes;
    EXPECT_EQ(traffic_hex(frame, 300), "01 06 00 ...");
    EXPECT_EQ(traffic_meaning(frame, Catalogue(Language::english)), "unexpected reply");
}

}  // namespace
}  // namespace gnx
