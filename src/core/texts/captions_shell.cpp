// Captions without menu numbers: connection panel, buttons, data-logger
// group, the access-code menu item and the page tabs.
#include "texts/captions_words.h"

namespace gnx::captions_detail {
namespace {

constexpr FixedCaption shell_rows[] = {
    {"lbl_com", {"Interface", "Schnittstelle", "Port"}},
    {"lbl_devadr", {"Device address", "Geräteadresse", "Adresse"}},
    {"lbl_baud", {"Baud rate", "Baudrate", "Débit en Bauds"}},
    {"lbl_loc_parity", {"Parity", "Parity", "Parité"}},
    {"cmd_find_unit", {"Find unit...", "Gerät suchen...", "Rechercher l´appareil..."}},
    {"cmd_read", {"Read device", "Gerät lesen", "Lire l´appareil"}},
    {"cmd_write", {"Device program", "Gerät programmieren", "Programmer l´appareil"}},
    {"cmd_online", {"On-Line representation", "On-Line Darstellung", "Calibration en ligne"}},
    {"chk_ovr_calib", {"Overwrite measurement calib.", "Messwertkalib. überschreiben", "Charger la nouvelle config."}},
    {"chk_ovr_iocal", {"Overwrite I/O calibration", "I/O Kalibrierung überschreiben", "Overwrite I/O calibration"}},
    {"cmd_changes", {"Changes...", "Änderungen...", "Modifications..."}},
    {"cmd_compare_unit", {"Compare with the unit", "Mit Gerät vergleichen", "Comparer avec l´appareil"}},
    {"cmd_save", {"Save configuration", "Konfiguration speichern", "Sauvegarder la configuration"}},
    {"cmd_Load", {"Load configuration", "Konfiguration laden", "Charger la configuration"}},
    {"cmd_print", {"Print configuration", "Konfiguration Drucken", "Imprimer la configuration"}},
    {"grp_dlog", {"Data-logger settings", "Datenloggereinstellungen", "Enregistrement de données "}},
    {"lbl_dlg_srate", {"Sample rate", "Speicherrate", "Fréquence d´échantillonage"}},
    {"lbl_dlog_file", {"File name", "Dateiname", "Nom du ficher"}},
    {"cmd_view_log", {"View log file", "Datenlogger-Datei ansehen", "Voir le fichier journal"}},
    {"men_access_acc", {"Enter access code", "Zugangscode eingeben", "Entrez le code d'accès"}},
    {"TabSheet1", {"Measurement", "Messbereich", "Mesure"}},
    {"TabSheet2", {"Alarm", "Alarm", "Alarme"}},
    {"TabSheet3", {"Analog output", "Ausgang", "Sortie analogique"}},
    {"tab_calib_sep", {"Calibration", "Kalibrierung", "Calibration"}},
    {"tab_calib_Brontis", {"Calibration", "Kalibrierung", "Calibration"}},
    {"tab_imp_out", {"Pulse output", "Impulsausgang", "Sortie imp."}},
    {"tab_din", {"Digital input", "Digitaleingänge", "Entrée Digitale"}},
    {"tab_current_in", {"External correction", "Externe Korrektur", "Correction externe"}},
    {"TabSheet12", {"System", "System", "Système"}},
    {"tab_sens_stat_std", {"Sensor Status", "Sensor Status", "Statut du capteur"}},
    {"tab_sens_stat_brontis", {"Sensor Status", "Sensor Status", "Statut du capteur"}},
    // The single-point table of the density/velocity sensor, named like the
    // third item of cmb_brontis_calib.
    {"tab_expert", {"separate", "einzeln", "separate"}},
    {"tab_exp_dens", {"Calibration density", "Kalibrierung Dichte", "Calibration densité"}},
    {"tab_exp_speed", {"Calibration velocity", "Kalibrierung Geschwindigkeit", "Calibration vitesse"}},
    {"tab_exp_temp", {"Process correction", "Prozesskorrektur", "Process correction"}},
};

// From firmware 6.32 the unit's parity is written with baud rate and address.
constexpr Words overwrite_baud_before_632{"Overwrite Baud/Addr.", "Baudr./Adr. überschreiben", "Charger Adresse/Débit"};
// The caption has to name what the write overwrites, so this text and the one before it differ by
// the parity. The version is compared as a whole number, with 6.32 held as 632: a unit with 631
// gets the earlier text, one with 632 gets this one.
constexpr Words overwrite_baud_from_632{"Overwrite Baud/Partiy/Addr.", "Baudr./Parity/Adr. überschreiben",
                                        "Charger Adresse/Débit/Parité"};

}  // namespace

// Only the firmware version is read from the image. The captions therefore have to be collected
// again when another version is loaded, or chk_ovr_baud keeps the wording of the previous unit.
void add_shell_captions(CaptionList& out, const DeviceImage& image)
{
    out.add(shell_rows);
    // The empty braces stand for an empty prefix and select the overload that takes Words, so the
    // language is picked inside the list. Both branches name constants, so the reference passed on
    // stays valid.
    out.add("chk_ovr_baud", {},
            image.firmware_version() >= 632 ? overwrite_baud_from_632 : overwrite_baud_before_632);
}

}  // namespace gnx::captions_detail
