/*
 * Checks how a configuration is read from and written to a unit, by the exact register requests
 * sent to a fake unit and the messages shown to the user. The fixture connects a Modbus master to
 * the fake port and unit; a test seeds registers or image cells, runs a transfer and compares the
 * request log, the registers or the image. Unit and image start with the same sensor type, so the
 * sensor check passes until a test makes them differ. Cases of one test share a fixture, so the
 * loops clear the logs and set what the next case depends on.
 */
#include "device/configuration_transfer.h"

#include <gtest/gtest.h>

#include "support/fake_unit.h"
#include "support/recording_user_port.h"

namespace gnx {
namespace {

using test::Request;

// Modbus function 3 reads holding registers, function 16 writes several registers at once.
constexpr Request rd(int start, int count) { return {3, start, count}; }
constexpr Request wr(int start, int count) { return {16, start, count}; }

class ConfigurationTransferTest : public ::testing::Test {
protected:
    ConfigurationTransferTest()
    {
        // Family 555 with firmware 635 and sensor type 0 is a unit that both reading and writing
        // accept; tests change it from there.
        port.open({"/dev/fake", 9600, std::nullopt});
        unit.registers[1000] = 555;
        set_unit(635, 0);
    }

    // A unit of the given firmware whose connected sensor reports the firmware type of sensor_type.
    void set_unit(int firmware, int sensor_type)
    {
        unit.registers[1001] = static_cast<std::uint16_t>(firmware);
        // Fills registers 1006 to 1008 alike, so the sensor check finds a match whichever input it
        // picks.
        for (int input = 1; input <= 3; ++input)
            unit.registers[1005 + input] = static_cast<std::uint16_t>(sensor_firmware_type(sensor_type));
        unit.registers[3192] = static_cast<std::uint16_t>(sensor_type);
        image.set_sensor_type(sensor_type);
    }

