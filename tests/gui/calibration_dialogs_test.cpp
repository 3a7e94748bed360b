// The calibration dialogs behind the main window's buttons, offscreen and
// against the simulated unit: what each shows and enables, what "Speichern"
// stores and the editor then shows, and that every way out ends the poll,
// stores nothing and leaves the unit as it must be.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <bit>
#include <chrono>
#include <thread>

#include "support/calibration_fixture.h"

namespace gnx::test {
namespace {

const std::string lost_online = "Verbindung zum Gerät kann nicht aufgebaut werden. On-Line darstellung nicht möglich.";

// The float 1234.5 has the bits 0x449A5000 and is split low word first: 0x5000 = 20480 goes to
// 1085 and 0x449A = 17562 to 1086. Extra options are appended after the common ones.
std::vector<std::string> multi_unit(std::vector<std::string> more = {})
{
    std::vector<std::string> o = {"--sensor-type", "0", "--firmware", "635", "--set", "3005=7",
                                  "--set=1085=20480", "--set=1086=17562"};  // 1234.5 as the captured raw value
    o.insert(o.end(), more.begin(), more.end());
    return o;
}

bool contains(const std::vector<std::string>& all, const std::string& one)
{
    return std::find(all.begin(), all.end(), one) != all.end();
}

// Delivers the key straight to the widget and returns once it is handled, so no keyboard focus is
// needed offscreen.
void press(QWidget* w, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
}

TEST(CaptureDialog, PointOfASensorPageIsShownThenSaved)
{
    CalibrationFixture c(multi_unit());
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.read_unit());
    gui::CalibFull& d = *c.full;
    const gui::Controls& ui = d.controls();
    // The lambda runs while the dialog is open, and the result tells whether it opened at all.
    // Without the check on that result, a dialog that never came up would skip the expectations
    // inside unnoticed.
    const bool opened = c.click_with_dialog("cmd_cal_2_3", d, [&] {
        EXPECT_FALSE(ui.widget("cmd_ok")->isEnabled()) << "nothing to save before the first poll";
        EXPECT_TRUE(ui.text("pnl_qmax").isEmpty());
        EXPECT_TRUE(ui.widget("lbl_sens_err")->isHidden());
        EXPECT_TRUE(d.timer()->isActive());
        EXPECT_EQ(d.timer()->interval(), 1000);
        // The poll is called by hand, so the test need not wait for the 1000 ms interval. Only
        // this first poll fills the value and enables saving.
        d.Timer1Timer();
        EXPECT_EQ(ui.text("pnl_qmax"), "1234.500");
        EXPECT_TRUE(ui.widget("cmd_ok")->isEnabled());
        ui.button("cmd_ok")->click();
    });
    ASSERT_TRUE(opened);
    const auto sent = c.requests();
    // The command that goes out before the polls carries three words, the first being three times
    // the filter value stored in the calibration block.
    EXPECT_EQ(sent.front(), "write 1070 3 = " + std::to_string(3 * c.f->image().CalibBlock[calib::calib_filter]) + " 1 1");
    EXPECT_TRUE(contains(sent, "read 1005 120"));
    // A float takes two words, so point 3 of sensor 2 starts at offset 2 * (3 - 1) = 4.
    EXPECT_EQ(c.f->image().pair_float(calib::calib_raw_s2 + 4, Block::calib), 1234.5f);
    EXPECT_TRUE(c.f->ui().text("txt_raw_2_3").startsWith("1234")) << c.f->ui().text("txt_raw_2_3").toStdString();
    EXPECT_TRUE(c.f->ui().check("chk_ovr_calib")->isChecked()) << "a changed point goes with the next write";
    // Saving must stop the timer and also release PollBusy, the flag held in the session and not
    // in the dialog.
    EXPECT_FALSE(d.timer()->isActive());
    EXPECT_FALSE(c.f->session().PollBusy);
}

TEST(CaptureDialog, EveryWayOutEndsThePollAndStoresNothing)
{
    struct Way {
        const char* what;
        std::function<void(CalibrationFixture&)> leave;
        bool lost;
    };
    const std::vector<Way> ways = {
        {"Abbrechen", [](CalibrationFixture& c) { c.full->controls().button("cmd_abort")->click(); }, false},
        {"Escape", [](CalibrationFixture& c) { press(c.full.get(), Qt::Key_Escape); }, false},
        {"close box", [](CalibrationFixture& c) { c.full->close(); }, false},
        {"lost link",
         [](CalibrationFixture& c) {
             // With the unit silent the next poll fails, and the dialog has to close by itself;
             // nothing else in this entry closes it.
             ASSERT_TRUE(c.control("fault silent"));
             c.full->Timer1Timer();
         },
         true},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        // A new fixture for each way keeps the message list, the image and the injected fault of
        // one run out of the next.
        CalibrationFixture c(multi_unit());
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c.read_unit());
        // A copy, not a reference: the comparison after the dialog needs the block as it was
        // before.
        const DeviceImage before = c.f->image();
        ASSERT_TRUE(c.click_with_dialog("cmd_cal_1_1", *c.full, [&] {
            // One good poll first, so that there is a captured value which a wrong exit could
            // store.
            c.full->Timer1Timer();
            w.leave(c);
            EXPECT_FALSE(c.full->isVisible());
        }));
        EXPECT_FALSE(c.full->timer()->isActive());
        EXPECT_FALSE(c.f->session().PollBusy);
        EXPECT_EQ(c.f->image().CalibBlock, before.CalibBlock);
        EXPECT_FALSE(c.f->ui().check("chk_ovr_calib")->isChecked());
        // The whole list is compared, so the three ways chosen by the user must also raise no
        // message.
        EXPECT_EQ(c.f->user.errors(), w.lost ? std::vector<std::string>{lost_online} : std::vector<std::string>{});
    }
}

