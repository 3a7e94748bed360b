// The calibration dialogs as the user sees them while they run, in each
// language: captions whole, nothing on top of anything else, the window fits
// a laptop screen. With GNX_CALIB_SHOTS set the pictures are kept there
// (NAME_LANG.png) to be looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "support/calibration_fixture.h"
#include "support/layout_checks.h"

namespace gnx::test {
namespace {

// One run: the main window's button opens the dialog whose objectName is name, and sim holds the
// simulator's options. name and lang also make up the test's name and the picture's file name, so
// each pair may occur once.
struct ShotCase {
    const char* name;
    const char* button;
    int language;
    const char* lang;
    std::vector<std::string> sim;
};

// gtest finds this by argument type and prints TCalib_Full_de, say, instead of the bytes of the
// struct.
void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name << "_" << c.lang; }

const std::vector<std::string> multi = {"--sensor-type", "0", "--firmware", "635", "--set", "3005=7", "--set", "1005=5"};
const std::vector<std::string> density = {"--sensor-type", "5", "--firmware", "635"};

class CalibrationShot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(CalibrationShot, CaptionsWholeAndNothingOverlaps)
{
    const ShotCase& c = GetParam();
    CalibrationFixture fx(c.sim);
    ASSERT_TRUE(fx.ok());
    ASSERT_TRUE(fx.read_unit());
    // Switched before the button is clicked, so that the dialog opens in the language under test.
    fx.f->window().set_language(c.language);
    QDialog* dialogs[] = {fx.full.get(), fx.lumio.get(), fx.out.get()};
    QDialog* dialog = nullptr;
    // A name that fits none of the three dialogs leaves the pointer null, and the test ends at the
    // assertion below before it clicks.
    for (QDialog* d : dialogs)
        if (d->objectName() == c.name) dialog = d;
    ASSERT_NE(dialog, nullptr);

    QImage shot;
    // The steps run while the dialog is up. The picture goes into a variable outside them, because
    // it is saved after the click has returned.
    ASSERT_TRUE(fx.click_with_dialog(c.button, *dialog, [&] {
        // The timer's handler is called directly, so the picture shows a dialog at work without
        // waiting for the timer's interval. The output dialog has no such step here.
        if (dialog == fx.full.get()) fx.full->Timer1Timer();
        if (dialog == fx.lumio.get()) {
            QApplication::processEvents();
            fx.lumio->Timer1Timer();
        }
        // Pending layout and paint events have to run before the grab and the measurements, or
        // both could show an older state of the dialog.
        QApplication::processEvents();
        shot = dialog->grab().toImage();
        EXPECT_LE(dialog->width(), 1366);
        EXPECT_LE(dialog->height(), 700);
        expect_whole_and_apart(dialog, 3);
    }));
    const QString dir = qEnvironmentVariable("GNX_CALIB_SHOTS");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        ASSERT_TRUE(shot.save(dir + "/" + c.name + "_" + c.lang + ".png"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, CalibrationShot,
    ::testing::Values(ShotCase{"TCalib_Full", "cmd_cal_2_1", 0, "de", multi},
                      ShotCase{"TCalib_Full", "cmd_cal_2_1", 1, "en", multi},
                      ShotCase{"TCalib_Full", "cmd_cal_2_1", 2, "fr", multi},
                      ShotCase{"TCalib_Out", "cmd_calib_20ma_3", 0, "de", multi},
                      ShotCase{"TCalib_Out", "cmd_calib_20ma_3", 1, "en", multi},
                      ShotCase{"TCalib_Out", "cmd_calib_20ma_3", 2, "fr", multi},
                      ShotCase{"TCalib_Lumio", "cmd_lumio_2", 0, "de", density},
                      ShotCase{"TCalib_Lumio", "cmd_lumio_2", 2, "fr", density}),
    [](const ::testing::TestParamInfo<ShotCase>& info) {
        // gtest needs unique suffixes of letters, digits and underscores; TCalib_Out_fr is one.
        return std::string(info.param.name) + "_" + info.param.lang;
    });

}  // namespace
}  // namespace gnx::test
