#pragma once
// The decimal separator of the system's locale, decided as the window
// decides it (LC_ALL, LC_NUMERIC, LANG), so that the tool writes numbers
// as the window does.
namespace gnx::cli {

char system_decimal_separator();

}  // namespace gnx::cli