TEST(CaptureDialog, MissingSensorIsShownAndSaveStaysAvailable)
{
    // With 1005 set to 5 the poll reports a sensor error, but it only shows the label: the value
    // is still read, saving stays possible and the next poll runs as usual.
    CalibrationFixture c(multi_unit({"--set", "1005=5"}));
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.read_unit());
    ASSERT_TRUE(c.click_with_dialog("cmd_cal_2_1", *c.full, [&] {
        c.full->Timer1Timer();
        EXPECT_FALSE(c.full->controls().widget("lbl_sens_err")->isHidden());
        EXPECT_TRUE(c.full->controls().widget("cmd_ok")->isEnabled());
        c.full->Timer1Timer();
        EXPECT_EQ(c.full->controls().text("pnl_qmax"), "1234.500");
    }));
}

TEST(CaptureDialog, FailedCommandOpensNoDialog)
{
    CalibrationFixture c(multi_unit());
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.read_unit());
    ASSERT_TRUE(c.control("fault silent"));
    // The link is cut before the click, so the command sent ahead of the dialog fails and the
    // dialog must not open. Two messages follow, and the last one says that the function was
    // aborted.
    EXPECT_FALSE(c.click_with_dialog("cmd_cal_1", *c.full, [] {}));
    EXPECT_EQ(c.f->user.errors().size(), 2u);
    EXPECT_EQ(c.f->user.errors().back(), "Verbindung zum Gerät kann nicht aufgebaut werden. Funktion abgebrochen.");
}

const std::vector<std::string> density_unit = {"--sensor-type", "5", "--firmware", "635"};

TEST(LumioDialog, SaveWaitsForSamplesThenStoresThePoint)
{
    CalibrationFixture c(density_unit);
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.read_unit());
    gui::CalibLumio& d = *c.lumio;
    // Holding 1080 at 0 keeps the sample count at 0, which is the state in which saving must stay
    // disabled. The value is released again inside the dialog.
    ASSERT_TRUE(c.control("set 1080 0"));
    ASSERT_TRUE(c.click_with_dialog("cmd_lumio_3", d, [&] {
        // The index counts from 0, so the button for point 3 gives 2.
        EXPECT_EQ(d.calib_pt_idx(), 2);
        EXPECT_EQ(d.timer()->interval(), 500);
        d.Timer1Timer();
        EXPECT_FALSE(d.controls().widget("cmd_ok")->isEnabled()) << "no D sample yet";
        EXPECT_EQ(d.controls().text("pnl_n_d"), "0");
        EXPECT_TRUE(c.control("unset 1080"));
        // Real time has to pass here: calling the poll by hand does not make the simulated unit
        // deliver samples any sooner.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        d.Timer1Timer();
        EXPECT_TRUE(d.controls().widget("cmd_ok")->isEnabled());
        d.controls().button("cmd_ok")->click();
    }));
    const auto sent = c.requests();
    // Checked with an assertion because the entries are indexed next; with at least three of them
    // the final stop is also a request of its own, apart from the first two.
    ASSERT_GE(sent.size(), 3u);
    // The run is stopped before it is started, so the sequence begins with 0 and then 1.
    EXPECT_EQ(sent[0], "write 1072 1 = 0");
    EXPECT_EQ(sent[1], "write 1072 1 = 1");
    EXPECT_EQ(sent.back(), "write 1072 1 = 0") << "the run ends with a stop";
    const DeviceImage& image = c.f->image();
    // Index 2 is used in two ways: the sample counts take one word per point, giving offset 2,
    // while the raw values take two words, giving offset 4.
    EXPECT_GT(image.CalibBlock[calib::lumio_nd + 2], 0);
    EXPECT_EQ(image.CalibBlock[calib::lumio_raw_d + 4], image.IdentBlock[51]);
    EXPECT_EQ(c.f->ui().text("txt_lumio_raw_d_3").isEmpty(), false);
    EXPECT_TRUE(c.f->ui().check("chk_ovr_calib")->isChecked());
}

