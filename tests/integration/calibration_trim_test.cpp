// Trimming the analog outputs against the simulated unit: mode and output
// pairs with their values, moves the unit already holds, stored trims out of
// range, "Speichern" and "Abbrechen", and above all a unit that must never be
// left in output-calibration mode while it can still be reached.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "calibration/output_trim.h"
#include "support/unit_session.h"

namespace gnx::test {
namespace {

// Writing 1 here puts the unit into output calibration and 0 ends it. The image mirrors the
// register in IdentBlock[35], which the later tests check beside the unit's own value.
constexpr int mode_register = 1035;
constexpr int output_current_1 = 40;  // hundredths of a mA

// The trial current reaches the plant through output 1 of the simulated unit.
TEST(OutputTrim, StoredTrimThenEachStepAsAPairThenModeOff)
{
    // begin() identifies the unit with one read, switches the mode on and then drives the output
    // with the stored trim. From there each move is again a pair of mode write and output write,
    // and finish() ends with the mode write of 0.
    UnitSession u;
    ASSERT_TRUE(u.ok());
    DeviceImage& image = u.session.image;
    image.set_sensor_type(0);
    image.CalibBlock[calib::output_cal_4ma] = 2000;
    OutputTrim trim(u.session, trim_target(false, 0));
    ASSERT_TRUE(trim.begin());
    EXPECT_EQ(trim.start_position(), 2000);
    EXPECT_EQ(describe(u.requests()),
              (std::vector<std::string>{"read 1000 9", "write 1035 1 = 1", "write 1036 1 = 2000"}));
    EXPECT_EQ(u.unit_register(output_current_1), 1172) << "2000 x 24 / 4095 mA";
    // unit_register() is itself a read that shows up in the trace. Emptying the list here keeps it
    // out of the comparison that follows.
    u.requests();

    for (int p : {2001, 2002, 2003}) EXPECT_TRUE(trim.request(p));
    // The unit has already confirmed 2003, so this call succeeds without sending anything. The
    // expected list therefore holds three pairs for four calls.
    EXPECT_TRUE(trim.request(2003));
    EXPECT_EQ(describe(u.requests()),
              (std::vector<std::string>{"write 1035 1 = 1", "write 1036 1 = 2001", "write 1035 1 = 1",
                                        "write 1036 1 = 2002", "write 1035 1 = 1", "write 1036 1 = 2003"}))
        << "a position the unit holds is not sent again";
    EXPECT_EQ(trim.acknowledged(), 2003);

    // Finishing with true copies the last confirmed position into the image and marks the I/O
    // calibration for overwriting; the unit only gets the mode write.
    trim.finish(true);
    EXPECT_EQ(describe(u.requests()), std::vector<std::string>{"write 1035 1 = 0"});
    EXPECT_EQ(image.CalibBlock[calib::output_cal_4ma], 2003);
    EXPECT_TRUE(image.overwrite.io_calib);
    EXPECT_EQ(u.unit_register(mode_register), 0);
    EXPECT_FALSE(u.session.output_mode_left_on);
    EXPECT_TRUE(u.user.shown.empty());
}

// The output number selects the register that is driven: 0 is 1036, 1 is 1037 and 2 is 1073. The 4
// or 20 mA choice only changes which trim entry is used. A stored trim is brought into 1 to 4095
// before it is sent, so 5000 starts at 4095, and both -7 and 0 start at 1.
TEST(OutputTrim, TargetsAndStoredTrimsOutsideTheRange)
{
    struct Case {
        bool twenty;
        int output;
        std::int32_t stored;
        std::string drive;  // the pair's output write
        int start;
    };
    const std::vector<Case> cases = {
        {false, 1, 5000, "write 1037 1 = 4095", 4095},
        {true, 2, -7, "write 1073 1 = 1", 1},
        {true, 0, 0, "write 1036 1 = 1", 1},
        {false, 2, 4095, "write 1073 1 = 4095", 4095},
    };
    for (const Case& c : cases) {
        UnitSession u;
        ASSERT_TRUE(u.ok());
        const TrimTarget target = trim_target(c.twenty, c.output);
        u.session.image.set_sensor_type(0);
        u.session.image.CalibBlock[target.trim_index] = c.stored;
        OutputTrim trim(u.session, target);
        ASSERT_TRUE(trim.begin());
        const auto sent = describe(u.requests());
        // The three requests are the identification, the mode write and the output write. The size
        // must hold before the third is looked at.
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(sent[2], c.drive) << "the output is driven with what the track bar shows";
        EXPECT_EQ(trim.start_position(), c.start);
        EXPECT_TRUE(trim.request(c.start + 1 > 4095 ? 4095 : c.start)) << "no move";
        EXPECT_TRUE(u.requests().empty());
        trim.finish(false);
        // The limited start value is used for driving only. After a cancel the stored 5000 is
        // still 5000 and not 4095.
        EXPECT_EQ(u.session.image.CalibBlock[target.trim_index], c.stored) << "Abbrechen keeps the stored trim";
    }
}

// The trial value reaches the unit at once, but the image learns of it only when finish() is
// called with true. After a cancel the entry still holds 3400, although the unit was driven with
// 3500.
TEST(OutputTrim, AbortAfterMovingLeavesTheTrimAndTheMode)
{
    UnitSession u;
    ASSERT_TRUE(u.ok());
    u.session.image.set_sensor_type(0);
    // Each of the two trims has one entry per output, so the entry for output 1 lies one past that
    // for output 0.
    u.session.image.CalibBlock[calib::output_cal_20ma + 1] = 3400;
    OutputTrim trim(u.session, trim_target(true, 1));
    ASSERT_TRUE(trim.begin());
    ASSERT_TRUE(trim.request(3500));
    EXPECT_EQ(u.unit_register(1037), 3500) << "the unit saw the trial value";
    u.requests();
    trim.finish(false);
    EXPECT_EQ(describe(u.requests()), std::vector<std::string>{"write 1035 1 = 0"});
    EXPECT_EQ(u.session.image.CalibBlock[calib::output_cal_20ma + 1], 3400);
    EXPECT_FALSE(u.session.image.overwrite.io_calib);
    EXPECT_EQ(u.unit_register(mode_register), 0);
}

// Without an identification the mode was never switched on, so there is nothing to switch off.
// Even finish(true) must then send no write and store no trim.
TEST(OutputTrim, FailedIdentificationStartsNothing)
{
    UnitSession u;
    ASSERT_TRUE(u.ok());
    ASSERT_TRUE(u.control("fault silent"));
    OutputTrim trim(u.session, trim_target(false, 0));
    EXPECT_FALSE(trim.begin());
    EXPECT_FALSE(trim.identified());
    trim.finish(true);
    // The attempts to identify the unit may appear in the trace, but each of them has to be a
    // read.
    for (const TracedRequest& r : u.requests()) EXPECT_EQ(r.verb, "read") << describe(r);
    EXPECT_EQ(u.session.image.CalibBlock[calib::output_cal_4ma], 0);
}

// A refused mode write ends the dialog; a refused output write keeps the old
// setting so the next move sends again; "Speichern" keeps only what the unit took.
TEST(OutputTrim, FailedWritesKeepWhatTheUnitConfirmed)
{
    UnitSession u;
    ASSERT_TRUE(u.ok());
    u.session.image.set_sensor_type(0);
    u.session.image.CalibBlock[calib::output_cal_4ma] = 700;
    OutputTrim trim(u.session, trim_target(false, 0));
    ASSERT_TRUE(trim.begin());

    // The mode write of the pair still gets its answer and only the output write fails. The move
    // returns true and the confirmed position stays at 700.
    ASSERT_TRUE(u.control("fault silent at 1036"));
    EXPECT_TRUE(trim.request(710)) << "the dialog stays open";
    EXPECT_EQ(trim.acknowledged(), 700);
    ASSERT_TRUE(u.control("fault none"));
    // Because 700 is still the confirmed position, 710 counts as a move and is sent. Had the
    // failed attempt been recorded as held, this call would have sent nothing.
    EXPECT_TRUE(trim.request(710)) << "sent again";
    EXPECT_EQ(trim.acknowledged(), 710);

    // Now the first write of the pair fails, so 720 is never sent to the output and the call
    // returns false.
    ASSERT_TRUE(u.control("fault silent at 1035"));
    EXPECT_FALSE(trim.request(720)) << "the dialog ends";
    EXPECT_EQ(trim.acknowledged(), 710);
    // The link has to work again here, or finish() could not switch the mode off and would ask the
    // user.
    ASSERT_TRUE(u.control("fault none"));
    trim.finish(true);
    // What is saved is 710, the last position the unit confirmed, not the requested 720.
    EXPECT_EQ(u.session.image.CalibBlock[calib::output_cal_4ma], 710);
    EXPECT_EQ(u.unit_register(mode_register), 0);
}

// finish() repeats the mode write for as long as the user agrees. Here the first attempt fails and
// brings up question one, the second fails and brings up question two, and the third succeeds
// because the fault was lifted in between.
TEST(OutputTrim, ModeOffIsOfferedAgainUntilTheUnitTakesIt)
{
    UnitSession u;
    ASSERT_TRUE(u.ok());
    Session& s = u.session;
    s.image.set_sensor_type(0);
    OutputTrim trim(s, trim_target(false, 0));
    ASSERT_TRUE(trim.begin());
    ASSERT_TRUE(u.control("fault silent at 1035"));
    // The user tries again twice; before the second try the unit is back.
    u.user.answers = {true, true};
    // The callback runs when the question is already recorded, so a count of two means the second
    // question is open and the next attempt will find the unit answering.
    u.user.on_confirm = [&] {
        if (u.user.questions().size() == 2) {
            EXPECT_TRUE(u.control("fault none"));
        }
    };
    trim.finish(false);
    EXPECT_EQ(u.user.questions().size(), 2u);
    EXPECT_NE(u.user.questions()[0].find("Erneut versuchen?"), std::string::npos);
    EXPECT_TRUE(u.user.infos().empty());
    EXPECT_FALSE(s.output_mode_left_on);
    EXPECT_EQ(s.image.IdentBlock[35], 0);
    EXPECT_EQ(u.unit_register(mode_register), 0);
}

// When the user gives up, the session remembers that the mode is still on and for which output.
// The image keeps 1 for the mode, in line with what the unit last confirmed.
TEST(OutputTrim, ModeOffGivenUpIsRememberedNotPretended)
{
    UnitSession u;
    ASSERT_TRUE(u.ok());
    Session& s = u.session;
    s.image.set_sensor_type(0);
    OutputTrim trim(s, trim_target(true, 0));
    ASSERT_TRUE(trim.begin());
    ASSERT_TRUE(u.control("fault silent at 1035"));
    u.user.default_answer = false;
    trim.finish(true);
    EXPECT_EQ(u.user.questions().size(), 1u);
    EXPECT_TRUE(s.output_mode_left_on);
    EXPECT_EQ(s.image.IdentBlock[35], 1) << "the image does not pretend the unit left the mode";
    EXPECT_EQ(s.output_mode_output, 0);
    EXPECT_EQ(u.user.shown.size(), 1u) << "the question alone: its attempts show no link message";
    // The stored trim was 0, which begin() raised to 1 before driving the output. The unit
    // confirmed that 1, so saving stores it although the user made no move.
    EXPECT_EQ(s.image.CalibBlock[calib::output_cal_20ma], 1) << "the setting the unit confirmed is kept";
    ASSERT_TRUE(u.control("fault none"));
}

// A mode left on is cleared by the session's link, not by the dialog. The next request that gets
// an answer is followed at once by the mode write of 0.
TEST(OutputTrim, ALeftModeIsSwitchedOffAtTheNextContact)
{
    UnitSession u;
    ASSERT_TRUE(u.ok());
    Session& s = u.session;
    s.image.set_sensor_type(0);
    OutputTrim trim(s, trim_target(false, 2));
    ASSERT_TRUE(trim.begin());
    ASSERT_TRUE(u.control("fault silent at 1035"));
    u.user.default_answer = false;
    trim.finish(false);
    ASSERT_TRUE(s.output_mode_left_on);
    ASSERT_TRUE(u.control("fault none"));
    u.requests();

    std::int32_t family = 0;
    // The caller's read goes first and its reply proves that the unit is back. The additional
    // write must neither change the value handed to the caller nor the result of the call.
    EXPECT_EQ(s.master().read_registers(1000, 1, &family), LinkResult::link_ok);
    EXPECT_EQ(family, 555) << "the reply that came is the caller's";
    EXPECT_EQ(describe(u.requests()), (std::vector<std::string>{"read 1000 1", "write 1035 1 = 0"}));
    EXPECT_FALSE(s.output_mode_left_on);
    EXPECT_EQ(s.image.IdentBlock[35], 0);
    EXPECT_EQ(u.unit_register(mode_register), 0);
    // The only request left is the test's own read of the mode register one line above. A second
    // switch-off would show up here as another write.
    EXPECT_EQ(describe(u.requests()), std::vector<std::string>{"read 1035 1"}) << "switched off once";
}

TEST(OutputTrim, AUnitThatLeftTheModeByItselfIsPutBackByTheNextMove)
{
    // The unit ends the mode by itself after 150 ms. The pause below is twice as long, so the mode
    // is surely over before the next move.
    UnitSession u({"--output-cal-watchdog", "150"});
    ASSERT_TRUE(u.ok());
    u.session.image.set_sensor_type(0);
    u.session.image.CalibBlock[calib::output_cal_4ma] = 700;
    OutputTrim trim(u.session, trim_target(false, 0));
    ASSERT_TRUE(trim.begin());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(u.unit_register(mode_register), 0) << "the unit's watchdog ended the mode";
    // This move works because the mode write is part of every pair. If only begin() switched the
    // mode on, 701 would arrive at a unit that had already left it.
    ASSERT_TRUE(trim.request(701));
    EXPECT_EQ(u.unit_register(mode_register), 1);
    EXPECT_EQ(u.unit_register(1036), 701);
    trim.finish(true);
    EXPECT_EQ(u.unit_register(mode_register), 0);
}

}  // namespace
}  // namespace gnx::test
