#include "files/settings_file.h"

#include <algorithm>
#include <optional>
#include <random>

#include "files/decimal_field.h"
#include "files/latin1_text.h"
#include "files/sealed_file.h"
#include "files/sha256.h"
#include "texts/language.h"

namespace gnx {

// SHA-256 of the salt bytes followed by the factory code.
const std::string_view factory_access_code_record =
    "sha256$9c1f5e7a3b20d846e1c07fa25b3d9e14$f127dcdbc13364a14ee69dd3985f5fa0bd1155341dc2bbe8a7b3c1f4542ead01";

namespace {

constexpr std::string_view record_scheme = "sha256$";
constexpr std::size_t salt_size = 16;
constexpr int baud_index_max = 3;
constexpr int slave_address_max = 255;
constexpr int parity_index_max = 2;

struct AccessRecord {
    std::string salt;  // raw bytes
    std::string digest_hex;
};

bool is_lower_hex(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string bytes_of_hex(std::string_view hex)
{
    const auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(nibble(hex[i]) << 4 | nibble(hex[i + 1]));
    return bytes;
}

std::optional<AccessRecord> parse_record(std::string_view record)
{
    if (record.substr(0, record_scheme.size()) != record_scheme) return std::nullopt;
    record.remove_prefix(record_scheme.size());
    const auto dollar = record.find('$');
    if (dollar == std::string_view::npos) return std::nullopt;
    const std::string_view salt_hex = record.substr(0, dollar);
    const std::string_view digest_hex = record.substr(dollar + 1);
    if (salt_hex.empty() || salt_hex.size() % 2 != 0 || !is_lower_hex(salt_hex)) return std::nullopt;
    if (digest_hex.size() != 64 || !is_lower_hex(digest_hex)) return std::nullopt;
    return AccessRecord{bytes_of_hex(salt_hex), std::string(digest_hex)};
}

std::string digest_hex_of(std::string_view salt, std::string_view code)
{
    std::string salted(salt);
    salted += code;
    return hex_text(sha256(salted));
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

ProgramSettings settings_from_text(std::string_view text, int log_rate_count)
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
    const std::string record = next_field(text);
    if (parse_record(record)) s.access_code_record = record;
    return s;
}

ProgramSettings read_settings_file(const std::string& path, UserPort& user, int log_rate_count)
{
    return settings_from_text(read_sealed_file(path, user), log_rate_count);
}

bool write_settings_file(const std::string& path, const ProgramSettings& settings, UserPort& user)
{
    return write_sealed_file(path, settings_to_text(settings), user);
}

bool access_code_matches(const ProgramSettings& settings, std::string_view typed)
{
    const auto record = parse_record(settings.access_code_record);
    if (!record) return false;
    const std::string typed_hex = digest_hex_of(record->salt, typed);
    // Compare every digit, whatever the first difference.
    unsigned difference = 0;
    for (std::size_t i = 0; i < typed_hex.size(); ++i)
        difference |= static_cast<unsigned char>(typed_hex[i] ^ record->digest_hex[i]);
    return difference == 0;
}

void set_access_code(ProgramSettings& settings, std::string_view code)
{
    std::random_device source;
    std::string salt;
    for (std::size_t i = 0; i < salt_size; ++i) salt += static_cast<char>(source() & 0xFF);
    settings.access_code_record =
        std::string(record_scheme) + hex_text(salt) + "$" + digest_hex_of(salt, code);
}

}  // namespace gnx
