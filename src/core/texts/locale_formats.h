#pragma once
// The number and date conventions of a locale as the window's toolkit has
// them (CLDR): the decimal separator (comma or point) and the short date
// pattern, so that a tool without windows writes numbers and dates as the
// window does under the same locale. Data and pure functions.
#include <string>
#include <string_view>

namespace gnx {

struct LocaleFormat {
    std::string_view name;  // language_TERRITORY, or "C"
    char decimal_separator;
    std::string_view short_date;  // d dd M MM MMM yy yyyy, text in quotes
};

// The format of a POSIX locale name ("de_DE.UTF-8", "fr_CH@euro", "de"): a
// name of the language alone stands for its main territory; "C", "POSIX",
// an empty or an unknown name give the C locale's.
const LocaleFormat& locale_format(std::string_view posix_name);

// The date in a short date pattern, with Latin digits; direction marks and
// other format characters of the pattern are left out.
std::string format_short_date(std::string_view pattern, int year, int month, int day);

}  // namespace gnx
