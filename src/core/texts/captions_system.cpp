// System page (menu SystemSectionNo), speed-sensor settings (menu
// SpeedSectionNo) and the status and service pages.
#include "texts/captions_words.h"

namespace gnx::captions_detail {
namespace {

// Rows written directly after the system section number.
constexpr FixedCaption system_head_rows[] = {
    {"lbl_7_1", {"1. Language - controller", "1. Sprache - Auswerteeinheit", "1. Langue"}},
    {"grp_syst_calib", {"2. Sensors", "2. Sensoren", "2. Capteurs"}},
    {"lbl_7_2_1", {"2.1. Sensor 1", "2.1. Sensor 1", "2.1. Capteur 1"}},
    {"lbl_7_2_2", {"2.2. Sensor 2", "2.2. Sensor 2", "2.2. Capteur 2"}},
};

// These three start with the dot that closes the item number, since their numbers are worked out
// at run time and put in front.
constexpr Words sensor_3{". Sensor 3", ". Sensor 3", ". Capteur 3"};
constexpr Words calibration{". Calibration", ". Kalibrierung", ". Calibration"};
constexpr Words sensor{". Sensor", ". Sensor", ". Capteur"};

// The density/velocity sensors have one sensor row and fixed numbers.
constexpr FixedCaption brontis_sensor_rows[] = {
    {"lbl_7_2_3", {"2.1. Calibration", "2.1. Kalibrierung", "2.1. Calibration"}},
    {"lbl_7_2_5", {"2.3. Sensor", "2.3. Sensor", "2.3. Capteur"}},
};

// The flow directions keep the number 7.2.x whatever the section number is.
constexpr FixedCaption direction_rows[] = {
    {"lbl_sens1_dir", {"7.2.4 Flow direction", "7.2.4 Strömungsrichtung", "7.2.4 Sens du flux"}},
    {"lbl_sens2_dir", {"7.2.5 Flow direction", "7.2.5 Strömungsrichtung", "7.2.5 Sens du flux"}},
    {"lbl_sens3_dir", {"7.2.6 Flow direction", "7.2.6 Strömungsrichtung", "7.2.6 Sens du flux"}},
    // The sensor each direction belongs to, beside its box.
    {"lbl_sens1_dir_of", {"Sensor 1", "Sensor 1", "Capteur 1"}},
    {"lbl_sens2_dir_of", {"Sensor 2", "Sensor 2", "Capteur 2"}},
    {"lbl_sens3_dir_of", {"Sensor 3", "Sensor 3", "Capteur 3"}},
};

constexpr FixedCaption display_rows[] = {
    {"grp_syst_dsp", {"3. Display", "3. Anzeige", "3. Afficheur"}},
    {"lbl_7_3_1", {"3.1. Sensor Info", "3.1. Sensor Info", "3.1. Information capteur"}},
    {"lbl_dsp_warning", {"3.2. Process indicator", "3.2. Prozessindikator", "3.2. Indicateur de process"}},
    {"lbl_7_3_2", {"3.3. Total Counter", "3.3. Totalisator", "3.3. Totalisateur"}},
};
// The numbers of backlight and contrast come from DisplayItemNo, so only the words are fixed here.
constexpr Words backlight{". Backlight", ". Backlight", ". Rétroéclairge"};
constexpr Words contrast{". Contrast", ".Kontrast", ". Contraste"};

constexpr FixedCaption link_rows[] = {
    {"lbl_7_4", {"4. Address", "4. Adresse", "4. Adresse"}},
    {"lbl_7_5", {"5. Baud rate", "5. Baudrate", "5. Débit en Bauds"}},
    {"lbl_parity", {"6. Parity", "6. Parity", "6. Parité"}},
};
// From firmware 6.32 the parity item precedes the password.
constexpr Words password_before_632{"6. Password", "6. Passwort", "6. Mot de passe"};
constexpr Words password_from_632{"7. Password", "7. Passwort", "7. Mot de passe"};

constexpr FixedCaption speed_rows[] = {
    {"lbl_8_1_1", {"1.1. Measuring Range", "1.1. Messbereich", "1.1. Valeur d´entrée Max."}},
    {"lbl_8_1_2", {"1.2. Correction Filter", "1.2. Korrektur-Filter", "1.2. Filtre de correction"}},
    {"lbl_8_1_3", {"1.3. Integration Time", "1.3. Integrationszeit", "1.3. Durée d´intégration"}},
    {"lbl_8_1_4", {"1.4. Minimum Load", "1.4. Mindest-Beladung", "1.4. Charge Min."}},
    {"lbl_8_1_5", {"1.5. Calibration Factor", "1.5. Kalibrier-Faktor", "1.5. Facteur de calibration"}},
};

constexpr FixedCaption status_rows[] = {
    {"grp_sens_1", {"Sensor 1", "Sensor 1", "Capteur 1"}},
    {"grp_sens_2", {"Sensor 2", "Sensor 2", "Capteur 2"}},
    {"grp_sens_3", {"Sensor 3", "Sensor 3", "Capteur 3"}},
    {"grp_brontis_sens", {"Sensor 1", "Sensor 1", "Capteur 1"}},
    {"chk_s1_act", {"Sensor OK", "Sensor OK", "Capteur OK"}},
    {"chk_s2_act", {"Sensor OK", "Sensor OK", "Capteur OK"}},
    {"chk_s3_act", {"Sensor OK", "Sensor OK", "Capteur OK"}},
    {"chk_brontis_act", {"Sensor OK", "Sensor OK", "Capteur OK"}},
    {"lbl_fw_type", {"FW-Type", "FW-Typ", "FW-Type"}},
    {"lbl_sens_temp", {"Temperature", "Temperatur", "Temperature"}},
    {"cmd_srv_refresh", {"Refresh", "Aktualisieren", "Rafraîchir"}},
    {"cmd_srv_refresh_1", {"Refresh", "Aktualisieren", "Rafraîchir"}},
    {"cmd_exec", {"Execute", "Starten", "Executer"}},
    {"lbl_srvc_brontis_syst", {"System", "System", "Système"}},
    {"lbl_srvc_brontis_stat_d", {"Status D", "Status D", "Statut D"}},
    {"lbl_srvc_brontis_stat_q", {"Status Q", "Status Q", "Statut Q"}},
    {"lbl_srvc_brontis_stat_v", {"Status V", "Status V", "Statut V"}},
};

// Puts the same section number before every row, so a table can move to another menu without
// edits. The rows begin with their item number and no dot is inserted: the prefix must end in its
// own, as in "7." + "2.1. Sensor 1".
void add_prefixed(CaptionList& out, std::string_view prefix, std::span<const FixedCaption> rows)
{
    for (const FixedCaption& row : rows) out.add(std::string(row.control), prefix, row.words);
}

// Sensor rows of the flow sensors: sensor 3, calibration mode and sensor
// count each take the next free item after the rows shown before them. From
// firmware 6.33 the Ravlo and ZelvoP have three more items in between.
void add_flow_sensor_rows(CaptionList& out, const std::string& s, const DeviceImage& image, const LayoutFacts& facts)
{
    // n is the item number after "2.". Sensor 1 holds item 1, and sensor 2 holds item 2 only when
    // its row is shown. With "7." as s and all rows shown, sensor 3 gets 7.2.3, calibration 7.2.4
    // and the sensor count 7.2.5.
    int n = facts.lbl_7_2_2 ? 3 : 2;
    // The caption is added even when the row is hidden. It then shares its number with the next
    // row, which does no harm as long as the layout facts match what is displayed.
    out.add("lbl_7_2_3", s + "2." + num(n), sensor_3);
    // This must follow the sensor 3 caption, because only the rows after it move up.
    if (facts.lbl_7_2_3) ++n;
    const int type = image.sensor_type();
    // The three additional items push calibration and sensor count down together: with all rows
    // shown they become 2.7 and 2.8 instead of 2.4 and 2.5.
    if ((type == 3 || type == 12) && image.firmware_version() >= 633) n += 3;
    out.add("lbl_7_2_4", s + "2." + num(n), calibration);
    // n still holds the calibration item here, so the last row moves one further only if
    // calibration is shown.
    out.add("lbl_7_2_5", s + "2." + num(facts.lbl_7_2_4 ? n + 1 : n), sensor);
}

}  // namespace

void add_system_captions(CaptionList& out, const DeviceImage& image, const LayoutFacts& facts,
                         const MenuNumbers& numbers)
{
    const std::string& s = numbers.SystemSectionNo;
    add_prefixed(out, s, system_head_rows);
    const int type = image.sensor_type();
    // Types 5 and 6 reuse lbl_7_2_3 for calibration, which is sensor 3 on the other types. They
    // get no caption for lbl_7_2_4 here.
    if (type == 5 || type == 6)
        add_prefixed(out, s, brontis_sensor_rows);
    else
        add_flow_sensor_rows(out, s, image, facts);
    // Added without the prefix, since these texts already hold their full number.
    out.add(direction_rows);

    add_prefixed(out, s, display_rows);
    // Items 3.1 to 3.3 are fixed in display_rows, and the two below continue from a number handed
    // in by the caller. With DisplayItemNo 4 and "7." as s they read "7.3.4. Backlight" and
    // "7.3.5. Contrast".
    out.add("lbl_7_3_3", s + "3." + num(numbers.DisplayItemNo), backlight);
    out.add("lbl_contrast_1", s + "3." + num(numbers.DisplayItemNo + 1), contrast);

    add_prefixed(out, s, link_rows);
    // The parity row is captioned for every version, so the password alone has to change its
    // number: item 6 up to 631, item 7 from 632.
    out.add("lbl_pass", s, image.firmware_version() >= 632 ? password_from_632 : password_before_632);

    // The speed sensor is a section of its own, so its rows take SpeedSectionNo and not s.
    add_prefixed(out, numbers.SpeedSectionNo, speed_rows);
}

// Takes neither image nor section number, because these texts are the same for every unit and only
// the language of the list matters.
void add_status_captions(CaptionList& out) { out.add(status_rows); }

}  // namespace gnx::captions_detail
