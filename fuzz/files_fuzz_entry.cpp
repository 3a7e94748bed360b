// Runs one input through the sealed-file reader (from a real file), the
// configuration parser and the settings parser, on the verified body and on
// the raw bytes, and checks what must hold whatever the input:
// - reading the file agrees with checking the bytes in memory;
// - a verified body, and any non-empty input without the end marker, seals
//   and verifies again to itself;
// - the configuration parser and config_from_text agree, and the text of the
//   parsed values parses to the same values;
// - parsed settings lie within their ranges, and writing and parsing them
//   again gives the same text;
// - the compare against an all-zero image lists exactly the non-zero values.
#include "files_fuzz_entry.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "model/device_image.h"
#include "files/config_compare.h"
#include "files/config_file.h"
#include "files/sealed_file.h"
#include "files/access_code.h"
#include "files/settings_file.h"

namespace {

constexpr int fuzz_log_rate_count = 9;

void require(bool holds, const char* property)
{
    if (holds) return;
    std::fprintf(stderr, "files fuzz: property broken: %s\n", property);
    std::abort();
}

std::string read_through_a_file(std::string_view bytes)
{
    std::string path = (std::filesystem::temp_directory_path() / "gnx-files-fuzz-XXXXXX").string();
    const int fd = ::mkstemp(path.data());
    require(fd >= 0, "temporary file can be made");
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        require(written > 0, "temporary file can be written");
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    ::close(fd);
    gnx::SilentUserPort user;
    std::string body = gnx::read_sealed_file(path, user);
    ::unlink(path.c_str());
    return body;
}

void check_configuration(std::string_view text)
{
    const gnx::ConfigValues values = gnx::parse_config_values(text);
    auto image = std::make_unique<gnx::DeviceImage>();
    gnx::config_from_text(*image, text);
    int non_zero = 0;
    for (int i = 0; i < gnx::param::count; ++i) {
        require(image->ParamBlock[i] == values.param[i], "config_from_text agrees with parse_config_values");
        non_zero += values.param[i] != 0;
    }
    for (int i = 0; i < gnx::calib::count; ++i) {
        require(image->CalibBlock[i] == values.calib[i], "config_from_text agrees with parse_config_values");
        non_zero += values.calib[i] != 0;
    }

    const gnx::ConfigValues again = gnx::parse_config_values(gnx::config_to_text(*image));
    require(again.param == values.param && again.calib == values.calib, "configuration text parses to itself");

    const auto zero = std::make_unique<gnx::DeviceImage>();
    require(gnx::compare_configuration_lines(*zero, text).size() == static_cast<std::size_t>(non_zero),
            "compare lists every non-zero value against an empty image");
}

void check_settings(std::string_view text)
{
    const gnx::ProgramSettings s = gnx::settings_from_text(text, fuzz_log_rate_count);
    require(s.BaudIndex >= 0 && s.BaudIndex <= 3, "BaudIndex within 0..3");
    require(s.SlaveAddress >= 1 && s.SlaveAddress <= 255, "SlaveAddress within 1..255");
    require(s.LanguageIndex >= 0 && s.LanguageIndex <= 2, "LanguageIndex within 0..2");
    require(s.LogRateIndex >= 0 && s.LogRateIndex < fuzz_log_rate_count, "LogRateIndex within the list");
    require(s.parity_index >= 0 && s.parity_index <= 2, "parity within 0..2");

    const std::string written = gnx::settings_to_text(s);
    require(gnx::settings_to_text(gnx::settings_from_text(written, fuzz_log_rate_count)) == written,
            "settings text parses to itself");
    // A code check costs milliseconds by design; only records read from the
    // input are worth the time.
    if (s.access_code_record != gnx::factory_access_code_record)
        static_cast<void>(gnx::access_code_matches(s, text.substr(0, 8)));
}

}  // namespace

int files_fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const std::string body = read_through_a_file(input);
    require(body == gnx::unseal_text(input).value_or(std::string{}), "file reader agrees with unseal_text");
    if (!body.empty()) require(gnx::unseal_text(gnx::seal_text(body)) == body, "a verified body seals again");
    if (!input.empty() && input.find(gnx::SealedEndMarker) == std::string_view::npos)
        require(gnx::unseal_text(gnx::seal_text(input)) == input, "any body without the marker seals and verifies");

    for (const std::string_view text : {std::string_view(body), input}) {
        check_configuration(text);
        check_settings(text);
    }
    return 0;
}
