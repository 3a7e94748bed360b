#include <windows.h>

#include <ctime>
#include <string>

#include "system_locale.h"
#include "texts/locale_formats.h"

namespace gnx::cli {
namespace {

std::string utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(static_cast<std::size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

// The decimal symbol of the user's regional settings, as a Qt program on
// Windows takes it.
char system_decimal_separator()
{
    wchar_t symbol[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) > 0 && symbol[0] == L',') return ',';
    return '.';
}

// The short date format of the user's regional settings, which a Qt program
// on Windows takes as its own.
std::string system_date_text()
{
    wchar_t pattern[80] = {};
    const std::string format = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SSHORTDATE, pattern, 80) > 0
                                   ? utf8(pattern)
                                   : std::string(locale_format("C").short_date);
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (!local) return {};
    return format_short_date(format, local->tm_year + 1900, local->tm_mon + 1, local->tm_mday);
}

}  // namespace gnx::cli
