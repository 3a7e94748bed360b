// Captions of the online windows and the calibration dialogs. The window's
// own caption is listed under the empty control name.
#include "texts/captions.h"
#include "texts/captions_words.h"

namespace gnx {

using namespace captions_detail;

namespace {

constexpr Words online_title{"Vantrel Online", "Vantrel Online", "Vantrel Online"};
constexpr Words measured_value{"Measured value", "Messwert", "Mesure"};
constexpr Words temperature{"Temperature", "Temperatur", "Température"};
// The French text differs from the calibration page's "Valeur brute", which the calibration dialog
// below uses too. Sharing one constant would change the wording in one of the places.
constexpr Words raw_value{"Raw value", "Rohwert", "Valeur réelle"};
constexpr Words sensor_error{"Sensor error", "Sensorfehler", "Erreur capteur"};
constexpr Words process_indication{"Process Indic.", "Prozessindik.", "Indic. process"};
constexpr Words calibrated{"Calibrated", "Kalibriert", "Calibrated"};

// Rows both online windows share after their measured-value labels.
constexpr FixedCaption online_common_rows[] = {
    {"BitBtn1", {"Close window", "Fenster schließen", "Fermer la fenêtre"}},
    {"chk_datalogger", {"Data logger activated", "Datalogger aktiviert", "Datalogger"}},
    {"lbl_total", {"Totalizator", "Totalisator", "Totalisateur"}},
};

// The closing blank separates the word from the sensor number appended to it: "Sensor " and "2"
// give "Sensor 2".
constexpr Words sensor_n{"Sensor ", "Sensor ", "Capteur "};
constexpr Words raw_filtered{"Raw value (filtered)", "Rohwert (gefiltert)", "Valeur réelle (filtrée)"};
constexpr Words raw_s1_s2{"Raw value (S1/S2)", "Rohwert(S1/S2)", "Valeur réelle (S1/S2)"};
constexpr Words raw_average{"Raw value (Avg.)", "Rohwert(Mittelw.)", "Valeur réelle (moy.)"};
// The ZelvoP's second row shows a velocity, by measuring mode (register 3191).
constexpr Words velocity{"Velocity", "Geschwindigkeit", "Vitesse"};
constexpr Words velocity_calibrated{"Velocity(calib.)", "Geschwindigkeit(kal.)", "Vitesse(calib.)"};
constexpr Words velocity_calculated{"Velocity(calc.)", "Geschwindigkeit(berechn.)", "Vitesse(calc.)"};
// Used for its own row, lbl_speed_raw, and not by the choice in average_row_words; the measuring
// mode has no influence on it.
constexpr Words velocity_raw{"Velocity(raw)", "Geschwindigkeit(roh)", "Vitesse-cru"};

constexpr FixedCaption brontis_online_rows[] = {
    {"lbl_quality", {"Quality", "Quality", "Quality"}},
    {"lbl_dens", {"Density", "Dichte", "Densité"}},
    {"lbl_speed", {"Velocity", "Geschwindigkeit", "Vélocité"}},
    {"lbl_volume", {"Flow rate", "Durchsatz", "Débit"}},
    {"lbl_calib", {"Calibrated", "Kalibriert", "Calibrated"}},
};

constexpr FixedCaption calib_full_rows[] = {
    {"", {"Sensor Calibration", "Sensor kalibrieren", "Calibration"}},
    {"cmd_ok", {"Save", "Speichern", "Enregistrer"}},
    {"cmd_abort", {"Abort", "Abbrechen", "Quitter"}},
    {"lbl_qmax", {"Raw Value", "Rohwert", "Valeur brute"}},
    {"lbl_sens_err", {"Sensor Error!", "Sensorfehler!", "Erreur capteur!"}},
};

constexpr FixedCaption calib_out_rows[] = {
    {"", {"Output Calibration", "Ausgang kalibrieren", "Calibration"}},
    {"cmd_ok", {"Save", "Speichern", "Enregistrer"}},
    {"cmd_abort", {"Abort", "Abbrechen", "Quitter"}},
};

// Has to be asked before a CaptionList is built for the language. The callers return an empty list
// when it fails, and the window then keeps its texts.
bool valid(Language language) { return valid_language_index(static_cast<int>(language)); }

// Chooses the words of lbl_raw_avg. The returned reference points to a constant of this namespace,
// so it stays valid after the call; a new case must not return a temporary.
const Words& average_row_words(const DeviceImage& image)
{
    // Type 12 is decided without regard to the firmware version, unlike the Label5 caption in
    // online3_captions.
    switch (image.sensor_type()) {
    case 4: return raw_s1_s2;
    case 12:
        switch (image.CalibBlock[calib::calib_mode]) {
        case 0: return velocity;
        case 1: return velocity_calibrated;
        // Mode 2 and every unexpected register value end up here, so the row always gets a text.
        default: return velocity_calculated;
        }
    default: return raw_average;
    }
}

// Serves the windows whose captions depend on the language alone: it adds the language check to a
// table and needs no image.
std::vector<Caption> fixed(Language language, std::span<const FixedCaption> rows)
{
    if (!valid(language)) return {};
    CaptionList out(language);
    out.add(rows);
    return out.take();
}

}  // namespace

// Puts the unit-independent captions first and the three rows for filtered, averaged and raw speed
// values last. Labels are listed for all sensor positions without asking how many the unit uses;
// showing or hiding them is not decided here.
std::vector<Caption> online3_captions(Language language, const DeviceImage& image)
{
    if (!valid(language)) return {};
    CaptionList out(language);
    out.add("", {}, online_title);
    out.add("Label4", {}, measured_value);
    out.add("Label3", {}, temperature);
    out.add("Label1", {}, raw_value);
    for (int i = 1; i <= 4; ++i) out.add("lbl_err_" + num(i), {}, sensor_error);
    for (int i = 1; i <= 4; ++i) out.add("lbl_proc_" + num(i), {}, process_indication);
    out.add(online_common_rows);
    for (int i = 1; i <= 4; ++i) out.add("lbl_sens_" + num(i), {}, sensor_n, num(i));
    // Runs to 3, while the error, process and sensor labels above run to 4; the loops cannot
    // simply be merged.
    for (int i = 1; i <= 3; ++i) out.add("lbl_temp_" + num(i), {}, temperature);
    const int type = image.sensor_type();
    // Both conditions must hold: type 3 with version 632 still reads "Raw value (filtered)", with
    // 633 it reads "Calibrated". The types and the version limit are the same as in menu_numbers,
    // where they move the calibration tables.
    const bool speed_sensor = (type == 3 || type == 12) && image.firmware_version() >= 633;
    out.add("Label5", {}, speed_sensor ? calibrated : raw_filtered);
    out.add("lbl_raw_avg", {}, average_row_words(image));
    out.add("lbl_speed_raw", {}, velocity_raw);
    return out.take();
}

// Takes no image because none of these texts varies with the unit. The rows shared with the other
// online window come from online_common_rows, so a change there reaches both windows.
std::vector<Caption> brontis_online_captions(Language language)
{
    if (!valid(language)) return {};
    CaptionList out(language);
    out.add("", {}, online_title);
    // Two names are written with a small letter here, label4 and label3, but with a capital in
    // online3_captions. Captions are applied by object name, so the spelling must be kept per
    // window.
    out.add("label4", {}, measured_value);
    out.add("label3", {}, temperature);
    out.add("Label1", {}, raw_value);
    out.add("lbl_err_1", {}, sensor_error);
    // The process label ends in p here instead of a sensor number, so the numbered loops of
    // online3_captions do not fit this window.
    out.add("lbl_err_p", {}, process_indication);
    out.add(online_common_rows);
    out.add(brontis_online_rows);
    return out.take();
}

// The first row of the table has the empty control name, so the dialog's own title comes first in
// the result.
std::vector<Caption> calib_full_captions(Language language) { return fixed(language, calib_full_rows); }

std::vector<Caption> calib_out_captions(Language language) { return fixed(language, calib_out_rows); }

}  // namespace gnx
