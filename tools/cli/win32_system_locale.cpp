#include <windows.h>

#include "system_locale.h"

namespace gnx::cli {

// The decimal symbol of the user's regional settings, as a Qt program on
// Windows takes it.
char system_decimal_separator()
{
    wchar_t symbol[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) > 0 && symbol[0] == L',') return ',';
    return '.';
}

}  // namespace gnx::cli
