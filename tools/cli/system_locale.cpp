#include "system_locale.h"

#include <cstdlib>
#include <ctime>
#include <string_view>

#include "texts/locale_formats.h"

namespace gnx::cli {
namespace {

// The locale of a category: LC_ALL, then the category's own variable, then
// LANG, as the window's toolkit takes them.
std::string_view locale_name(const char* category)
{
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return {};
}

}  // namespace

char system_decimal_separator() { return locale_format(locale_name("LC_NUMERIC")).decimal_separator; }

std::string system_date_text()
{
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (!local) return {};
    return format_short_date(locale_format(locale_name("LC_TIME")).short_date, local->tm_year + 1900, local->tm_mon + 1,
                             local->tm_mday);
}

}  // namespace gnx::cli
