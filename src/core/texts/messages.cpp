/*
 * Holds the texts shown to the user in German, English and French and hands them out by message
 * id. The table is laid out so that an entry's position equals the numeric value of its id, which
 * lets message_text index it directly instead of searching. Two compile-time checks guard that
 * layout, one for the number of entries and one for their order, so a mismatch with MsgId stops
 * the build and cannot show a wrong message at run time. All of it is constant data without shared
 * state, so calls need no set-up and no order.
 */
#include "texts/messages.h"

#include <array>

namespace gnx {
namespace {

// One message with its text in each language. The table fills it by position, and the three texts
// have the same type, so reordering these members would move texts to another language without a
// compile error. The views refer to string literals, which live as long as the program, so an
// entry owns nothing and frees nothing.
struct Entry {
    // Read only by entries_in_order; message_text relies on the position alone. It keeps the table
    // readable and gives the compiler something to check the position against.
    MsgId id;
    // Also the text message_text falls back on when the language value is none of the three.
    std::string_view german;
    std::string_view english;
    // Last in the list, so an entry written with only two texts would still compile and leave this
    // view empty. No check reports that, and message_text would return the empty view for French.
    std::string_view french;
};

// A new entry goes to the same place its id has in MsgId. There is no fallback from an empty text
// to another language, so a text without a translation is repeated in the other columns, as in
// MsgSaveFailed. The markers %1, %2 and %3 stand for values, and a translation has to keep the
// same markers, though their place in the sentence may differ. Texts ending in a space, such as
// MsgDeviceSwVersion, leave room for a value after them, so that space is part of the text. Long
// texts are split into adjacent literals, which the compiler joins without adding anything; the
// space at the break must therefore be written.
constexpr Entry catalogue[] = {
    {MsgId::MsgLinkTimeout,
     "Verbindung zum Gerät kann nicht aufgebaut werden (Time-Out). Funktion abgebrochen.",
     "Connection failure (Time-Out). Function aborted.",
     "Pas de communication avec l´appareil (dépassement de temps). Annulation de la fonction."},
    {MsgId::MsgLinkCrc,
     "Verbindung zum Gerät kann nicht aufgebaut werden (CRC). Funktion abgebrochen.",
     "Connection failure (CRC Error). Function aborted.",
     "Pas de communication avec l´appareil (CRC). Annulation de la fonction."},
    {MsgId::MsgLinkFailed,
     "Verbindung zum Gerät kann nicht aufgebaut werden. Funktion abgebrochen.",
     "Connection failure. Function aborted.",
     "Pas de communication avec l´appareil. Annulation de la fonction."},
    {MsgId::MsgNotCompatible,
     "Angeschlossene Auswerteeinheit ist nicht kompatibel. Funktion abgebrochen.",
     "Connected device is not Compatible. Function aborted.",
     "L´appareil connecté n´est pas compatible. Annulation de la fonction."},
    {MsgId::MsgFirmwareUnsupported,
     "Geräteversion nicht unterstüzt. Diese Software ist geeignet für die Geräte ab Verison 6.10",
     "Device firmware not supported. This Software supports firmware version 6.10 up",
     "Device firmware not supported. This Software supports firmware version 6.10 up"},
    {MsgId::MsgConfigRead, "Parameter eingelesen.", "Configuration loaded.", "Lecture des paramètres."},
    {MsgId::MsgConfigWritten, "Parameter wurden übertragen.", "Configuration saved.", "Paramètres transmis."},
    {MsgId::MsgRangeLead,
     "Der von Ihnen angegebene Wert ist für diesen Parameter nicht zulläsig. Geben Sie Bitte einen Wert zwischen ",
     "Entered value is not allowed for this parameter. Please enter a value between ",
     "La valeur indiquée n´est pas autorisée pour ce paramètre.  Veuillez SVP donner une valeur entre "},
    {MsgId::MsgRangeAnd, " und ", " and ", " et "},
    {MsgId::MsgRangeEnd, ".", ".", "."},
    {MsgId::MsgFileDamaged,
     "Die ausgewählte Datei ist beschädigt oder ist keine Vantrel AE Konfigurationsdatei",
     "Selected file is damaged or is not any Vantrel AE configuration file.",
     "Le fichier est défectueux ou n´est pas un fichier de configuration de Granex"},
    {MsgId::MsgSaveFailed, "save failed ...", "save failed ...", "save failed ..."},
    {MsgId::MsgOnlineFailed,
     "Verbindung zum Gerät kann nicht aufgebaut werden. On-Line darstellung nicht möglich.",
     "Connection failure. On-Line representetion not possible.",
     "Pas de communication avec l´appareil. Pas de possibilité d´affichage en ligne."},
    {MsgId::MsgOverwriteConfirm,
     "Bestehende Parameter werden überschrieben. Trotzdem fortfahren ?",
     "Overwrite existing parameters. Are You sure ?",
     "Les paramètres existants vont être écrasés. Voulez vous continuer ?"},
    {MsgId::MsgLoggerActive,
     "Datenlogger ist aktiv. Die Datenaufnahme wird beendet.Trotzdem fortfahren ?",
     "Datalogger ist active. Closing window stops acquisition. Process anyway ?",
     "Datalogger ist active. Closing window stops acquisition. Process anyway ?"},
    {MsgId::MsgSensorTypeMismatch,
     "Angeschlossene Sensortyp stimmt nicht mit den Einstellungen überein. Trotzdem fortfahren ?",
     "Connected Sensor type not corresponds to settings. Process anyway ?",
     "Connected Sensor type not corresponds to settings. Process anyway ?"},
    {MsgId::MsgRequestSent, "Anforderung gesendet!", "Request send!", "Request send!"},
    {MsgId::MsgDeviceSwVersion, "Gerätesoftwareversion: ", "Device software version: ", "Version logiciel: "},
    {MsgId::ConfigFileDesc, "Vantrel AE-Konfigurationsdatei", "Vantrel AE configuration file",
     "Fichier de configuration Vantrel AE"},
    {MsgId::SaveConfigTitle, "Konfiguration speichern", "Save configuration", "Sauvegarder la configuration"},
    {MsgId::LoadConfigTitle, "Konfiguration laden", "Load configuration", "Charger la configuration"},
    {MsgId::LogFileDesc, "Vantrel AE Flow-Logdatei", "Vantrel AE log file", "Vantrel AE Log file"},
    {MsgId::MsgPortConnected, "Schnittstellenstatus: Verbunden", "Interface status: Connected",
     "Interface status: Connected"},
    {MsgId::MsgPortNotConnected, "Schnittstellenstatus: Keine Verbindung!", "Interface status: No Connection!",
     "Interface status: No Connection!"},
    {MsgId::MsgSensorError, "Sensorfehler", "Sensor Error", "Erreur capteur"},
    {MsgId::MsgServicePassword, "Service Passwort", "Service Passwort", "Service Passwort"},
    {MsgId::MsgInvalidEntry, "Eingabe ungültig", "Invalid Entry", "Invalid Entry"},
    {MsgId::MsgSensorAdjust, "Sensor einmessen?", "Sensor adjust?", "Sensor adjust?"},
    {MsgId::MsgNoExecutable, "Keine ausführbare Datei angegeben", "Executable file not selected",
     "Fichier exécutable non sélectionné"},
    {MsgId::MsgFileNotExists, "Datei existiert nicht.", "File not exists.", "File not exists."},
    {MsgId::ConfigFileFilter, "Vantrel AE-Konfigurationsdatei (*.vae)|*.vae",
     "Vantrel AE configuration file (*.vae)|*.vae", "Fichier de configuration Vantrel AE (*.vae)|*.vae"},
    {MsgId::MsgTotalResetConfirm,
     "Totalisator im Gerät auf null setzen? Der bisherige Stand lässt sich nicht wiederherstellen.",
     "Reset the unit's totalizer to zero? The present total cannot be brought back.",
     "Remettre le totalisateur de l'appareil à zéro ? Le total actuel ne pourra pas être rétabli."},
    {MsgId::TotalResetHint, "Setzt den Totalisator im Gerät auf null (mit Rückfrage)",
     "Resets the unit's totalizer to zero (asks first)", "Remet le totalisateur de l'appareil à zéro (avec confirmation)"},
    {MsgId::LoggerNeedsFileHint, "Zuerst im Hauptfenster unter Datenloggereinstellungen eine Log-Datei wählen",
     "Choose a log file under Data-logger settings in the main window first",
     "Choisir d'abord un fichier sous Enregistrement de données dans la fenêtre principale"},
    {MsgId::MsgNotExecutable, "Die Datei ist nicht als ausführbar gekennzeichnet und kann nicht gestartet werden: ",
     "The file is not marked as executable and cannot be started: ",
     "Le fichier n´est pas marqué exécutable et ne peut pas être lancé : "},
    {MsgId::MsgProgramStartFailed, "Das Programm konnte nicht gestartet werden: ",
     "The program could not be started: ", "Le programme n´a pas pu être lancé : "},
    {MsgId::MsgUnsavedEdits,
     "Die Konfiguration wurde geändert und weder zum Gerät übertragen noch gespeichert. Änderungen speichern?",
     "The configuration has been changed and neither written to the device nor saved. Save the changes?",
     "La configuration a été modifiée, mais ni transmise à l´appareil ni sauvegardée. Sauvegarder les "
     "modifications ?"},
    {MsgId::AnswerSave, "Speichern", "Save", "Sauvegarder"},
    {MsgId::AnswerDiscard, "Verwerfen", "Discard", "Ne pas sauvegarder"},
    {MsgId::AnswerCancel, "Abbrechen", "Cancel", "Annuler"},
    {MsgId::MsgWriteCutOff,
     "Das Programmieren wurde abgebrochen. Das Gerät hat nur einen Teil der neuen Konfiguration erhalten, "
     "der Rest ist unverändert:",
     "The write was cut off. The unit holds only part of the new configuration, the rest is as it was:",
     "La programmation a été interrompue. L´appareil n´a reçu qu´une partie de la nouvelle configuration, le "
     "reste est inchangé :"},
    {MsgId::WriteGroupParameters, "Parameter", "Parameters", "Paramètres"},
    {MsgId::WriteGroupMeasurement, "Messwertkalibrierung", "Measurement calibration", "Calibrage des mesures"},
    {MsgId::WriteGroupIo, "I/O Kalibrierung", "I/O calibration", "Calibrage E/S"},
    {MsgId::WriteGroupWritten, "übertragen", "written", "transmis"},
    {MsgId::WriteGroupPartly, "teilweise übertragen", "partly written", "transmis en partie"},
    {MsgId::WriteGroupNotWritten, "nicht übertragen", "not written", "non transmis"},
    {MsgId::MsgWriteAgain, "Erneut programmieren, um die Übertragung abzuschließen.",
     "Write again to complete it.", "Programmez à nouveau pour terminer la transmission."},
    {MsgId::FindUnitTitle, "Gerät suchen", "Find unit", "Rechercher l´appareil"},
    {MsgId::FindAddresses, "Adressen", "Addresses", "Adresses"},
    {MsgId::FindAddressTo, "bis", "to", "à"},
    {MsgId::FindStart, "Suchen", "Search", "Rechercher"},
    {MsgId::FindStop, "Suche abbrechen", "Cancel search", "Annuler la recherche"},
    {MsgId::FindUse, "Übernehmen", "Use", "Utiliser"},
    {MsgId::FindClose, "Schließen", "Close", "Fermer"},
    {MsgId::FindColumnPort, "Schnittstelle", "Port", "Interface"},
    {MsgId::FindColumnAddress, "Adresse", "Address", "Adresse"},
    {MsgId::FindColumnBaud, "Baudrate", "Baud rate", "Débit"},
    {MsgId::FindColumnParity, "Parität", "Parity", "Parité"},
    {MsgId::FindColumnUnit, "Gerät", "Unit", "Appareil"},
    {MsgId::FindColumnFirmware, "Firmware", "Firmware", "Micrologiciel"},
    {MsgId::FindColumnSensor, "Sensortyp", "Sensor type", "Type de capteur"},
    {MsgId::ParityEven, "gerade", "even", "paire"},
    {MsgId::ParityOdd, "ungerade", "odd", "impaire"},
    {MsgId::ParityNone, "keine", "none", "aucune"},
    {MsgId::FindNotCompatible, "nicht kompatibel", "not compatible", "non compatible"},
    {MsgId::MsgFindRunning, "Suche: ", "Searching: ", "Recherche : "},
    {MsgId::MsgFindDone, "Suche beendet. Gefundene Geräte: ", "Search finished. Units found: ", "Recherche terminée. Appareils trouvés : "},
    {MsgId::MsgFindStopped, "Suche angehalten. Gefundene Geräte: ", "Search stopped. Units found: ", "Recherche arrêtée. Appareils trouvés : "},
    {MsgId::MsgFindSkipped, "Übersprungen: ", "Skipped: ", "Ignorée : "},
    {MsgId::MsgFindReadOnly, "Die Suche liest nur; sie schreibt nichts in ein Gerät.", "The search only reads; it writes nothing to a unit.", "La recherche ne fait que lire ; elle n´écrit rien dans un appareil."},
    {MsgId::MsgPortBadAddress, "Ungültige Netzwerkadresse. Form: tcp://HOST:PORT (Port 1..65535).",
     "Invalid network address. Form: tcp://HOST:PORT (port 1..65535).",
     "Adresse réseau invalide. Forme : tcp://HÔTE:PORT (port 1..65535)."},
    {MsgId::MsgPortHostNotFound, "Rechnername nicht gefunden.", "Host name not found.", "Nom d´hôte introuvable."},
    {MsgId::MsgPortRefused, "Verbindung abgelehnt: auf diesem Port des Geräteservers antwortet niemand.",
     "Connection refused: nothing answers on that port of the device server.",
     "Connexion refusée : rien ne répond sur ce port du serveur de périphériques."},
    {MsgId::MsgPortUnreachable, "Netzwerk oder Geräteserver nicht erreichbar.",
     "Network or device server unreachable.", "Réseau ou serveur de périphériques inaccessible."},
    {MsgId::MsgPortConnectTimeout, "Keine Antwort auf den Verbindungsaufbau (Time-Out).",
     "No answer to the connection attempt (Time-Out).",
     "Pas de réponse à la demande de connexion (Time-Out)."},
    {MsgId::TrafficTitle, "Kommunikationsprotokoll", "Communication log", "Journal de communication"},
    {MsgId::TrafficPause, "Anhalten", "Pause", "Pause"},
    {MsgId::TrafficResume, "Fortsetzen", "Resume", "Reprendre"},
    {MsgId::TrafficClear, "Leeren", "Clear", "Effacer"},
    {MsgId::TrafficSave, "Als Text speichern", "Save as text", "Enregistrer en texte"},
    {MsgId::TrafficFileDesc, "Textdatei", "Text file", "Fichier texte"},
    {MsgId::TrafficFrames, "%1 Telegramme", "%1 frames", "%1 trames"},
    {MsgId::TrafficPaused, "angehalten, %1 neue", "paused, %1 new", "en pause, %1 nouvelles"},
    {MsgId::TrafficColumnTime, "Zeit", "Time", "Heure"},
    {MsgId::TrafficColumnDirection, "Richtung", "Direction", "Sens"},
    {MsgId::TrafficColumnBytes, "Bytes", "Bytes", "Octets"},
    {MsgId::TrafficColumnMeaning, "Bedeutung", "Meaning", "Signification"},
    {MsgId::TrafficRead, "Lesen %1, Anzahl %2", "read %1, count %2", "lecture %1, nombre %2"},
    {MsgId::TrafficWrite, "Schreiben %1, Anzahl %2", "write %1, count %2", "écriture %1, nombre %2"},
    {MsgId::TrafficConfirmed, "bestätigt", "confirmed", "confirmée"},
    {MsgId::TrafficException, "Ausnahme %1", "exception %1", "exception %1"},
    {MsgId::TrafficIllegalFunction, "unzulässige Funktion", "illegal function", "fonction non autorisée"},
    {MsgId::TrafficIllegalAddress, "unzulässige Registeradresse", "illegal data address", "adresse de registre non autorisée"},
    {MsgId::TrafficIllegalValue, "unzulässiger Wert", "illegal data value", "valeur non autorisée"},
    {MsgId::TrafficDeviceFailure, "Gerätefehler", "server device failure", "défaut de l´appareil"},
    {MsgId::TrafficDeviceBusy, "Gerät beschäftigt", "server device busy", "appareil occupé"},
    {MsgId::TrafficCrcError, "CRC-Fehler: empfangen %1, erwartet %2", "CRC error: received %1, expected %2", "erreur CRC : reçu %1, attendu %2"},
    {MsgId::TrafficTimeout, "Time-Out nach %1 ms: %2 von %3 Bytes", "time-out after %1 ms: %2 of %3 bytes", "dépassement de temps après %1 ms : %2 octets sur %3"},
    {MsgId::TrafficNoReply, "Time-Out nach %1 ms: keine Antwort", "time-out after %1 ms: no reply", "dépassement de temps après %1 ms : pas de réponse"},
    {MsgId::TrafficNotSent, "nicht gesendet: Schnittstelle nicht offen oder Senden verweigert", "not sent: port not open or the write refused", "non envoyé : interface fermée ou envoi refusé"},
    {MsgId::TrafficUnexpected, "unerwartete Antwort", "unexpected reply", "réponse inattendue"},
    {MsgId::MsgPortEmptyName, "Keine Schnittstelle gewählt.", "No serial port selected.",
     "Aucune interface sélectionnée."},
    {MsgId::MsgPortNotFound, "Schnittstelle nicht gefunden.", "Serial port not found.", "Interface introuvable."},
    {MsgId::MsgPortPermission,
     "Zugriff auf die Schnittstelle verweigert. Benutzer in die Gruppe dialout aufnehmen.",
     "Permission denied on the serial port. Add the user to the dialout group.",
     "Accès à l´interface refusé. Ajoutez l´utilisateur au groupe dialout."},
    {MsgId::MsgPortBusy, "Schnittstelle wird von einem anderen Programm belegt.",
     "Serial port is held by another program.", "L´interface est occupée par un autre programme."},
    {MsgId::MsgPortNotSerial, "Das Gerät ist keine serielle Schnittstelle.", "The device is not a serial port.",
     "Ce périphérique n´est pas une interface série."},
    {MsgId::MsgPortConfigure, "Schnittstelle kann nicht eingestellt werden.", "Serial port cannot be configured.",
     "Impossible de configurer l´interface."},
    {MsgId::MsgPortOther, "Schnittstelle kann nicht geöffnet werden.", "Serial port cannot be opened.",
     "Impossible d´ouvrir l´interface."},
    {MsgId::MsgUserDeclined, "Vom Benutzer abgebrochen.", "Cancelled by the user.", "Annulé par l´utilisateur."},
    {MsgId::MsgTransferRead, "Lesen: Register ", "Reading registers ", "Lecture des registres "},
    {MsgId::MsgTransferWrite, "Schreiben: Register ", "Writing registers ", "Écriture des registres "},
    {MsgId::MsgCaptureStopFailed,
     "Das Gerät hat das Ende der Kalibriermessung nicht bestätigt. Verbindung prüfen: das Gerät mittelt "
     "eventuell weiter.",
     "The unit did not confirm the end of the calibration run. Check the connection: the unit may still be "
     "averaging.",
     "L´appareil n´a pas confirmé la fin de la mesure d´étalonnage. Vérifiez la liaison : l´appareil calcule "
     "peut-être encore la moyenne."},
    {MsgId::MsgOutputModeStillOn,
     "Das Gerät hat das Verlassen des Ausgangs-Kalibriermodus nicht bestätigt. Der Analogausgang kann noch "
     "den Probestrom in die Anlage geben. Erneut versuchen?",
     "The unit did not confirm leaving output-calibration mode. Its analog output may still drive the trial "
     "current into the plant. Try again?",
     "L´appareil n´a pas confirmé la sortie du mode de calibration des sorties. La sortie analogique peut encore "
     "fournir le courant d´essai à l´installation. Réessayer ?"},
    {MsgId::MsgOutputModeOffLater,
     "Der Ausgangs-Kalibriermodus wird beim nächsten erfolgreichen Kontakt mit dem Gerät und beim Beenden "
     "des Programms ausgeschaltet.",
     "Output-calibration mode will be switched off at the next successful contact with the unit and when the "
     "program closes.",
     "Le mode de calibration des sorties sera désactivé au prochain contact réussi avec l´appareil et à la "
     "fermeture du programme."},
    {MsgId::MsgLinkException,
     "Das Gerät hat die Anfrage abgelehnt (Modbus-Ausnahme %1: %2). Funktion abgebrochen.",
     "The unit refused the request (Modbus exception %1: %2). Function aborted.",
     "L´appareil a refusé la requête (exception Modbus %1 : %2). Annulation de la fonction."},
    {MsgId::MsgLinkExceptionCode,
     "Das Gerät hat die Anfrage abgelehnt (Modbus-Ausnahme %1). Funktion abgebrochen.",
     "The unit refused the request (Modbus exception %1). Function aborted.",
     "L´appareil a refusé la requête (exception Modbus %1). Annulation de la fonction."},
};

// Catches an id added without an entry, and an entry left behind after its id was removed. It
// needs count to stay the last enumerator, with the ids before it numbered from 0 without gaps. It
// compares totals only: two swapped entries would pass here and are caught by the order check
// below.
static_assert(std::size(catalogue) == static_cast<std::size_t>(MsgId::count), "one entry per MsgId");

// Compares each entry's id with its position. It is constexpr so that the static_assert below can
// evaluate it while compiling; nothing in this function costs time when the program runs.
constexpr bool entries_in_order()
{
    // With the first two entries swapped, position 0 would hold id 1, and the first comparison
    // would already return false. A doubled entry fails as well, since one id cannot equal two
    // positions.
    for (std::size_t k = 0; k < std::size(catalogue); ++k)
        if (static_cast<std::size_t>(catalogue[k].id) != k) return false;
    return true;
}
// Together with the check on the number of entries, this proves that each value from 0 to count -
// 1 has exactly one entry and that it stands at that index. message_text depends on this: without
// it, an entry inserted at the wrong place would shift the messages after it, and the user would
// read the text of a different message.
static_assert(entries_in_order(), "catalogue entries follow the order of MsgId");

}  // namespace

// Takes constant time, so it can be called for every id and language in a loop, as find_message
// does. The result refers to static text: the caller may keep the view without copying it, and
// must not expect markers such as %1 to be filled in.
std::string_view message_text(MsgId id, Language language)
{
    // The conversion to an unsigned type lets one comparison cover both ends, as a negative value
    // would turn into a very large index.
    const auto index = static_cast<std::size_t>(id);
    // Stops a read past the end of the table. MsgId::count is the first value rejected, since it
    // equals the number of entries. The caller gets an empty view and no error, so an empty result
    // can mean an id out of range as well as an entry with a blank text.
    if (index >= std::size(catalogue)) return {};
    // The position is the id, so no comparison is needed: MsgId::MsgLinkTimeout has the value 0
    // and reads the first entry, which for English gives "Connection failure (Time-Out). Function
    // aborted."
    const Entry& e = catalogue[index];
    // Has no default, so a compiler that warns about unhandled enumerators can point here when a
    // language is added. Such a change also needs a new member in Entry, a text in each entry, a
    // higher language_count and a further column in the tooltip's word table.
    switch (language) {
    case Language::german: return e.german;
    case Language::english: return e.english;
    case Language::french: return e.french;
    }
    // Reached only when the value is none of the three enumerators, for example a stored index of
    // 7 cast to Language without valid_language_index being asked first. The user then still gets
    // a readable message, unlike with an id out of range, where there is no entry to take a text
    // from.
    return e.german;
}

}  // namespace gnx
