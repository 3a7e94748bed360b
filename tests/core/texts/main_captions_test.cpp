/*
 * Checks the captions of the main window: their wording in three languages and the menu numbers in
 * front of them. Each row combines a language, a Unit and LayoutFacts, which say what is shown,
 * then looks up one control in the result of main_window_captions. Most tests take one section and
 * change a flag, the firmware or the calibration method to see the numbers move. The last ones
 * check the results as a whole, an unknown language, and the numbers from menu_numbers on which
 * many captions rest.
 */
#include <gtest/gtest.h>

#include <set>

#include "caption_test_support.h"
#include "texts/captions.h"

namespace gnx {
namespace {

using test::Unit;

constexpr auto de = Language::german;
constexpr auto en = Language::english;
constexpr auto fr = Language::french;

// One expected caption. Rows are filled by position, so the order of these fields must match the
// tables below.
struct Case {
    Language language;
    Unit unit;
    LayoutFacts facts;
    const char* control;
    const char* text;  // nullptr: the control keeps its text (not in the list)
};

// Builds the complete caption list again for each row, so no row depends on an earlier one.
void check(const Case& c)
{
    const auto captions = main_window_captions(c.language, c.unit.image(), c.facts);
    const auto text = test::caption_of(captions, c.control);
    const std::string where = std::string(test::language_name(c.language)) + " " + c.control + " type " +
                              std::to_string(c.unit.type) + " fw " + std::to_string(c.unit.firmware);
    // A null text means that the control must be absent, which is not the same as an empty
    // caption. Reading *text in the message is allowed because the message is built only when the
    // check fails, and then text has a value.
    if (c.text == nullptr)
        EXPECT_FALSE(text.has_value()) << where << ": unexpectedly \"" << *text << "\"";
    else
        EXPECT_EQ(text, std::optional<std::string>(c.text)) << where;
}

// The default layout. The section tests compare it with layouts that have one or a few flags
// turned off.
const LayoutFacts all_shown{};

TEST(MainCaptions, SystemAndSpeedSectionsFollowTheDigitalInputTab)
{
    // Without the digital input tab the later sections move down by one: system from 8 to 7, speed
    // from 9 to 8. The digits in the control names fit the layout without the tab, so lbl_8_1_1
    // reads "8.1.1." there and "9.1.1." with the tab.
    const LayoutFacts no_din{.tab_din = false};
    const Case cases[] = {
        {en, {}, all_shown, "lbl_7_1", "8.1. Language - controller"},
        {en, {}, no_din, "lbl_7_1", "7.1. Language - controller"},
        {de, {}, all_shown, "grp_syst_calib", "8.2. Sensoren"},
        {fr, {}, no_din, "lbl_7_5", "7.5. Débit en Bauds"},
        {de, {}, no_din, "lbl_8_1_1", "8.1.1. Messbereich"},
        {de, {}, all_shown, "lbl_8_1_1", "9.1.1. Messbereich"},
        {fr, {}, all_shown, "lbl_8_1_5", "9.1.5. Facteur de calibration"},
        {en, {}, no_din, "lbl_8_1_3", "8.1.3. Integration Time"},
        // The flow directions keep their 7 whatever the section number.
        {en, {}, all_shown, "lbl_sens2_dir", "7.2.5 Flow direction"},
        {de, {}, no_din, "lbl_sens3_dir", "7.2.6 Strömungsrichtung"},
    };
    for (const Case& c : cases) check(c);
}

TEST(MainCaptions, DisplayItemsFollowTheTotaliserRow)
{
    // The totaliser row holds item 3. When it is hidden, backlight goes from 4 to 3 and contrast
    // from 5 to 4. The hidden row still gets its caption with 8.3.3, the same number that
    // backlight then has.
    const LayoutFacts no_total{.lbl_7_3_2 = false};
    // Both effects add up: section 7 without the tab and item 4 without the totaliser give
    // "7.3.4.".
    const LayoutFacts no_din_no_total{.tab_din = false, .lbl_7_3_2 = false};
    const Case cases[] = {
        {en, {}, all_shown, "lbl_7_3_3", "8.3.4. Backlight"},
        {de, {}, all_shown, "lbl_contrast_1", "8.3.5.Kontrast"},
        {fr, {}, no_total, "lbl_7_3_3", "8.3.3. Rétroéclairge"},
        {en, {}, no_total, "lbl_contrast_1", "8.3.4. Contrast"},
        {fr, {}, no_total, "lbl_contrast_1", "8.3.4. Contraste"},
        {de, {}, no_din_no_total, "lbl_contrast_1", "7.3.4.Kontrast"},
        {de, {}, no_total, "lbl_7_3_2", "8.3.3. Totalisator"},
    };
    for (const Case& c : cases) check(c);
}

TEST(MainCaptions, FlowCalibrationTablesNumberedFromTheSensorCalibrationItem)
{
    // The sheets count on from the unit's sensor calibration number. For type 3 that is 4 at
    // firmware 632 and 5 at 633, so TabSheet8 to TabSheet10 are 2.5, 2.6 and 2.7 at 633. In the
    // common table point k has number 2k - 1, so point 5 is 2.6.9 for type 12. In the tables per
    // sensor it has 2k: point 4 of sensor 3 on type 0 is 2.6.8, from 4 + 2 and 2 x 4. A two-digit
    // last number is followed by one blank less.
    const Case cases[] = {
        {en, {.type = 3, .firmware = 632}, all_shown, "TabSheet8", "2.4. Calibration - sensor 1"},
        {en, {.type = 3, .firmware = 632}, all_shown, "TabSheet10", "2.6. Calibration - sensor 3"},
        {en, {.type = 3, .firmware = 633}, all_shown, "TabSheet8", "2.5. Calibration - sensor 1"},
        {de, {.type = 3, .firmware = 633}, all_shown, "TabSheet10", "2.7. Kalibrierung - Sensor 3"},
        {fr, {.type = 3, .firmware = 633}, all_shown, "TabSheet9", "2.6. Calibration - capteur 2"},
        {fr, {.type = 12, .firmware = 633}, all_shown, "TabSheet6", "2.6 Calibration"},
        {en, {.type = 12, .firmware = 632}, all_shown, "TabSheet6", "2.4 Calibration"},
        {de, {.type = 0, .firmware = 635}, all_shown, "TabSheet6", "2.4 Kalibrierung"},
        {en, {.type = 12, .firmware = 635}, all_shown, "lbl_4_6_2", "2.8.1 Calibration factor"},
        {de, {.type = 0}, all_shown, "lbl_4_4_2", "2.4.1 Kalibrierungsfaktor"},
        {en, {.type = 0}, all_shown, "lbl_cal_1", "2.4.1    1. Calibration point"},
        {fr, {.type = 12, .firmware = 635}, all_shown, "lbl_cal_5", "2.6.9    5. Point de calibration"},
        {de, {.type = 3, .firmware = 633}, all_shown, "lbl_cal_1_1", "2.5.2    1. Kalibrierpunkt"},
        {en, {.type = 3, .firmware = 633}, all_shown, "lbl_cal_2_5", "2.6.10   5. Calibration point"},
        {fr, {.type = 0}, all_shown, "lbl_cal_3_4", "2.6.8    4. Point de calibration"},
        {en, {}, all_shown, "lbl_cal_exp_v_3", "3. Calibration point"},
        {de, {}, all_shown, "lbl_cal_exp_t_2", "2. Korrekturpunkt"},
        {fr, {}, all_shown, "lbl_raw_exp_t_5", "Density-offset"},
        {fr, {}, all_shown, "lbl_roh_2_3", "Valeur brute"},
        {de, {}, all_shown, "m3_lbl_4_3", "2.3 Anzahl der Kalibrierungspunkte"},
    };
    for (const Case& c : cases) check(c);
}

TEST(MainCaptions, MeasuringItemsMoveUpWhenTheUnitRowIsHidden)
{
    // Hiding the time or temperature unit row moves the later items up by one, for example the
    // high-pass filter from 1.9 to 1.8.
    const LayoutFacts no_unit_row{.lbl_1_3 = false};
    // Some rows change more than a number. The French filter buffer has another wording once the
    // unit row is hidden, and lbl_1_8 then gets no caption at all. The unit row is captioned even
    // when hidden. Its wording depends on type and firmware: type 8 has a temperature unit at 629
    // but a time unit at 633, and type 11 has temperature at 633.
    const Case cases[] = {
        {en, {}, all_shown, "lbl_1_4", "1.4 Decimal point"},
        {de, {}, no_unit_row, "lbl_1_4", "1.3 Kommastelle"},
        {en, {}, no_unit_row, "lbl_1_6", "1.5 Set point high"},
        {de, {}, no_unit_row, "lbl_quenta_flim", "1.8 Hochpassfilter"},
        {fr, {}, all_shown, "lbl_quenta_flim", "1.9 Filtre pare haut"},
        {fr, {}, all_shown, "lbl_quenta_buf", "1.8 Filter Buffer"},
        {fr, {}, no_unit_row, "lbl_quenta_buf", "1.7 Tampon filtre"},
        {en, {}, no_unit_row, "lbl_quenta_buf", "1.7 Filter Buffer"},
        {de, {}, all_shown, "lbl_1_8", "1.8 Schleichmenge (Low flow)"},
        {de, {}, no_unit_row, "lbl_1_8", nullptr},
        {fr, {}, no_unit_row, "lbl_dsp_mult", "1.8 Facteur d´affichage"},
        // Temperature unit for the Quenta3, whatever the firmware.
        {en, {.type = 8, .firmware = 629}, all_shown, "lbl_1_3", "1.3 Temperature unit"},
        {fr, {.type = 11, .firmware = 633}, all_shown, "lbl_1_3", "1.3 Unité de température"},
        {de, {.type = 8, .firmware = 633}, all_shown, "lbl_1_3", "1.3 Zeiteinheit"},
        {fr, {.type = 0}, no_unit_row, "lbl_1_3", "1.3 Unité de temps"},
    };
    for (const Case& c : cases) check(c);
}

TEST(MainCaptions, OutputGroupsFollowTheRangeRow)
{
    // Hiding this row moves the three output groups up by two, from 4.7, 4.8 and 4.9 to 4.5, 4.6
    // and 4.7.
    const LayoutFacts no_range_row{.lbl_3_5 = false};
    // On this unit the outputs have set meanings, so the group titles name moisture, process
    // temperature and noise.
    const Unit quenta3{.type = 8, .firmware = 632};
    // With the range row shown, each group counts output value, 4mA and 20mA as .1, .2 and .3.
    // Without it the output value has no caption, and outputs 1 and 3 close the gap: 4.5.1 for
    // 4mA, 4.7.2 for 20mA. The French rows for output 2 keep .2 and .3, and this exception is
    // expected as it stands. The suffix in a group title also depends on the type: type 9 names
    // moisture on output 3, type 10 on output 2, and type 11 leaves output 1 without one.
    const Case cases[] = {
        {en, {}, all_shown, "grp_aout_1", "4.7 Analog output 1"},
        {de, {}, all_shown, "lbl_aout_fun_2", "4.8.1 Ausgangswert"},
        {fr, {}, all_shown, "lbl_3_7_3", "4.9.2 Calibration 4mA"},
        {en, {}, all_shown, "lbl_3_8_1", "4.7.3 Calibration 20mA"},
        {de, quenta3, all_shown, "grp_aout_2", "4.8 Analogausgang 2 - Prozesstemperatur"},
        {fr, quenta3, all_shown, "grp_aout_1", "4.7 Sortie analogique 1 - humidité"},
        {en, quenta3, all_shown, "grp_aout_3", "4.9 Analog output 3 - noise"},
        {en, quenta3, all_shown, "lbl_3_4", "4.5 Temperature 4mA"},
        {fr, {}, all_shown, "lbl_3_5", "4.6 Vitesse 20mA"},
        {en, {}, no_range_row, "grp_aout_1", "4.5 Analog output 1"},
        {en, {}, no_range_row, "lbl_3_7_1", "4.5.1 Calibration 4mA"},
        {de, {}, no_range_row, "lbl_3_8_3", "4.7.2 Kalibrierung 20mA"},
        {fr, {}, no_range_row, "lbl_3_7_2", "4.6.2 Calibration 4mA"},
        {fr, {}, no_range_row, "lbl_3_8_2", "4.6.3 Calibration 20mA"},
        {en, {}, no_range_row, "lbl_aout_fun_1", nullptr},
        {fr, {.type = 9}, no_range_row, "grp_aout_3", "4.7 Sortie analogique 3 - humidité"},
        {de, {.type = 10}, no_range_row, "grp_aout_2", "4.6 Analogausgang 2 - Feuchte"},
        {en, {.type = 8}, no_range_row, "grp_aout_1", "4.5 Analog output 1 - moisture"},
        {en, {.type = 11}, no_range_row, "grp_aout_1", "4.5 Analog output 1"},
        {de, {}, no_range_row, "cmd_calib_20ma_3", "Kalibrieren 20mA"},
    };
    for (const Case& c : cases) check(c);
}

TEST(MainCaptions, SystemSensorRowsCountOnFromTheRowsShown)
{
    // With only sensor 1 left, calibration becomes item 2 and the following sensor item 3. The
    // hidden sensor 3 is captioned with the running number too, so it also gets 8.2.2.
    const LayoutFacts no_sensor_2_3{.lbl_7_2_2 = false, .lbl_7_2_3 = false};
    // The calibration row is hidden as well, so the sensor item moves up once more, to 8.2.2.
    const LayoutFacts only_sensor_1{.lbl_7_2_2 = false, .lbl_7_2_3 = false, .lbl_7_2_4 = false};
    // Sensors 1 and 2 take items 1 and 2. For type 12 at 635 three more items follow, so
    // calibration is 3 + 3 = 6, in section 7 because the tab is missing.
    const LayoutFacts no_din_no_sensor_3{.tab_din = false, .lbl_7_2_3 = false};
    // Types 5 and 6 do not count the rows shown: the sensor item stays at 8.2.3 even in the layout
    // with only sensor 1. There lbl_7_2_3 carries the word for calibration, and lbl_7_2_4 is left
    // alone.
    const Case cases[] = {
        {en, {}, all_shown, "lbl_7_2_3", "8.2.3. Sensor 3"},
        {en, {}, all_shown, "lbl_7_2_4", "8.2.4. Calibration"},
        {en, {}, all_shown, "lbl_7_2_5", "8.2.5. Sensor"},
        {de, {}, no_sensor_2_3, "lbl_7_2_3", "8.2.2. Sensor 3"},
        {de, {}, no_sensor_2_3, "lbl_7_2_4", "8.2.2. Kalibrierung"},
        {de, {}, no_sensor_2_3, "lbl_7_2_5", "8.2.3. Sensor"},
        {fr, {}, only_sensor_1, "lbl_7_2_5", "8.2.2. Capteur"},
        // Ravlo and ZelvoP from 6.33 have three more items before calibration.
        {de, {.type = 3, .firmware = 633}, all_shown, "lbl_7_2_4", "8.2.7. Kalibrierung"},
        {fr, {.type = 3, .firmware = 633}, all_shown, "lbl_7_2_5", "8.2.8. Capteur"},
        {en, {.type = 3, .firmware = 632}, all_shown, "lbl_7_2_4", "8.2.4. Calibration"},
        {en, {.type = 12, .firmware = 635}, no_din_no_sensor_3, "lbl_7_2_4", "7.2.6. Calibration"},
        {en, {.type = 12, .firmware = 635}, no_din_no_sensor_3, "lbl_7_2_3", "7.2.3. Sensor 3"},
        // Density/velocity sensors: fixed numbers, no calibration-mode row.
        {en, {.type = 5}, all_shown, "lbl_7_2_3", "8.2.1. Calibration"},
        {fr, {.type = 6}, all_shown, "lbl_7_2_5", "8.2.3. Capteur"},
        {de, {.type = 5}, only_sensor_1, "lbl_7_2_5", "8.2.3. Sensor"},
        {en, {.type = 6}, all_shown, "lbl_7_2_4", nullptr},
        {fr, {.type = 5}, all_shown, "lbl_7_2_1", "8.2.1. Capteur 1"},
    };
    for (const Case& c : cases) check(c);
}

TEST(MainCaptions, FirmwareSixThirtyTwoAddsTheParityItem)
{
    const LayoutFacts no_din{.tab_din = false};
    // Rows on both sides of 632. From there on the parity item takes 8.6 and moves the password to
    // 8.7. At 631 the parity control still gets its caption with 8.6, the number the password has
    // then. Captions are compared letter by letter, so the expected texts must not be respelled
    // here alone.
    const Case cases[] = {
        {en, {.firmware = 631}, all_shown, "chk_ovr_baud", "Overwrite Baud/Addr."},
        {en, {.firmware = 632}, all_shown, "chk_ovr_baud", "Overwrite Baud/Partiy/Addr."},
        {de, {.firmware = 632}, all_shown, "chk_ovr_baud", "Baudr./Parity/Adr. überschreiben"},
        {de, {.firmware = 631}, all_shown, "chk_ovr_baud", "Baudr./Adr. überschreiben"},
        {fr, {.firmware = 631}, all_shown, "chk_ovr_baud", "Charger Adresse/Débit"},
        {fr, {.firmware = 635}, all_shown, "chk_ovr_baud", "Charger Adresse/Débit/Parité"},
        {en, {.firmware = 631}, all_shown, "lbl_pass", "8.6. Password"},
        {de, {.firmware = 632}, all_shown, "lbl_pass", "8.7. Passwort"},
        {fr, {.firmware = 632}, no_din, "lbl_pass", "7.7. Mot de passe"},
        {fr, {.firmware = 631}, all_shown, "lbl_parity", "8.6. Parité"},
    };
    for (const Case& c : cases) check(c);
}

TEST(MainCaptions, DensityVelocityItemsByCalibrationMethod)
{
    // Three methods with three sets of items. Method 1 has the calibration factor at 2.2, the
    // other two have it at 2.3.
    const Unit method_1{.type = 5, .calib_method = 1};
    const Unit method_0{.type = 5, .calib_method = 0};
    const Unit method_2{.type = 5, .calib_method = 2};
    // A value that is none of the known methods must act like method 2: bulk density is 2.6 and
    // the Q limit has no caption.
    const Unit method_negative{.type = 6, .calib_method = -1};
    // The methods differ in which items exist as well as in their numbers. Method 0 leaves out
    // bulk density, unit factor, fall height and raw density, so the reference sensor is 2.9
    // instead of 2.11. Method 2 keeps bulk density and unit factor but drops fall height, Q limit
    // and raw density. A null row matters here: the control must not be in the list, so that its
    // text is left untouched.
    const Case cases[] = {
        {en, method_1, all_shown, "lbl_brontis_lumio_cal_fact", "2.2. Calibration factor Kk (Ke, Kd)"},
        {de, method_1, all_shown, "lbl_exp_d100", "2.5. Schüttdichte"},
        {fr, method_1, all_shown, "lbl_unit_factor", "2.6. Unit factor"},
        {fr, method_1, all_shown, "lbl_brontis_fall", "2.7. Fall height"},
        {en, method_1, all_shown, "lbl_q_limit", "2.8. Q-Limit"},
        {de, method_1, all_shown, "lbl_d100_raw", "2.9. Schüttdichte (Rohwert)"},
        {en, method_1, all_shown, "chk_ref_sens", "2.11. Ref. Sensor"},
        {fr, method_0, all_shown, "lbl_brontis_lumio_cal_fact", "2.3. Facteur de calibration Kk (Ke, Kd)"},
        {en, method_0, all_shown, "lbl_exp_d100", nullptr},
        {en, method_0, all_shown, "lbl_unit_factor", nullptr},
        {en, method_0, all_shown, "lbl_brontis_fall", nullptr},
        {fr, method_0, all_shown, "lbl_q_limit", "2.6. Seuil"},
        {en, method_0, all_shown, "lbl_d100_raw", nullptr},
        {de, method_0, all_shown, "chk_ref_sens", "2.9. Ref. Sensor"},
        {de, method_2, all_shown, "lbl_brontis_lumio_cal_fact", "2.3. Kalibrierfaktor Kk (Ke, Kd)"},
        {de, method_2, all_shown, "lbl_exp_d100", "2.6. Schüttdichte"},
        {fr, method_2, all_shown, "lbl_unit_factor", "2.7. Unit factor"},
        {en, method_2, all_shown, "lbl_brontis_fall", nullptr},
        {en, method_2, all_shown, "lbl_q_limit", nullptr},
        {en, method_2, all_shown, "lbl_d100_raw", nullptr},
        {fr, method_2, all_shown, "chk_ref_sens", "2.11. Ref. Sensor"},
        {en, method_negative, all_shown, "lbl_exp_d100", "2.6. Bulk density"},
        {en, method_negative, all_shown, "lbl_q_limit", nullptr},
        {de, method_1, all_shown, "lbl_brontis_pts", "2.2. Anzahl der Kalibrierungspunkte"},
        {fr, method_0, all_shown, "txt_dens_conv", "pneumatique"},
    };
    for (const Case& c : cases) check(c);
}

TEST(MainCaptions, FixedTextsKeepTheirSpellingAndBlanks)
{
    // Blanks and accents count: a trailing blank, a double blank and three kinds of apostrophe
    // occur in the French texts. An editor that trims, normalises or re-encodes these strings
    // would break the comparison. Control names do not always give the number shown, as lbl_2_1_4
    // reads 3.4.
    const Case cases[] = {
        {fr, {}, all_shown, "grp_dlog", "Enregistrement de données "},
        {fr, {}, all_shown, "lbl_5_3", "5.3 Durée  de l’impulsion"},
        {en, {}, all_shown, "lbl_6_1_2", "7.1.2 Normaly open/closed"},
        {de, {}, all_shown, "lbl_6_2_2", "7.2.2 Wirkrichtung"},
        {de, {}, all_shown, "grp_6_2", "7.2 Digitaleingang 2"},
        {fr, {}, all_shown, "lbl_6_1_3", "7.1.3 Filtre"},
        {fr, {}, all_shown, "cmd_read", "Lire l´appareil"},
        {fr, {}, all_shown, "men_access_acc", "Entrez le code d'accès"},
        {fr, {}, all_shown, "lbl_dlog_file", "Nom du ficher"},
        {de, {}, all_shown, "cmd_print", "Konfiguration Drucken"},
        {de, {}, all_shown, "tab_expert", "einzeln"},
        {en, {}, all_shown, "tab_expert", "separate"},
        {de, {}, all_shown, "tab_din", "Digitaleingänge"},
        {fr, {}, all_shown, "lbl_cin_2", "6.2. Calib. entrée 20mA"},
        {en, {}, all_shown, "lbl_cin_correct", "6.3 Correction"},
        {de, {}, all_shown, "lbl_6_14", "6.14 Korrektur beim Fehler"},
        {fr, {}, all_shown, "lbl_2_1_4", "3.4 Hystérésis"},
        {fr, {}, all_shown, "lbl_5_4", "5.4 Impulsions / débit max"},
        {fr, {}, all_shown, "grp_sens_3", "Capteur 3"},
        {de, {}, all_shown, "grp_brontis_sens", "Sensor 1"},
        {fr, {}, all_shown, "lbl_srvc_brontis_stat_q", "Statut Q"},
        {fr, {}, all_shown, "cmd_srv_refresh_1", "Rafraîchir"},
        {en, {}, all_shown, "lbl_fw_type", "FW-Type"},
    };
    for (const Case& c : cases) check(c);
}

TEST(MainCaptions, RopingGroupNumberedByTheCommonCalibrationTab)
{
    // A smaller row type, since the roping captions are tested with one layout flag and need no
    // unit.
    struct RopingCase {
        Language language;
        bool common_tab;
        const char* control;
        const char* text;
    };
    const RopingCase cases[] = {
        {en, true, "grp_rop_comp", "2.5. Roping Compenstion"},
        {de, false, "grp_rop_comp", "2.7. Strähnenkompensation"},
        {fr, true, "lbl_4_7_1", "2.5.1. Type de transport"},
        {de, false, "lbl_4_7_2", "2.7.2. Intensität"},
        {fr, false, "lbl_rop_ka", "2.7.3. Ka"},
    };
    for (const RopingCase& c : cases) {
        // With the common calibration tab the group is 2.5, without it 2.7. The items below take
        // the same prefix, so the third one is 2.7.3 without the tab.
        const LayoutFacts facts{.TabSheet6 = c.common_tab};
        // roping_captions can be asked for this group alone, so the texts exist on two paths that
        // must agree.
        EXPECT_EQ(test::caption_of(roping_captions(c.language, facts), c.control), std::optional<std::string>(c.text))
            << c.control;
        // The main window applies the same texts.
        EXPECT_EQ(test::caption_of(main_window_captions(c.language, Unit{}.image(), facts), c.control),
                  std::optional<std::string>(c.text))
            << c.control;
    }
}

// A control assigned twice would end with whichever text comes last.
TEST(MainCaptions, EveryControlIsAssignedAtMostOnce)
{
    // Chosen to reach different branches: added sensor items, density and velocity, outputs with
    // set meanings, and the type with the highest sensor calibration number.
    const Unit units[] = {{}, {.type = 3, .firmware = 633}, {.type = 5, .calib_method = 1}, {.type = 8, .firmware = 632},
                          {.type = 12, .firmware = 635}};
    // The default layout and one with many rows hidden, so that captions which are left out or
    // renumbered are covered too.
    const LayoutFacts layouts[] = {LayoutFacts{},
                                   LayoutFacts{.tab_din = false, .lbl_1_3 = false, .lbl_3_5 = false,
                                               .lbl_7_2_2 = false, .lbl_7_2_3 = false, .lbl_7_2_4 = false,
                                               .lbl_7_3_2 = false, .TabSheet6 = true}};
    for (Language language : test::all_languages)
        for (const Unit& unit : units)
            for (const LayoutFacts& facts : layouts) {
                // A control may appear again for another language, unit or layout, so the set
                // starts empty each time.
                std::set<std::string> seen;
                for (const Caption& c : main_window_captions(language, unit.image(), facts)) {
                    EXPECT_TRUE(seen.insert(c.control).second) << c.control << " in " << test::language_name(language);
                    // A control that should keep its text is left out of the list. An empty
                    // caption would blank it instead.
                    EXPECT_FALSE(c.text.empty()) << c.control;
                }
            }
}

TEST(MainCaptions, UnknownLanguageLeavesEverythingAsItIs)
{
    // A number outside the named languages. The three functions must return an empty list rather
    // than fall back on one of the languages, and an empty list leaves the window as it is.
    const auto bad = static_cast<Language>(3);
    EXPECT_TRUE(main_window_captions(bad, Unit{}.image(), LayoutFacts{}).empty());
    EXPECT_TRUE(roping_captions(bad, LayoutFacts{}).empty());
    EXPECT_TRUE(main_window_item_lists(bad, Unit{}.image()).empty());
}

TEST(MenuNumbers, FromLayoutAndUnit)
{
    // Expected values are given by position: system section, speed section, display item, sensor
    // calibration. The last two are both numbers, so swapping them would still compile.
    struct NumbersCase {
        Unit unit;
        LayoutFacts facts;
        MenuNumbers expected;
    };
    // The section texts include their dot because captions continue right after it. Display item 4
    // is the backlight's number, and it drops to 3 when the totaliser row is hidden. The sensor
    // calibration number is 4 except from firmware 633 on, where type 3 has 5 and type 12 has 6;
    // type 4 stays at 4 even at 635.
    const NumbersCase cases[] = {
        {{.type = 0}, {}, {"8.", "9.", 4, 4}},
        {{.type = 3, .firmware = 632}, {.tab_din = false, .lbl_7_3_2 = false}, {"7.", "8.", 3, 4}},
        {{.type = 3, .firmware = 633}, {}, {"8.", "9.", 4, 5}},
        {{.type = 12, .firmware = 632}, {}, {"8.", "9.", 4, 4}},
        {{.type = 12, .firmware = 633}, {}, {"8.", "9.", 4, 6}},
        {{.type = 4, .firmware = 635}, {}, {"8.", "9.", 4, 4}},
    };
    for (const NumbersCase& c : cases) {
        // The fields are compared one by one, so a failure names the number that is wrong.
        const MenuNumbers n = menu_numbers(c.unit.image(), c.facts);
        EXPECT_EQ(n.SystemSectionNo, c.expected.SystemSectionNo) << c.unit.type;
        EXPECT_EQ(n.SpeedSectionNo, c.expected.SpeedSectionNo) << c.unit.type;
        EXPECT_EQ(n.DisplayItemNo, c.expected.DisplayItemNo) << c.unit.type;
        EXPECT_EQ(n.SensorCalibNo, c.expected.SensorCalibNo) << c.unit.type << "@" << c.unit.firmware;
    }
}

}  // namespace
}  // namespace gnx
