/*
 * Converts program settings to and from a body of separator-closed fields, and moves a damaged
 * file aside. The fields carry no names, so writer and parser depend on the same order. Parsing
 * brings most numbers into range, but a bad access-code field voids the whole result. The checked
 * read reports that as unreadable, with default settings; the plain read drops the flag, which a
 * caller needs to know that the old file must be moved away before writing.
 */
#include "files/settings_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <optional>
#include <vector>

#include "files/access_record.h"
#include "files/decimal_field.h"
#include "files/latin1_text.h"
#include "files/sealed_file.h"
#include "texts/language.h"

namespace gnx {

using namespace access_record;

// PBKDF2-HMAC-SHA256 of the factory code.
const std::string_view factory_access_code_record =
    "pbkdf2-sha256$10000$c3a5993cf2f456871ba011f61e42e704$"
    "14bebf269af785ea9a66ff8355d6146ba3cb8bde3063d824b23bfed4117d9ad3";

namespace {

constexpr int baud_index_max = 3;
constexpr int slave_address_max = 255;
constexpr int parity_index_max = 2;

// A text field as it can be stored: empty when it holds a byte that would
// break the field structure or the envelope.
std::string_view storable(std::string_view text)
{
    // An empty field keeps its place: a port name "A|B" written as it stands would read back as
    // "A", with "B" taken for the baud index.
    if (text.find(FieldSeparator) != std::string_view::npos) return {};
    if (text.find(SealedEndMarker) != std::string_view::npos) return {};
    return text;
}

std::string text_field(std::string_view& running)
{
    std::string field = next_field(running);
    return is_valid_utf8(field) ? field : latin1_to_utf8(field);
}

int number_field(std::string_view& running, int fallback)
{
    // next_field takes the field out even when it is not a number, so a fallback does not disturb
    // the fields after it.
    return parse_decimal_int32(next_field(running)).value_or(fallback);
}

}  // namespace

std::string settings_to_text(const ProgramSettings& settings)
{
    std::string text;
    const auto add = [&](std::string_view field) {
        text += field;
        text += FieldSeparator;
    };
    add(storable(settings.PortName));
    add(std::to_string(settings.BaudIndex));
    add(std::to_string(settings.SlaveAddress));
    add(std::to_string(settings.LanguageIndex));
    add(storable(settings.LogFileName));
    add(std::to_string(settings.LogRateIndex));
    add(std::to_string(settings.SensorType));
    add(storable(settings.ExecFileName));
    add(std::to_string(settings.parity_index));
    // A record that does not parse is left out, since reading it back would make the whole file
    // count as damaged.
    if (settings.access_code_record != factory_access_code_record && parse_access_record(settings.access_code_record))
        add(settings.access_code_record);
    return text;
}

namespace {

// The settings of a body; nothing when its access-code field cannot be read.
std::optional<ProgramSettings> parse_settings(std::string_view text, int log_rate_count)
{
    ProgramSettings s;
    // Each call shortens text, so the order of these statements is the file format. A body that
    // ends early yields empty texts and fallback numbers for the rest.
    s.PortName = text_field(text);
    s.BaudIndex = std::clamp(number_field(text, 1), 0, baud_index_max);
    // An empty field gives 0, which the clamp raises to 1; 300 becomes 255.
    s.SlaveAddress = std::clamp(number_field(text, 0), 1, slave_address_max);
    s.LanguageIndex = number_field(text, 0);
    if (!valid_language_index(s.LanguageIndex)) s.LanguageIndex = 0;
    s.LogFileName = text_field(text);
    // std::clamp needs an upper bound not below the lower one, so a count of 0 gives the range
    // 0..0. With a count of 5, index 9 becomes 4.
    s.LogRateIndex = std::clamp(number_field(text, 0), 0, std::max(log_rate_count - 1, 0));
    s.SensorType = number_field(text, 0);
    s.ExecFileName = text_field(text);
    s.parity_index = std::clamp(number_field(text, 0), 0, parity_index_max);
    if (text.empty()) return s;
    // A tenth field, and nothing after it.
    const std::string record = next_field(text);
    if (!text.empty() || !parse_access_record(record)) return std::nullopt;
    s.access_code_record = record;
    return s;
}

}  // namespace

ProgramSettings settings_from_text(std::string_view text, int log_rate_count)
{
    return parse_settings(text, log_rate_count).value_or(ProgramSettings{});
}

ProgramSettings read_settings_file(const std::string& path, UserPort& user, int log_rate_count)
{
    return read_settings_file_checked(path, user, log_rate_count).settings;
}

SettingsFileRead read_settings_file_checked(const std::string& path, UserPort& user, int log_rate_count)
{
    SettingsFileRead read;
    if (sealed_file_missing(path)) return read;
    // A file that is there gives a body, never an empty one, when it is whole.
    const std::string body = read_sealed_file(path, user);
    // An empty body has to be caught here: parse_settings would accept it and return plain
    // defaults, and the damaged file would pass as readable.
    const std::optional<ProgramSettings> s = body.empty() ? std::nullopt : parse_settings(body, log_rate_count);
    if (s) {
        read.settings = *s;
    } else {
        read.unreadable = true;
    }
    return read;
}

KeptFile keep_unreadable_settings_file(const std::string& path)
{
    namespace fs = std::filesystem;
    KeptFile kept;
    std::error_code error;
    // symlink_status does not follow links, so a symbolic link at path is refused rather than
    // moved.
    if (!fs::is_regular_file(fs::symlink_status(path, error))) {
        kept.error_text = path + ": " + (error ? error.message() : std::string("not a regular file"));
        return kept;
    }
    const std::string bad = path + std::string(unreadable_settings_suffix);
    const fs::file_status older = fs::symlink_status(bad, error);
    if (fs::exists(older) && !fs::is_regular_file(older)) {
        kept.error_text = bad + ": not a regular file";
        return kept;
    }
    // Noted before the rename, after which the name exists in either case.
    kept.replaced_older = fs::exists(older);
    // The newest unreadable file is the one kept: it replaces an older one.
    fs::rename(path, bad, error);
    if (error) {
        kept.error_text = bad + ": " + error.message();
        kept.replaced_older = false;
        return kept;
    }
    kept.kept = true;
    return kept;
}

bool write_settings_file(const std::string& path, const ProgramSettings& settings, UserPort& user)
{
    return write_sealed_file(path, settings_to_text(settings), user);
}

}  // namespace gnx
