/*
 * Runs the reading and writing of a unit's configuration against a simulated unit behind a
 * simulated serial port, and checks the exact Modbus requests, the registers left in the unit and
 * the messages shown to the user. The fixture wires port, unit, master and device image into one
 * context, which the transfer functions work on. A write first identifies the unit, then sends the
 * parameters and the command register 1003, then the chosen calibration groups and the command
 * register 1004. Many tests loop over cases on the same fixture, so they clear the recorded
 * requests and messages before each case. The later tests cut a write short at chosen requests and
 * check what it reports for each group.
 */
#include "unit/configuration_transfer.h"

#include <gtest/gtest.h>

#include "support/fake_unit.h"
#include "support/recording_user_port.h"

namespace gnx {
namespace {

using test::Request;

// Modbus function 3 reads holding registers and function 16 writes several registers; rd(1000, 9)
// therefore covers 1000..1008.
constexpr Request rd(int start, int count) { return {3, start, count}; }
constexpr Request wr(int start, int count) { return {16, start, count}; }

// Starts each test with an open port and a unit that is accepted without questions: family 555,
// firmware 635, and the same sensor type in unit and image. A test changes just the registers its
// case is about.
class ConfigurationTransferTest : public ::testing::Test {
protected:
    ConfigurationTransferTest()
    {
        port.open({"/dev/fake", 9600, std::nullopt});
        // Register 1000 holds the family number; with 556 in its place both reading and writing
        // are refused.
        unit.registers[1000] = 555;
        set_unit(635, 0);
    }

    // A unit of the given firmware whose connected sensor reports the firmware type of sensor_type.
    void set_unit(int firmware, int sensor_type)
    {
        unit.registers[1001] = static_cast<std::uint16_t>(firmware);
        // Inputs 1..3 report at 1006..1008. All three get the same type, so the sensor check
        // agrees whichever input it picks.
        for (int input = 1; input <= 3; ++input)
            unit.registers[1005 + input] = static_cast<std::uint16_t>(sensor_firmware_type(sensor_type));
        unit.registers[3192] = static_cast<std::uint16_t>(sensor_type);
        // The image must follow the unit's sensor type, or a later write would ask about a
        // mismatch.
        image.set_sensor_type(sensor_type);
    }

