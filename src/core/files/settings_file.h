#pragma once
// The program-settings file "GNX_CONFIG.CFG" in the sealed envelope
// (sealed_file.h): nine fields, each followed by FieldSeparator, in this
// order: PortName, BaudIndex, SlaveAddress, LanguageIndex, LogFileName,
// LogRateIndex, SensorType, ExecFileName, parity index. Numbers in decimal.
//
// A tenth field holds the service access code as a password hash, written
// after the name of its scheme so that the scheme can change later:
//
//   pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>
//
// PBKDF2-HMAC-SHA256 (OpenSSL) of the code's bytes, with a salt of 16 bytes
// from the system's random source (16 to 64 are read) and a 32-byte hash, in
// lower-case hex. The iteration count written, 10000, makes one check take a
// few milliseconds. The field is written only when the code is not the
// factory code: a file with factory settings is exactly the nine fields, and
// a file without the tenth field reads as the factory code. The code itself
// is never stored.
//
// A tenth field that cannot be read (another scheme, such as the salted
// "sha256$" digest of earlier versions, a malformed record, an iteration
// count outside 1000..1000000, or anything after the field) makes the file
// count as damaged: every setting takes its default and the code is the
// factory code.
//
// Text fields are UTF-8 and stored as their bytes. A text field read from a
// file that is not UTF-8 (written one byte per character by an older
// program) is taken as ISO 8859-1 and converted. A text field holding
// FieldSeparator or the end marker cannot be stored without shifting every
// later field; it is stored empty instead.
#include <optional>
#include <string>
#include <string_view>

#include "user_port.h"

namespace gnx {

inline constexpr std::string_view settings_file_name = "GNX_CONFIG.CFG";

// The stored form of the factory access code.
extern const std::string_view factory_access_code_record;

struct ProgramSettings {
    std::string PortName;
    int BaudIndex = 1;      // 0..3: 4800, 9600, 19200, 38400
    int SlaveAddress = 1;   // 1..255
    int LanguageIndex = 0;  // 0 German, 1 English, 2 French
    std::string LogFileName;
    int LogRateIndex = 0;
    int SensorType = 0;
    std::string ExecFileName;
    int parity_index = 0;  // 0 Even, 1 Odd, 2 None
    std::string access_code_record{factory_access_code_record};
};

std::string settings_to_text(const ProgramSettings& settings);

// Settings from a body. Empty or non-numeric number fields take their
// defaults (BaudIndex 1, SlaveAddress 0, LanguageIndex 0, LogRateIndex 0,
// SensorType 0, parity 0); then BaudIndex is clamped to 0..3, SlaveAddress to
// 1..255, a LanguageIndex outside 0..2 becomes 0, LogRateIndex is clamped to
// 0..log_rate_count-1 and the parity index to 0..2. A missing access-code
// field gives the factory code; one that cannot be read gives all defaults.
ProgramSettings settings_from_text(std::string_view text, int log_rate_count);

// Missing or damaged file: all defaults (an I/O error is shown through user).
ProgramSettings read_settings_file(const std::string& path, UserPort& user, int log_rate_count);

// The same, telling a missing file (defaults, nothing to say) from one that
// is there but cannot be read whole: a wrong checksum, a cut-off or empty
// file, an access-code field that cannot be read, or an I/O error.
struct SettingsFileRead {
    ProgramSettings settings;
    bool unreadable = false;
};
SettingsFileRead read_settings_file_checked(const std::string& path, UserPort& user, int log_rate_count);

// An unreadable settings file is kept beside its name, as PATH.bad, before
// the program writes its settings there. Only a regular file is moved, and
// only over a regular file or nothing: the newest unreadable file is kept and
// replaces an older one (replaced_older). When it cannot be kept, error_text
// says why, and the caller must not write over PATH.
inline constexpr std::string_view unreadable_settings_suffix = ".bad";
struct KeptFile {
    bool kept = false;
    bool replaced_older = false;
    std::optional<std::string> error_text;
};
KeptFile keep_unreadable_settings_file(const std::string& path);

// True on success; on failure the system's error text has been shown.
bool write_settings_file(const std::string& path, const ProgramSettings& settings, UserPort& user);

}  // namespace gnx
