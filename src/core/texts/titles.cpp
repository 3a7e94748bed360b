// Window titles with the sensor suffix, the status bar's language panel and
// the time-unit suffixes of the flow units.
#include "texts/captions.h"
#include "texts/captions_words.h"

namespace gnx {

using namespace captions_detail;

std::string sensor_suffix(int sensor_type, int firmware_version)
{
    // Codes outside the table are titled like code 0.
    const int code = sensor_type >= 0 && sensor_type <= 12 ? sensor_type : 0;
    const std::string name = sensor_type_name(code, firmware_version);
    if (name.empty()) return {};
    // The suffixes from code 7 on were written without the leading blank.
    return (code <= 6 ? " - Sensor " : "- Sensor ") + name;
}

namespace {

constexpr Words application_title{"Vantrel - Configuration Program", "Vantrel - Konfigurationsprogramm",
                                  "Vantrel - Programme de configuration"};
constexpr Words main_caption{"Vantrel - Device Configuration Program", "Vantrel - Konfigurationsprogramm",
                             "Vantrel - Programme de configuration"};
constexpr Words protocol_title{"Vantrel - configuration protocol", "Vantrel - Konfigurationsprogramm",
                               "Vantrel - détails de la configuration"};
constexpr Words protocol_header{"Vantrel - configuration protokol", "Vantrel - Konfigurationsprogramm",
                                "Vantrel - détails de la configuration"};

// Blanks that end the protocol header, by language.
std::size_t header_blanks(Language language)
{
    switch (language) {
    case Language::german: return 26;
    case Language::english: return 17;
    case Language::french: return 19;
    }
    return 0;
}

}  // namespace

WindowTitles window_titles(Language language, int sensor_type, int firmware_version)
{
    if (!valid_language_index(static_cast<int>(language))) return {};
    const std::string suffix = sensor_suffix(sensor_type, firmware_version);
    auto with_suffix = [&](const Words& words) { return std::string(words.in(language)) + suffix; };
    WindowTitles titles;
    titles.application = with_suffix(application_title);
    titles.main_caption = with_suffix(main_caption);
    titles.ProtocolTitle = with_suffix(protocol_title);
    titles.ProtocolHeader = with_suffix(protocol_header) + std::string(header_blanks(language), ' ');
    return titles;
}

std::string language_panel_text(Language language)
{
    constexpr Words panel{"Language: English", "Sprache: Deutsch", "Langue : Français"};
    return std::string(panel.in(language));
}

std::string time_unit_suffix(Language language, int time_unit)
{
    // The same in every language.
    constexpr std::string_view suffixes[] = {"/s", "/min", "/h"};
    if (!valid_language_index(static_cast<int>(language)) || time_unit < 0 || time_unit > 2) return {};
    return std::string(suffixes[time_unit]);
}

}  // namespace gnx