TEST(LumioDialog, CloseBoxAndSensorErrorStoreNothingAndStop)
{
    struct Way {
        const char* what;
        std::function<void(CalibrationFixture&)> leave;
        std::vector<std::string> errors;
    };
    const std::vector<Way> ways = {
        {"close box", [](CalibrationFixture& c) { c.lumio->close(); }, {}},
        {"sensor error",
         [](CalibrationFixture& c) {
             // Here the poll itself ends the dialog on a sensor error, unlike the capture dialog,
             // which shows a label and goes on.
             ASSERT_TRUE(c.control("set 1005 0"));
             c.lumio->Timer1Timer();
         },
         {"Sensorfehler"}},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        CalibrationFixture c(density_unit);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c.read_unit());
        const DeviceImage before = c.f->image();
        ASSERT_TRUE(c.click_with_dialog("cmd_lumio_1", *c.lumio, [&] {
            c.lumio->Timer1Timer();
            w.leave(c);
        }));
        // Both ways out must leave the measuring run stopped in the unit, so the stop has to be
        // the very last request.
        EXPECT_EQ(c.requests().back(), "write 1072 1 = 0");
        EXPECT_FALSE(c.lumio->timer()->isActive());
        EXPECT_EQ(c.f->image().CalibBlock, before.CalibBlock);
        EXPECT_EQ(c.f->user.errors(), w.errors);
    }
}

// The trim of output 1 at 4 mA with a stored trim.
struct TrimRun {
    // The trim is put into the image after the unit has been read, so that the read cannot replace
    // it. Each test has to assert ok first, since a failed start is only recorded here.
    explicit TrimRun(int stored) : c({"--sensor-type", "0", "--firmware", "635"})
    {
        ok = c.ok() && c.read_unit();
        c.f->image().CalibBlock[calib::output_cal_4ma] = stored;
    }
    gui::CalibOut& d() { return *c.out; }
    QSlider* track() { return c.out->track_bar(); }
    // The events are processed after the click because the dialog sends its writes from the event
    // loop; checking the requests without this would be too early.
    void click(const char* button)
    {
        c.out->controls().button(button)->click();
        QApplication::processEvents();
    }
    CalibrationFixture c;
    bool ok = false;
};

TEST(TrimDialog, ThreeStepsUpAreSentAsPairsAndTheLastIsSaved)
{
    TrimRun t(2000);
    ASSERT_TRUE(t.ok);
    ASSERT_TRUE(t.c.click_with_dialog("cmd_calib_4ma_1", t.d(), [&] {
        EXPECT_EQ(t.track()->value(), 2000);
        // Opening switches the output mode on before it sends the stored trim. Taking the requests
        // also empties the log, so the next check sees only what the steps have sent.
        EXPECT_EQ(t.c.requests(),
                  (std::vector<std::string>{"read 1000 9", "write 1035 1 = 1", "write 1036 1 = 2000"}));
        // Each click is followed by its own round of events, so no step is merged with the next:
        // 2001, 2002 and 2003 each go out with the mode write in front.
        for (int i = 0; i < 3; ++i) t.click("cmd_calout_up");
        EXPECT_EQ(t.c.requests(), (std::vector<std::string>{"write 1035 1 = 1", "write 1036 1 = 2001",
                                                              "write 1035 1 = 1", "write 1036 1 = 2002",
                                                              "write 1035 1 = 1", "write 1036 1 = 2003"}));
        EXPECT_EQ(t.d().controls().text("pnl_raw"), "2003");
        t.click("cmd_ok");
    }));
    // Saving sends just the switch-off. The new trim goes into the image, and the checked box
    // marks it for writing.
    EXPECT_EQ(t.c.requests(), std::vector<std::string>{"write 1035 1 = 0"});
    EXPECT_EQ(t.c.f->image().CalibBlock[calib::output_cal_4ma], 2003);
    EXPECT_TRUE(t.c.f->ui().check("chk_ovr_iocal")->isChecked());
    EXPECT_EQ(t.c.f->ui().bar("pgb_aout_4ma_1")->value(), 2003);
}