    // The order matters: members are built from top to bottom, and each one takes references to
    // those above it.
    test::FakeClock clock;
    test::FakeSerialPort port{clock};
    test::FakeUnit unit{port};
    test::RecordingUserPort user;
    Catalogue texts{Language::english};
    ModbusMaster master{port, clock, user, texts};
    DeviceImage image;
    DeviceContext ctx{master, image, user, texts};
};

TEST_F(ConfigurationTransferTest, ReadRequestsFollowTheFirmware)
{
    // From firmware 633 on, a second identification request fetches registers 1125 to 1158. The
    // calibration takes three requests because Modbus limits a read to 125 registers: 123 + 123 +
    // 95 = 341, the count expected in CalibReadCount.
    struct Case {
        int firmware;
        std::vector<Request> requests;
    } cases[] = {
        {632, {rd(1000, 125), rd(2000, 87), rd(3000, 123), rd(3123, 123), rd(3246, 95)}},
        {633, {rd(1000, 125), rd(1125, 34), rd(2000, 87), rd(3000, 123), rd(3123, 123), rd(3246, 95)}},
    };
    for (const auto& c : cases) {
        unit.requests.clear();
        set_unit(c.firmware, 0);
        EXPECT_TRUE(read_configuration(ctx));
        EXPECT_EQ(unit.requests, c.requests) << c.firmware;
        EXPECT_TRUE(image.ConfigPresent);
        EXPECT_EQ(image.CalibReadCount, 341);
    }
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(ConfigurationTransferTest, ReadStoresSignExtendedValuesAndClearsInitScreenWhenAccepted)
{
    // Registers are unsigned 16-bit words, the image holds signed values: 0xFDE8 is 65000, and
    // 65000 - 65536 = -536. Registers 1158 and 3340 are the last ones of their blocks, so they
    // also show that the final request lands in the right cells.
    unit.registers[2016] = 1000;
    unit.registers[2034] = 40;
    unit.registers[3000] = 0xFDE8;
    unit.registers[3340] = 4000;
    unit.registers[1158] = 0xFFFF;
    ASSERT_TRUE(read_configuration(ctx));
    EXPECT_EQ(image.ParamBlock[param::range_end], 1000);
    EXPECT_EQ(image.CalibBlock[calib::brontis_ke], -536);
    EXPECT_EQ(image.CalibBlock[calib::output_cal_20ma + 2], 4000);
    EXPECT_EQ(image.IdentBlock[158], -1);
    accept_read_configuration(image);
    EXPECT_EQ(image.ParamBlock[param::init_screen], 0);
    EXPECT_EQ(image.CalibShadow[0], -536);
}

TEST_F(ConfigurationTransferTest, IncompatibleAndOldUnitsAreRefused)
{
    // Reading and writing have different firmware limits: 605 can be read but not written, 610
    // both. A refused read stops after its first request. MsgId::count stands for no message and
    // is not looked up, since that case writes successfully.
    struct Case {
        int family, firmware;
        bool read_ok, write_ok;
        MsgId message;
        std::size_t read_requests;
    } cases[] = {
        {556, 635, false, false, MsgId::MsgNotCompatible, 1},
        {555, 599, false, false, MsgId::MsgFirmwareUnsupported, 1},
        {555, 605, true, false, MsgId::MsgFirmwareUnsupported, 5},
        {555, 610, true, true, MsgId::count, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        unit.registers[1000] = static_cast<std::uint16_t>(c.family);
        set_unit(c.firmware, 0);
        user.shown.clear();
        unit.requests.clear();
        // Cleared so that the flag can only come from this case's read.
        image.ConfigPresent = false;
        EXPECT_EQ(read_configuration(ctx), c.read_ok);
        EXPECT_EQ(unit.requests.size(), c.read_requests);
        EXPECT_EQ(image.ConfigPresent, c.read_ok);
        unit.requests.clear();
        EXPECT_EQ(write_configuration(ctx, false, false), c.write_ok);
        if (!c.write_ok) {
            // A write begins by reading 1000 to 1008, which covers the family, the firmware and
            // the three sensor types; a refusal ends it there.
            EXPECT_EQ(unit.requests, (std::vector<Request>{rd(1000, 9)})) << "nothing written";
            ASSERT_FALSE(user.errors().empty());
            // The read above may have shown an error of its own, so the latest one is compared.
            EXPECT_EQ(user.errors().back(), texts(c.message));
        }
    }
}

TEST_F(ConfigurationTransferTest, WriteGroupsFollowTheOverwriteOptions)
{
    // Without the baud option, the parameters go out as 2000 to 2047 and 2050 to 2086, leaving out
    // 2048 and 2049. The measurement calibration leaves out 3189, 3190 and 3335 to 3340, which
    // belong to the io calibration: 333 + 8 = 341 registers together. Register 1003 follows the
    // parameters; 1004 comes last, once, if either calibration was written.
    struct Case {
        const char* name;
        bool baud, measurement, io;
        std::vector<Request> writes;
    } cases[] = {
        {"nothing ticked", false, false, false, {wr(2000, 48), wr(2050, 37), wr(1003, 1)}},
        {"baud and address", true, false, false, {wr(2000, 87), wr(1003, 1)}},
        {"io calibration only",
         false,
         false,
         true,
         {wr(2000, 48), wr(2050, 37), wr(1003, 1), wr(3189, 2), wr(3335, 6), wr(1004, 1)}},
        {"measurement calibration",
         false,
         true,
         false,
         {wr(2000, 48), wr(2050, 37), wr(1003, 1), wr(3000, 123), wr(3123, 66), wr(3191, 123), wr(3314, 21),
          wr(1004, 1)}},
        {"everything",
         true,
         true,
         true,
         {wr(2000, 87), wr(1003, 1), wr(3000, 123), wr(3123, 66), wr(3191, 123), wr(3314, 21), wr(3189, 2),
          wr(3335, 6), wr(1004, 1)}},
    };
    for (const auto& c : cases) {
        unit.requests.clear();
        image.overwrite.baud_address = c.baud;
        EXPECT_TRUE(write_configuration(ctx, c.measurement, c.io)) << c.name;
        EXPECT_EQ(unit.requests.front(), rd(1000, 9)) << c.name;
        EXPECT_EQ(unit.writes(), c.writes) << c.name;
    }
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(ConfigurationTransferTest, WriteSendsTheImageAndKeepsTheUnitsOwnSerialSettings)
{
    // Each cell gets a value that tells its index, so a shifted register shows up: 2047 must hold
    // 100 + 47 = 147 and 2086 must hold 186. Cells 48 and 49 hold 148 and 149, which must not
    // reach the unit. The -1 goes out as 0xFFFF.
    for (int i = 0; i < param::count; ++i) image.ParamBlock[i] = 100 + i;
    image.ParamBlock[param::range_start] = -1;
    unit.registers[2048] = 0x0102;
    unit.registers[2049] = 17;
    ASSERT_TRUE(write_configuration(ctx, false, false));
    EXPECT_EQ(unit.registers[2015], 0xFFFF);
    EXPECT_EQ(unit.registers[2047], 147);
    EXPECT_EQ(unit.registers[2048], 0x0102);
    EXPECT_EQ(unit.registers[2049], 17);
    EXPECT_EQ(unit.registers[2086], 186);
    EXPECT_EQ(unit.registers[1003], 1);
    EXPECT_EQ(unit.registers[1004], 0);
}

TEST_F(ConfigurationTransferTest, SensorCheckPicksTheInputAndAsksOnMismatch)
{
    // The third case shows that only the chosen input counts: inputs 1 and 3 report the matching
    // 31, but input 2 is the one in use and reports 50, so the user is asked.
    struct Case {
        const char* name;
        int sensor_type;
        int sensors_in_use;
        std::array<int, 3> unit_types;  // firmware types reported at inputs 1..3
        bool asked;
    } cases[] = {
        {"Brontis checks input 1 whatever 3005 holds", 5, 2, {60, 0, 0}, false},
        {"Pelvar with only sensor 2 in use checks 1007", 1, 2, {0, 31, 0}, false},
        {"Pelvar with only sensor 2 in use and a wrong 1007", 1, 2, {31, 50, 31}, true},
        {"Quenta with no sensor in use checks input 3", 9, 0, {0, 0, 18}, false},
        {"Granex reporting a Pelvar sensor", 0, 1, {31, 50, 50}, true},
        {"unknown code passes unchecked", 13, 1, {0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user.shown.clear();
        // Only the image's type changes here; set_unit would make the unit's reported types match
        // it.
        image.set_sensor_type(c.sensor_type);
        image.CalibBlock[calib::sensors_in_use] = c.sensors_in_use;
        for (int k = 0; k < 3; ++k) unit.registers[1006 + k] = static_cast<std::uint16_t>(c.unit_types[k]);
        // True even after a question: a mismatch alone does not refuse the write, a declined
        // answer does, as the next test shows.
        EXPECT_TRUE(identify_for_write(ctx));
        EXPECT_EQ(user.questions().size(), c.asked ? 1u : 0u);
    }
}

TEST_F(ConfigurationTransferTest, DeclinedSensorMismatchWritesNothing)
{
    image.CalibBlock[calib::sensors_in_use] = 1;
    unit.registers[1006] = 31;  // a Pelvar sensor at input 1 of a Granex configuration
    // Both calibrations are requested below, so the refusal has to hold back every group.
    user.answers = {false};
    EXPECT_FALSE(write_configuration(ctx, true, true));
    EXPECT_TRUE(unit.writes().empty());
    EXPECT_EQ(user.questions(), (std::vector<std::string>{std::string(texts(MsgId::MsgSensorTypeMismatch))}));
}

TEST_F(ConfigurationTransferTest, WriteFailingHalfwayStopsBeforeTheCommandRegister)
{
    // The parameters go out in two requests here, so the silence hits the second, at 2050. That
    // makes them partly written, while the measurement calibration has not begun. The io
    // calibration was not requested and is absent from the message.
    unit.silent_after = 2;  // the identification and the first parameter request answer
    EXPECT_FALSE(write_configuration(ctx, true, false));
    const auto writes = unit.writes();
    ASSERT_FALSE(writes.empty());
    for (const auto& w : writes) EXPECT_NE(w.start, 1003);
    EXPECT_EQ(user.errors(),
              (std::vector<std::string>{std::string(texts(MsgId::MsgLinkTimeout)),
                                        "The write was cut off. The unit holds only part of the new configuration, "
                                        "the rest is as it was:\nParameters: partly written\n"
                                        "Measurement calibration: not written\nWrite again to complete it."}));
}

TEST_F(ConfigurationTransferTest, FirmwareVersionText)
{
    // The version is held in hundredths, so 635 reads 6.35; 0 gives no text at all.
    image.set_firmware_version(0);
    EXPECT_EQ(fw_version_text(image, texts), "");
    image.set_firmware_version(635);
    EXPECT_EQ(fw_version_text(image, texts), "Device software version: 6.35");
    EXPECT_EQ(fw_version_text(image, Catalogue(Language::german)), "Gerätesoftwareversion: 6.35");
}

}  // namespace
}  // namespace gnx
