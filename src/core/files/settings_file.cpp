#include "files/settings_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <optional>
#include <vector>

#include "files/decimal_field.h"
#include "files/latin1_text.h"
#include "files/password_hash.h"
#include "files/sealed_file.h"
#include "texts/language.h"

namespace gnx {

// PBKDF2-HMAC-SHA256 of the factory code.
const std::string_view factory_access_code_record =
    "pbkdf2-sha256$10000$c3a5993cf2f456871ba011f61e42e704$"
    "14bebf269af785ea9a66ff8355d6146ba3cb8bde3063d824b23bfed4117d9ad3";

namespace {

constexpr std::string_view record_scheme = "pbkdf2-sha256";
constexpr char record_separator = '$';
// One check takes about 4 ms on a current x86 core.
constexpr int access_code_iterations = 10000;
// Records with counts outside these bounds are not read: a count from the
// file decides how long a check takes.
constexpr int min_access_code_iterations = 1000;
constexpr int max_access_code_iterations = 1000000;
constexpr std::size_t salt_size = 16;
constexpr std::size_t max_salt_size = 64;
constexpr std::size_t hash_size = 32;

constexpr int baud_index_max = 3;
constexpr int slave_address_max = 255;
constexpr int parity_index_max = 2;

using Hash = std::array<unsigned char, hash_size>;

struct AccessRecord {
    int iterations = 0;
    std::vector<unsigned char> salt;
    Hash hash{};
};

std::optional<std::vector<unsigned char>> bytes_of_hex(std::string_view hex)
{
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (hex.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = nibble(hex[i]);
        const int low = nibble(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<unsigned char>(high << 4 | low));
    }
    return bytes;
}

std::string hex_of(const unsigned char* bytes, std::size_t size)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < size; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0x0F];
    }
    return hex;
}

// A count written as the program writes it: digits only, no leading zero.
std::optional<int> iteration_count(std::string_view text)
{
    if (text.empty() || text.front() == '0') return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (count < min_access_code_iterations || count > max_access_code_iterations) return std::nullopt;
    return count;
}

std::optional<AccessRecord> parse_record(std::string_view record)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = record.find(record_separator);
        parts.push_back(record.substr(0, at));
        if (at == std::string_view::npos) break;
        record.remove_prefix(at + 1);
    }
    if (parts.size() != 4 || parts[0] != record_scheme) return std::nullopt;
    AccessRecord parsed;
    const auto iterations = iteration_count(parts[1]);
    auto salt = bytes_of_hex(parts[2]);
    const auto hash = bytes_of_hex(parts[3]);
    if (!iterations || !salt || !hash) return std::nullopt;
    if (salt->size() < salt_size || salt->size() > max_salt_size || hash->size() != hash_size) return std::nullopt;
    parsed.iterations = *iterations;
    parsed.salt = std::move(*salt);
    std::copy(hash->begin(), hash->end(), parsed.hash.begin());
    return parsed;
}

std::optional<Hash> hash_of(std::string_view code, const std::vector<unsigned char>& salt, int iterations)
{
    Hash hash{};
    if (!pbkdf2_hmac_sha256(code, salt, iterations, hash)) return std::nullopt;
    return hash;
}

// A text field as it can be stored: empty when it holds a byte that would
// break the field structure or the envelope.
std::string_view storable(std::string_view text)
{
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
    if (settings.access_code_record != factory_access_code_record && parse_record(settings.access_code_record))
        add(settings.access_code_record);
    return text;
}

namespace {

// The settings of a body; nothing when its access-code field cannot be read.
std::optional<ProgramSettings> parse_settings(std::string_view text, int log_rate_count)
{
    ProgramSettings s;
    s.PortName = text_field(text);
    s.BaudIndex = std::clamp(number_field(text, 1), 0, baud_index_max);
    s.SlaveAddress = std::clamp(number_field(text, 0), 1, slave_address_max);
    s.LanguageIndex = number_field(text, 0);
    if (!valid_language_index(s.LanguageIndex)) s.LanguageIndex = 0;
    s.LogFileName = text_field(text);
    s.LogRateIndex = std::clamp(number_field(text, 0), 0, std::max(log_rate_count - 1, 0));
    s.SensorType = number_field(text, 0);
    s.ExecFileName = text_field(text);
    s.parity_index = std::clamp(number_field(text, 0), 0, parity_index_max);
    if (text.empty()) return s;
    // A tenth field, and nothing after it.
    const std::string record = next_field(text);
    if (!text.empty() || !parse_record(record)) return std::nullopt;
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

bool access_code_matches(const ProgramSettings& settings, std::string_view typed)
{
    const auto record = parse_record(settings.access_code_record);
    if (!record) return false;
    const auto typed_hash = hash_of(typed, record->salt, record->iterations);
    return typed_hash && equal_in_constant_time(*typed_hash, record->hash);
}

bool set_access_code(ProgramSettings& settings, std::string_view code)
{
    if (access_code_matches(ProgramSettings{}, code)) {
        settings.access_code_record = factory_access_code_record;
        return true;
    }
    std::vector<unsigned char> salt(salt_size);
    if (!secure_random_bytes(salt)) return false;
    const auto hash = hash_of(code, salt, access_code_iterations);
    if (!hash) return false;
    settings.access_code_record = std::string(record_scheme) + record_separator +
                                  std::to_string(access_code_iterations) + record_separator +
                                  hex_of(salt.data(), salt.size()) + record_separator +
                                  hex_of(hash->data(), hash->size());
    return true;
}

}  // namespace gnx
