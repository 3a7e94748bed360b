#pragma once
// The number and date conventions of the system's locale, decided as the
// window decides them, so that the tool writes numbers and dates as the
// window does.
#include <string>

namespace gnx::cli {

char system_decimal_separator();
// Today's date in the locale's short format, with Latin digits.
std::string system_date_text();

}  // namespace gnx::cli
