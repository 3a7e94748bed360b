/*
 * Checks the caption lists that the multi-sensor online window, the density and velocity window
 * and the two calibration dialogs get in German, English and French. Each table row builds the
 * list for its language, looks up one control in it with caption_of and compares the result as an
 * optional, so a control missing from the list fails just like a wrong text. An empty control name
 * stands for the window's own title. The tests share no state, and a row's order in its table does
 * not matter.
 */
#include <gtest/gtest.h>

#include <functional>

#include "caption_test_support.h"
#include "texts/captions.h"

namespace gnx {
namespace {

using test::Unit;

constexpr auto de = Language::german;
constexpr auto en = Language::english;
constexpr auto fr = Language::french;

TEST(OnlineCaptions, MultiSensorWindowByUnit)
{
    struct Case {
        Language language;
        Unit unit;
        const char* control;
        const char* text;
    };
    // Type 12 picks its averaged text by measuring_mode: 0 gives the plain word, 1 the calibrated
    // one, 2 the calculated one, and -1 falls to the same text as 2. Type 3 at firmware 633
    // changes only the filtered row; its averaged row still reads as a raw value.
    const Case cases[] = {
        {en, {}, "", "Vantrel Online"},
        // Filtered row: calibrated value for the speed sensors from 6.33.
        {en, {.type = 3, .firmware = 633}, "Label5", "Calibrated"},
        {de, {.type = 3, .firmware = 632}, "Label5", "Rohwert (gefiltert)"},
        {fr, {.type = 12, .firmware = 635}, "Label5", "Calibrated"},
        {fr, {.type = 0}, "Label5", "Valeur réelle (filtrée)"},
        // Averaged row.
        {de, {.type = 4}, "lbl_raw_avg", "Rohwert(S1/S2)"},
        {en, {.type = 0}, "lbl_raw_avg", "Raw value (Avg.)"},
        {fr, {.type = 3, .firmware = 633}, "lbl_raw_avg", "Valeur réelle (moy.)"},
        {fr, {.type = 12, .measuring_mode = 0}, "lbl_raw_avg", "Vitesse"},
        {de, {.type = 12, .measuring_mode = 1}, "lbl_raw_avg", "Geschwindigkeit(kal.)"},
        {en, {.type = 12, .measuring_mode = 2}, "lbl_raw_avg", "Velocity(calc.)"},
        {de, {.type = 12, .measuring_mode = -1}, "lbl_raw_avg", "Geschwindigkeit(berechn.)"},
        {fr, {.type = 12}, "lbl_speed_raw", "Vitesse-cru"},
        {fr, {}, "lbl_sens_4", "Capteur 4"},
        {de, {}, "lbl_proc_3", "Prozessindik."},
        {fr, {}, "lbl_err_4", "Erreur capteur"},
        {fr, {}, "lbl_temp_2", "Température"},
        {de, {}, "BitBtn1", "Fenster schließen"},
        {fr, {}, "chk_datalogger", "Datalogger"},
        {fr, {}, "Label1", "Valeur réelle"},
        {en, {}, "Label4", "Measured value"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::caption_of(online3_captions(c.language, c.unit.image()), c.control),
                  std::optional<std::string>(c.text))
            << test::language_name(c.language) << " " << c.control << " type " << c.unit.type;
}

TEST(OnlineCaptions, DensityVelocityWindowAndCalibrationDialogs)
{
    using Captions = std::function<std::vector<Caption>(Language)>;
    // Named objects, because the rows below keep pointers to them and call through those pointers
    // in the loop.
    const Captions brontis = brontis_online_captions;
    const Captions full = calib_full_captions;
    const Captions out = calib_out_captions;
    struct Case {
        const Captions* window;
        Language language;
        const char* control;
        const char* text;  // nullptr: not assigned in this window
    };
    // Control names are matched by exact case: this window has "label4" but no "Label4", so the
    // second must come back empty.
    const Case cases[] = {
        {&brontis, de, "", "Vantrel Online"},
        {&brontis, fr, "label4", "Mesure"},
        {&brontis, en, "Label4", nullptr},
        {&brontis, de, "label3", "Temperatur"},
        {&brontis, fr, "lbl_speed", "Vélocité"},
        {&brontis, de, "lbl_volume", "Durchsatz"},
        {&brontis, en, "lbl_err_p", "Process Indic."},
        {&brontis, en, "lbl_err_2", nullptr},
        {&brontis, fr, "lbl_calib", "Calibrated"},
        {&brontis, fr, "lbl_total", "Totalisateur"},
        {&full, fr, "", "Calibration"},
        {&full, de, "", "Sensor kalibrieren"},
        {&full, en, "lbl_sens_err", "Sensor Error!"},
        {&full, en, "lbl_qmax", "Raw Value"},
        {&out, en, "", "Output Calibration"},
        {&out, de, "", "Ausgang kalibrieren"},
        {&out, fr, "cmd_abort", "Quitter"},
        {&out, fr, "cmd_ok", "Enregistrer"},
    };
    for (const Case& c : cases) {
        const auto text = test::caption_of((*c.window)(c.language), c.control);
        // A null text needs its own branch, since a std::string must not be built from a null
        // pointer.
        if (c.text == nullptr)
            EXPECT_FALSE(text.has_value()) << c.control;
        else
            EXPECT_EQ(text, std::optional<std::string>(c.text)) << test::language_name(c.language) << " " << c.control;
    }
}

TEST(OnlineCaptions, UnknownLanguageLeavesTheWindowsAsTheyAre)
{
    // A value outside the three languages must give an empty list, not a fallback language, so
    // that there is nothing to assign to the controls.
    const auto bad = static_cast<Language>(7);
    EXPECT_TRUE(online3_captions(bad, Unit{}.image()).empty());
    EXPECT_TRUE(brontis_online_captions(bad).empty());
    EXPECT_TRUE(calib_full_captions(bad).empty());
    EXPECT_TRUE(calib_out_captions(bad).empty());
}

}  // namespace
}  // namespace gnx