TEST(TrimDialog, StepsAtTheEndsSendNothing)
{
    struct Case {
        int stored;
        const char* button;
    };
    // 4095 and 1 are the ends of the slider. A step beyond them leaves its value as it was, so
    // there is no change to send.
    for (const Case& k : {Case{4095, "cmd_calout_up"}, Case{1, "cmd_calout_dn"}}) {
        TrimRun t(k.stored);
        ASSERT_TRUE(t.ok);
        ASSERT_TRUE(t.c.click_with_dialog("cmd_calib_4ma_1", t.d(), [&] {
            // Drops the requests made on opening; otherwise the check for an empty log after the
            // step would fail.
            t.c.requests();
            t.click(k.button);
            EXPECT_EQ(t.track()->value(), k.stored);
            EXPECT_TRUE(t.c.requests().empty());
            t.click("cmd_abort");
        }));
        // Leaving by abort must switch the output mode off even though no step was ever sent.
        EXPECT_EQ(t.c.requests(), std::vector<std::string>{"write 1035 1 = 0"});
    }
}

TEST(TrimDialog, ABurstOfMovesSendsOnlyTheNewest)
{
    TrimRun t(1000);
    ASSERT_TRUE(t.ok);
    ASSERT_TRUE(t.c.click_with_dialog("cmd_calib_4ma_1", t.d(), [&] {
        t.c.requests();
        // These 20 moves happen without a round of events between them, so the dialog has sent
        // none of them when the loop ends. The single round that follows sends one pair, for 3000;
        // a queue of all the values would keep the output trailing behind the slider.
        for (int v = 1100; v <= 3000; v += 100) t.track()->setValue(v);  // a drag faster than the line
        QApplication::processEvents();
        EXPECT_EQ(t.c.requests(), (std::vector<std::string>{"write 1035 1 = 1", "write 1036 1 = 3000"}));
        press(&t.d(), Qt::Key_Escape);
    }));
    EXPECT_EQ(t.c.requests(), std::vector<std::string>{"write 1035 1 = 0"});
    EXPECT_EQ(t.c.f->image().CalibBlock[calib::output_cal_4ma], 1000) << "Escape stores nothing";
    EXPECT_FALSE(t.c.f->ui().check("chk_ovr_iocal")->isChecked());
}

TEST(TrimDialog, RefusedModeWriteEndsTheDialogAndTheModeIsStillSwitchedOff)
{
    TrimRun t(1500);
    ASSERT_TRUE(t.ok);
    // The offset 1 selects output 2, in line with the button clicked below.
    const int stored = t.c.f->image().CalibBlock[calib::output_cal_20ma + 1];
    // Runs when the user is asked about the failed switch-off. The fault is lifted at that moment,
    // so the repeated attempt gets through; lifting it earlier would let the first attempt succeed
    // and no question would come up.
    t.c.f->user.on_confirm = [&] { EXPECT_TRUE(t.c.control("fault none")); };  // the unit is back
    ASSERT_TRUE(t.c.click_with_dialog("cmd_calib_20ma_2", t.d(), [&] {
        // The fault hits only 1035, the mode register. The step's mode write fails and closes the
        // dialog, and the first attempt to switch the mode off then fails in the same way.
        EXPECT_TRUE(t.c.control("fault silent at 1035"));
        t.click("cmd_calout_up");
        EXPECT_FALSE(t.d().isVisible());
    }));
    EXPECT_EQ(t.c.f->user.questions().size(), 1u) << "the failed switch-off was offered again";
    // The flag must be down once the second attempt has worked, since it would otherwise report an
    // output mode still left on.
    EXPECT_FALSE(t.c.f->session().output_mode_left_on);
    EXPECT_EQ(t.c.requests().back(), "write 1035 1 = 0");
    EXPECT_EQ(t.c.f->image().CalibBlock[calib::output_cal_20ma + 1], stored) << "nothing stored";
}

