// The calibration dialogs take the captions of the language (the dialogs'
// controls come with their own features; the titles are there already).
#include <gtest/gtest.h>

#include "calibration/calibration_dialogs.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

TEST(CalibrationDialogs, TitlesFollowTheLanguage)
{
    EditorFixture f;
    gui::CalibOut out;
    gui::CalibFull full(f.session());
    struct Case {
        int language;
        const char* out_title;
        const char* full_title;
    };
    for (const Case& c : {Case{1, "Output Calibration", "Sensor Calibration"}, Case{2, "Calibration", "Calibration"},
                          Case{0, "Ausgang kalibrieren", "Sensor kalibrieren"}}) {
        out.apply_language_calib_out(c.language);
        full.apply_language_calib_full(c.language);
        EXPECT_EQ(out.windowTitle(), QString::fromUtf8(c.out_title));
        EXPECT_EQ(full.windowTitle(), QString::fromUtf8(c.full_title));
    }
    out.apply_language_calib_out(3);
    EXPECT_EQ(out.windowTitle(), "Ausgang kalibrieren");
}

}  // namespace
}  // namespace gnx::test