    // The order of these members matters: they are constructed from top to bottom, and the port
    // takes the clock, the unit the port, the master the port, clock, user and texts, and the
    // context all that it refers to.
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
    // From firmware 633 on, a second identification request covers 1125..1158. The first one takes
    // 125 registers, the most that Modbus allows in one read. The calibration is read in three
    // pieces, 123 + 123 + 95 = 341 registers, the count expected in CalibReadCount.
    struct Case {
        int firmware;
        std::vector<Request> requests;
    } cases[] = {
        {632, {rd(1000, 125), rd(2000, 87), rd(3000, 123), rd(3123, 123), rd(3246, 95)}},
        {633, {rd(1000, 125), rd(1125, 34), rd(2000, 87), rd(3000, 123), rd(3123, 123), rd(3246, 95)}},
    };
    for (const auto& c : cases) {
        // The unit outlives the case, so requests of the previous case would otherwise be compared
        // too.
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
    unit.registers[2016] = 1000;
    unit.registers[2034] = 40;
    // 0xFDE8 is 65000 unsigned; as a signed 16-bit value it is 65000 - 65536 = -536.
    unit.registers[3000] = 0xFDE8;
    // 3340 is the last of the 341 calibration registers, so this value shows that the third piece
    // lands at the right index.
    unit.registers[3340] = 4000;
    // 1158 is the last register of the second identification request; it arrives at index 158 as
    // -1, so identification values are sign-extended as well.
    unit.registers[1158] = 0xFFFF;
    ASSERT_TRUE(read_configuration(ctx));
    EXPECT_EQ(image.ParamBlock[param::range_end], 1000);
    EXPECT_EQ(image.CalibBlock[calib::brontis_ke], -536);
    EXPECT_EQ(image.CalibBlock[calib::output_cal_20ma + 2], 4000);
    EXPECT_EQ(image.IdentBlock[158], -1);
    // Accepting is a step of its own after the read: it clears init_screen and brings the
    // calibration just read into CalibShadow.
    accept_read_configuration(image);
    EXPECT_EQ(image.ParamBlock[param::init_screen], 0);
    EXPECT_EQ(image.CalibShadow[0], -536);
}

TEST_F(ConfigurationTransferTest, IncompatibleAndOldUnitsAreRefused)
{
    // Reading and writing have different lower limits: 599 is refused for both, 605 can be read
    // but not written, 610 passes both. One read request means that the read ended at the
    // identification; five are the full read without the second identification request, as these
    // versions are below 633. MsgId::count stands for no message.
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
        // Reset so that a configuration read in an earlier case cannot pass for one read now.
        image.ConfigPresent = false;
        EXPECT_EQ(read_configuration(ctx), c.read_ok);
        EXPECT_EQ(unit.requests.size(), c.read_requests);
        EXPECT_EQ(image.ConfigPresent, c.read_ok);
        unit.requests.clear();
        EXPECT_EQ(write_configuration(ctx, false, false), c.write_ok);
        if (!c.write_ok) {
            // The identification before a write takes 1000..1008: family, firmware and the types
            // reported at the three inputs. A refused write ends right there.
            EXPECT_EQ(unit.requests, (std::vector<Request>{rd(1000, 9)})) << "nothing written";
            ASSERT_FALSE(user.errors().empty());
            EXPECT_EQ(user.errors().back(), texts(c.message));
        }
    }
}

TEST_F(ConfigurationTransferTest, WriteGroupsFollowTheOverwriteOptions)
{
    // Without the baud option the parameters go out as 2000..2047 and 2050..2086, leaving out 2048
    // and 2049; with it, one request covers all 87. The I/O calibration is 3189..3190 and
    // 3335..3340, and the measurement calibration fills the ranges around it: 3000..3188 and
    // 3191..3334. These are split because Modbus allows at most 123 registers in one write. 1003
    // follows the parameters, and 1004 comes once after whichever calibration groups were sent.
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
        // The baud option is part of the image and stays set between cases, so each case assigns
        // it; the calibration options are arguments of the call.
        image.overwrite.baud_address = c.baud;
        EXPECT_TRUE(write_configuration(ctx, c.measurement, c.io)) << c.name;
        EXPECT_EQ(unit.requests.front(), rd(1000, 9)) << c.name;
        EXPECT_EQ(unit.writes(), c.writes) << c.name;
    }
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(ConfigurationTransferTest, WriteSendsTheImageAndKeepsTheUnitsOwnSerialSettings)
{
    // Each value tells its own index, so a shifted block would show: register 2047 must hold 147
    // and 2086 must hold 186.
    for (int i = 0; i < param::count; ++i) image.ParamBlock[i] = 100 + i;
    image.ParamBlock[param::range_start] = -1;
    // Values that differ from the image's 148 and 149, so overwriting them would be noticed.
    unit.registers[2048] = 0x0102;
    unit.registers[2049] = 17;
    ASSERT_TRUE(write_configuration(ctx, false, false));
    EXPECT_EQ(unit.registers[2015], 0xFFFF);
    EXPECT_EQ(unit.registers[2047], 147);
    EXPECT_EQ(unit.registers[2048], 0x0102);
    EXPECT_EQ(unit.registers[2049], 17);
    EXPECT_EQ(unit.registers[2086], 186);
    EXPECT_EQ(unit.registers[1003], 1);
    // No calibration was chosen, so its command register is left alone.
    EXPECT_EQ(unit.registers[1004], 0);
}

TEST_F(ConfigurationTransferTest, SensorCheckPicksTheInputAndAsksOnMismatch)
{
    // The expected firmware type comes from the image's sensor type, and the sensor type together
    // with sensors_in_use picks the input to compare. In the third case inputs 1 and 3 both report
    // the expected 31, yet the question comes because input 2 reports 50.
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
        image.set_sensor_type(c.sensor_type);
        image.CalibBlock[calib::sensors_in_use] = c.sensors_in_use;
        for (int k = 0; k < 3; ++k) unit.registers[1006 + k] = static_cast<std::uint16_t>(c.unit_types[k]);
        // A mismatch alone does not refuse the write: the user port confirms the question here,
        // and identification succeeds.
        EXPECT_TRUE(identify_for_write(ctx));
        EXPECT_EQ(user.questions().size(), c.asked ? 1u : 0u);
    }
}

TEST_F(ConfigurationTransferTest, DeclinedSensorMismatchWritesNothing)
{
    // Makes input 1 the one that is checked, the input given the wrong type on the next line.
    image.CalibBlock[calib::sensors_in_use] = 1;
    unit.registers[1006] = 31;  // a Pelvar sensor at input 1 of a Granex configuration
    user.answers = {false};
    // Both calibration groups are requested, so the empty list of writes below covers them as well
    // as the parameters.
    EXPECT_FALSE(write_configuration(ctx, true, true));
    EXPECT_TRUE(unit.writes().empty());
    EXPECT_EQ(user.questions(), (std::vector<std::string>{std::string(texts(MsgId::MsgSensorTypeMismatch))}));
}

TEST_F(ConfigurationTransferTest, WriteFailingHalfwayStopsBeforeTheCommandRegister)
{
    unit.silent_after = 2;  // the identification and the first parameter request answer
    EXPECT_FALSE(write_configuration(ctx, true, false));
    const auto writes = unit.writes();
    ASSERT_FALSE(writes.empty());
    // 1003 comes after both parameter requests. The second one, from 2050, gets no answer here, so
    // the command must not follow.
    for (const auto& w : writes) EXPECT_NE(w.start, 1003);
    // The link's own message comes first, then the summary. It lists just the groups this write
    // was asked for, so the I/O calibration has no line.
    EXPECT_EQ(user.errors(),
              (std::vector<std::string>{std::string(texts(MsgId::MsgLinkTimeout)),
                                        "The write was cut off. What the unit holds now:\n"
                                        "Parameters: possibly written (not confirmed)\n"
                                        "Measurement calibration: not written\nWrite again to complete it."}));
}

// What a write left of each group, by where it ended: a request that went
// out and was not confirmed may have been taken; a request the port refused
// or that a stop request came before was not sent. The summary follows the
// link's message whenever the write had begun.
TEST_F(ConfigurationTransferTest, WriteOutcomeSaysPerGroupWhatTheUnitMayHold)
{
    using End = WriteOutcome::End;
    using G = WriteGroup;
    using S = GroupState;
    using Groups = std::vector<std::pair<WriteGroup, GroupState>>;
    // Writes with both calibration groups: 2000, 2050, 1003, 3000, 3123,
    // 3191, 3314, 3189, 3335, 1004 (requests 1..10).
    struct Case {
        // The three numbers count differently. silent_after includes the identification: 3 lets it
        // and the requests to 2000 and 2050 through, so 1003 is the first without an answer.
        // refused_from and stop_before count write requests alone, so 1003 is number 3 there. A
        // group counts as written only once its command register is confirmed: with 1004 refused,
        // both calibration groups stay partly written although all their values were confirmed.
        const char* name;
        int silent_after;  // answered requests, the identification counted
        int refused_from;  // the port refuses from this write request on; 0: never
        int stop_before;   // a stop request is waiting before this write request; 0: none
        End end;
        Groups groups;
    } cases[] = {
        {"everything confirmed", -1, 0, 0, End::written,
         {{G::parameters, S::written}, {G::measurement, S::written}, {G::io, S::written}}},
        {"first parameter request unanswered", 1, 0, 0, End::cut_off,
         {{G::parameters, S::possibly_written}, {G::measurement, S::not_written}, {G::io, S::not_written}}},
        {"first parameter request refused by the port", -1, 1, 0, End::cut_off,
         {{G::parameters, S::not_written}, {G::measurement, S::not_written}, {G::io, S::not_written}}},
        {"second parameter request refused by the port", -1, 2, 0, End::cut_off,
         {{G::parameters, S::partly_written}, {G::measurement, S::not_written}, {G::io, S::not_written}}},
        {"1003 unanswered", 3, 0, 0, End::cut_off,
         {{G::parameters, S::possibly_written}, {G::measurement, S::not_written}, {G::io, S::not_written}}},
        {"first calibration request unanswered", 4, 0, 0, End::cut_off,
         {{G::parameters, S::written}, {G::measurement, S::possibly_written}, {G::io, S::not_written}}},
        {"last I/O request unanswered", 9, 0, 0, End::cut_off,
         {{G::parameters, S::written}, {G::measurement, S::partly_written}, {G::io, S::possibly_written}}},
        {"1004 unanswered leaves both calibration groups open", 10, 0, 0, End::cut_off,
         {{G::parameters, S::written}, {G::measurement, S::possibly_written}, {G::io, S::possibly_written}}},
        {"1004 refused by the port", -1, 10, 0, End::cut_off,
         {{G::parameters, S::written}, {G::measurement, S::partly_written}, {G::io, S::partly_written}}},
        {"stop before the first request", -1, 0, 1, End::stopped,
         {{G::parameters, S::not_written}, {G::measurement, S::not_written}, {G::io, S::not_written}}},
        {"stop before 1003", -1, 0, 3, End::stopped,
         {{G::parameters, S::partly_written}, {G::measurement, S::not_written}, {G::io, S::not_written}}},
        {"stop after 1003", -1, 0, 4, End::stopped,
         {{G::parameters, S::written}, {G::measurement, S::not_written}, {G::io, S::not_written}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clock, port, unit, user and master are new for each case, because a silent unit or a
        // refusing port would spoil the cases after it.
        test::FakeClock case_clock;
        test::FakeSerialPort case_port{case_clock};
        case_port.open({"/dev/fake", 9600, std::nullopt});
        test::FakeUnit case_unit{case_port};
        // Takes over the fixture's registers, so the identification accepts this unit too.
        case_unit.registers = unit.registers;
        case_unit.silent_after = c.silent_after;
        test::RecordingUserPort case_user;
        ModbusMaster case_master{case_port, case_clock, case_user, texts};
        int write_requests = 0;
        // The observer runs before the request reaches the port, so the refusal hits the very
        // request counted. The counter moves on function 16 alone, and since it starts at 1, a
        // refused_from of 0 never matches.
        case_master.set_request_observer([&](int function, int, int) {
            if (function == 16 && ++write_requests == c.refused_from) case_port.refuse_writes = true;
        });
        DeviceImage case_image = image;
        case_image.overwrite.baud_address = false;
        DeviceContext case_ctx{case_master, case_image, case_user, texts};
        int asked = 0;
        // The callback is asked once before each write request. With stop_before 3 the third call
        // returns true: the two parameter requests are out and 1003 is not sent.
        const WriteOutcome outcome =
            write_configuration(case_ctx, true, true, [&] { return ++asked == c.stop_before; });

        EXPECT_EQ(outcome.end, c.end);
        EXPECT_EQ(outcome.groups, c.groups);
        const auto errors = case_user.errors();
        // A completed write shows no message, so the checks on the summary apply to the unfinished
        // ones alone.
        if (c.end == End::written) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), write_outcome_text(outcome, texts));
        // The link's message first, when the link failed; none for a stop.
        EXPECT_EQ(errors.size(), c.end == End::cut_off ? 2u : 1u);
        // rfind with position 0 can match at the start alone, so a result of 0 means that the
        // summary opens with this text. A requested stop and a broken link have different
        // openings.
        EXPECT_EQ(errors.back().rfind(texts(c.end == End::stopped ? MsgId::MsgWriteStopped : MsgId::MsgWriteCutOff), 0),
                  0u);
        // Nothing goes out after the request the write ended at.
        const int sent_writes = static_cast<int>(case_unit.writes().size());
        if (c.stop_before > 0) {
            // The stop comes before the request is sent, so a stop before request 4 leaves three
            // writes at the unit.
            EXPECT_EQ(sent_writes, c.stop_before - 1);
        }
        if (c.refused_from > 0) {
            // A refused request never reaches the unit: refused at 10, nine writes have arrived.
            EXPECT_EQ(sent_writes, c.refused_from - 1);
        }
    }
}

TEST_F(ConfigurationTransferTest, WriteOutcomeTextInEachLanguage)
{
    // Built by hand, without any transfer, with a different state for each group so that three of
    // the wordings are seen.
    const WriteOutcome outcome{WriteOutcome::End::cut_off,
                               {{WriteGroup::parameters, GroupState::written},
                                {WriteGroup::measurement, GroupState::possibly_written},
                                {WriteGroup::io, GroupState::not_written}}};
    EXPECT_EQ(write_outcome_text(outcome, Catalogue(Language::german)),
              "Das Programmieren wurde abgebrochen. Stand im Gerät:\nParameter: übertragen\n"
              "Messwertkalibrierung: möglicherweise übertragen (nicht bestätigt)\n"
              "I/O Kalibrierung: nicht übertragen\nErneut programmieren, um die Übertragung abzuschließen.");
    EXPECT_EQ(write_outcome_text(outcome, Catalogue(Language::english)),
              "The write was cut off. What the unit holds now:\nParameters: written\n"
              "Measurement calibration: possibly written (not confirmed)\n"
              "I/O calibration: not written\nWrite again to complete it.");
    // With a single group in the outcome the text has a single group line; groups that were not
    // part of the write are not mentioned.
    const WriteOutcome stopped{WriteOutcome::End::stopped, {{WriteGroup::parameters, GroupState::partly_written}}};
    EXPECT_EQ(write_outcome_text(stopped, Catalogue(Language::french)),
              "La programmation a été arrêtée à la demande. État de l´appareil :\nParamètres: transmis en partie\n"
              "Programmez à nouveau pour terminer la transmission.");
}

// A value the register cannot hold as it is (outside -32768..65535) is
// never sent: the write names it and sends nothing, not even the
// identification. A value outside what is sent does not count, and both
// ends of the range go out as their 16-bit patterns.
TEST_F(ConfigurationTransferTest, ValueThatDoesNotFitItsRegisterIsNeverSent)
{
    // The limits span the signed and the unsigned reading of 16 bits. Whether a value counts
    // depends on the options of the write: 70000 in 2048 passes while the unit keeps its own
    // serial settings, and is refused once they are to be overwritten.
    struct Case {
        const char* name;
        int address;
        std::int32_t value;
        bool baud_address, measurement;
        const char* named;  // the line naming the register; empty: the write goes through
    } cases[] = {
        {"parameter above 65535", 2011, 70000, false, false, "2011 backlight_time: 70000"},
        {"measurement calibration below -32768", 3000, -40000, false, true, "3000 brontis_ke: -40000"},
        {"largest 32-bit value in the last parameter", 2086, 2147483647, false, false, "2086: 2147483647"},
        {"unit's own serial settings, not sent", 2048, 70000, false, false, ""},
        {"unit's own serial settings, sent", 2048, 70000, true, false, "2048 serial_settings: 70000"},
        {"measurement calibration not chosen", 3000, -40000, false, false, ""},
        {"65535 goes out as 0xFFFF", 2056, 65535, false, false, ""},
        {"-32768 goes out as 0x8000", 2056, -32768, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit.requests.clear();
        user.shown.clear();
        // Works on a copy, so that a value that does not fit stays within its case. The address
        // picks the block and the index: 2011 becomes ParamBlock[11] and 3000 becomes
        // CalibBlock[0].
        DeviceImage trial = image;
        trial.overwrite.baud_address = c.baud_address;
        (c.address < calib_base ? trial.ParamBlock[c.address - param_base] : trial.CalibBlock[c.address - calib_base]) =
            c.value;
        DeviceContext trial_ctx{master, trial, user, texts};
        const bool refused = *c.named != '\0';
        EXPECT_EQ(write_configuration(trial_ctx, c.measurement, false), !refused);
        if (refused) {
            EXPECT_TRUE(unit.requests.empty()) << "nothing sent";
            // The whole list of errors is compared: one message, with the register, its name if it
            // has one, and the value on the second line. 2086 appears without a name.
            EXPECT_EQ(user.errors(), std::vector<std::string>{std::string(texts(MsgId::MsgWriteValuesDoNotFit)) +
                                                              "\n" + c.named});
        } else {
            EXPECT_TRUE(user.errors().empty());
            if (c.address == 2056) {
                // The cast gives the bit pattern expected in the register: -32768 becomes 0x8000,
                // 65535 stays 0xFFFF.
                EXPECT_EQ(unit.registers[2056], static_cast<std::uint16_t>(c.value));
            }
        }
    }
}

TEST_F(ConfigurationTransferTest, FirmwareVersionText)
{
    // Version 0 gives an empty text rather than 0.00.
    image.set_firmware_version(0);
    EXPECT_EQ(fw_version_text(image, texts), "");
    image.set_firmware_version(635);
    // The number is shown in hundredths, 635 as 6.35. The point stays in German as well, and the
    // language comes from the catalogue passed in.
    EXPECT_EQ(fw_version_text(image, texts), "Device software version: 6.35");
    EXPECT_EQ(fw_version_text(image, Catalogue(Language::german)), "Gerätesoftwareversion: 6.35");
}

}  // namespace
}  // namespace gnx