// Closing the program with a dialog open ends the dialog's procedure first,
// while the port is still open, then the window.
TEST(ClosingWithADialogOpen, TheProcedureEndsBeforeThePortCloses)
{
    struct Case {
        const char* button;
        int dialog;  // 0 out, 1 full, 2 lumio
        const char* last;
    };
    const std::vector<std::string> both = {"--sensor-type", "5", "--firmware", "635"};
    // The trim and the measuring run have something to switch off, so a write of 0 must come last.
    // The capture dialog has no such mode, and its last request is simply the read of its poll.
    for (const Case& k : {Case{"cmd_calib_4ma_2", 0, "write 1035 1 = 0"}, Case{"cmd_lumio_1", 2, "write 1072 1 = 0"},
                          Case{"cmd_cal_exp_d_1", 1, "read 1005 120"}}) {
        SCOPED_TRACE(k.button);
        CalibrationFixture c(both);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c.read_unit());
        // The order must match the numbers used in the cases: 0 out, 1 full, 2 lumio.
        QDialog* dialogs[] = {c.out.get(), c.full.get(), c.lumio.get()};
        ASSERT_TRUE(c.click_with_dialog(k.button, *dialogs[k.dialog], [&] {
            // The capture case expects a poll read as its last request, so one poll is made by
            // hand instead of waiting for the timer.
            if (k.dialog == 1) c.full->Timer1Timer();
            // The main window is closed from within the open dialog. The dialog has to go first,
            // and the port must still be open at this point because the switch-off is sent over
            // it.
            c.f->window().close();
            EXPECT_FALSE(dialogs[k.dialog]->isVisible());
            EXPECT_TRUE(c.f->session().PortOpen);
        }));
        // The window's own close is completed in this round of events, after the dialog's call has
        // returned; only then is the port checked as closed.
        QApplication::processEvents();
        EXPECT_FALSE(c.f->window().isVisible());
        EXPECT_FALSE(c.f->session().port().is_open()) << "the window closed after the dialog";
        EXPECT_EQ(c.requests().back(), k.last);
        EXPECT_FALSE(c.f->session().output_mode_on);
        EXPECT_FALSE(c.full->timer()->isActive());
        EXPECT_FALSE(c.f->session().PollBusy);
        EXPECT_TRUE(c.f->user.shown.empty());
    }
}

TEST(MainButtons, CurrentInputReferenceAndFactorReset)
{
    CalibrationFixture c({"--sensor-type", "5", "--firmware", "635", "--set", "1088=900"});
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.read_unit());
    // This button opens no dialog: the reading of 900 given to the unit at 1088 is stored as the
    // 20 mA point at once.
    c.f->ui().button("cmd_cin_cal20")->click();
    EXPECT_EQ(c.f->image().CalibBlock[calib::current_in_cal_20ma], 900);
    EXPECT_EQ(c.f->ui().bar("pgb_cin_cal20")->value(), 900);
    EXPECT_TRUE(c.f->ui().check("chk_ovr_iocal")->isChecked());

    // Empties the log so that the exact comparison below starts with the reference command.
    c.requests();
    c.f->ui().button("cmd_brontis_full")->click();
    // The order counts: the value 5 goes to 1084 and two words are read from 18 before the write
    // to 1003.
    EXPECT_EQ(c.requests(), (std::vector<std::string>{"write 1084 1 = 5", "read 18 2", "write 1003 1 = 32768"}));
    EXPECT_EQ(c.f->user.questions(), std::vector<std::string>{"Sensor einmessen?"});
    EXPECT_EQ(c.f->user.infos(), std::vector<std::string>{"Anforderung gesendet!"});
    EXPECT_FALSE(c.f->ui().text("txt_d100_raw").isEmpty());
    EXPECT_TRUE(c.f->ui().check("chk_ovr_calib")->isChecked());

    // A value other than the reset one is planted first, so that "1.00" on the panel can only come
    // from the button.
    c.f->image().ParamBlock[param::autocal_factor] = 137;
    c.f->ui().button("cmd_reset_ac")->click();
    EXPECT_EQ(c.f->ui().text("pnl_ac_factor"), "1.00");
    EXPECT_TRUE(c.requests().empty()) << "the factor goes with the next write";
}

}  // namespace
}  // namespace gnx::test
