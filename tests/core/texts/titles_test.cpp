/*
 * Pins the exact text of the sensor suffix, the four window titles built with it, the language
 * panel and the time units. The suffix depends on type and firmware, and the titles append it
 * unchanged to a text of the language, so a change to a suffix also shows up in the title cases.
 * Blanks and hyphens are part of the expected strings. Values out of range are covered too: they
 * give a default suffix or an empty text.
 */
#include <gtest/gtest.h>

#include "caption_test_support.h"
#include "texts/captions.h"

namespace gnx {
namespace {

constexpr auto de = Language::german;
constexpr auto en = Language::english;
constexpr auto fr = Language::french;

TEST(SensorSuffix, ByTypeAndFirmware)
{
    struct Case {
        int type;
        int firmware;
        const char* suffix;
    };
    // Types 8, 9 and 11 change their name at firmware 633, so each has a row on both sides of that
    // limit: type 8 gives Quenta3 at 632 and QuentaHX at 633. Type 11 has no suffix below it.
    // Codes outside 0 to 12, negative ones included, take the suffix of type 0.
    const Case cases[] = {
        {0, 635, " - Sensor Granex"},
        {1, 635, " - Sensor Pelvar"},
        {2, 610, " - Sensor Corvin"},
        {3, 633, " - Sensor Ravlo"},
        {4, 635, " - Sensor Huxel"},
        {5, 635, " - Sensor Brontis"},
        {6, 635, " - Sensor Delmar"},
        // From code 7 on the suffix starts with the hyphen.
        {7, 635, "- Sensor Skarvik"},
        {8, 632, "- Sensor Quenta3"},
        {8, 633, "- Sensor QuentaHX"},
        {9, 632, "- Sensor QuentaHX"},
        {9, 633, "- Sensor QuentaHX2"},
        {10, 635, "- Sensor Quenta2"},
        {11, 632, ""},
        {11, 633, "- Sensor Quenta3"},
        {12, 635, "- Sensor ZelvoP"},
        {13, 635, " - Sensor Granex"},
        {255, 632, " - Sensor Granex"},
        {-1, 635, " - Sensor Granex"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sensor_suffix(c.type, c.firmware), c.suffix) << c.type << "@" << c.firmware;
}

TEST(WindowTitles, WithSuffixAndProtocolHeaderBlanks)
{
    struct Case {
        Language language;
        int type;
        int firmware;
        WindowTitles titles;
    };
    // The number of blanks at the end of ProtocolHeader goes with the language, not with the
    // length of the title: both French rows expect 19, one without a suffix and one with " -
    // Sensor Granex". The German row shows a suffix from code 7 on joined without a blank before
    // its hyphen.
    const Case cases[] = {
        {en,
         3,
         635,
         {"Vantrel - Configuration Program - Sensor Ravlo", "Vantrel - Device Configuration Program - Sensor Ravlo",
          "Vantrel - configuration protocol - Sensor Ravlo",
          "Vantrel - configuration protokol - Sensor Ravlo" + std::string(17, ' ')}},
        {de,
         12,
         635,
         {"Vantrel - Konfigurationsprogramm- Sensor ZelvoP", "Vantrel - Konfigurationsprogramm- Sensor ZelvoP",
          "Vantrel - Konfigurationsprogramm- Sensor ZelvoP",
          "Vantrel - Konfigurationsprogramm- Sensor ZelvoP" + std::string(26, ' ')}},
        {fr,
         11,
         632,
         {"Vantrel - Programme de configuration", "Vantrel - Programme de configuration",
          "Vantrel - détails de la configuration", "Vantrel - détails de la configuration" + std::string(19, ' ')}},
        {fr,
         0,
         635,
         {"Vantrel - Programme de configuration - Sensor Granex", "Vantrel - Programme de configuration - Sensor Granex",
          "Vantrel - détails de la configuration - Sensor Granex",
          "Vantrel - détails de la configuration - Sensor Granex" + std::string(19, ' ')}},
    };
    for (const Case& c : cases) {
        const WindowTitles t = window_titles(c.language, c.type, c.firmware);
        const char* lang = test::language_name(c.language);
        EXPECT_EQ(t.application, c.titles.application) << lang;
        EXPECT_EQ(t.main_caption, c.titles.main_caption) << lang;
        EXPECT_EQ(t.ProtocolTitle, c.titles.ProtocolTitle) << lang;
        EXPECT_EQ(t.ProtocolHeader, c.titles.ProtocolHeader) << lang;
    }
}

TEST(StatusTexts, LanguagePanelAndTimeUnits)
{
    EXPECT_EQ(language_panel_text(de), "Sprache: Deutsch");
    EXPECT_EQ(language_panel_text(en), "Language: English");
    EXPECT_EQ(language_panel_text(fr), "Langue : Français");
    // The unit suffixes are the same in each language; an index below 0 or above 2 gives an empty
    // text.
    for (Language language : test::all_languages) {
        EXPECT_EQ(time_unit_suffix(language, 0), "/s");
        EXPECT_EQ(time_unit_suffix(language, 1), "/min");
        EXPECT_EQ(time_unit_suffix(language, 2), "/h");
        EXPECT_EQ(time_unit_suffix(language, 3), "");
        EXPECT_EQ(time_unit_suffix(language, -1), "");
    }
    const auto bad = static_cast<Language>(-1);
    EXPECT_EQ(language_panel_text(bad), "");
    // Type 0 has a suffix of its own, yet the title must be wholly empty for an unknown language
    // rather than the bare suffix.
    EXPECT_EQ(window_titles(bad, 0, 635).application, "");
}

}  // namespace
}  // namespace gnx
