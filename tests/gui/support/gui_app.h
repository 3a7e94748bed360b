#pragma once
// The one QApplication of a GUI test program, on the offscreen platform,
// with the locale's decimal separator chosen by the test.
#include <QLocale>

namespace gnx::test {

// Creates the application on first use.
void ensure_gui_app();
// The default locale the windows take their decimal separator from.
void use_locale(QLocale::Language language, QLocale::Territory territory);

}  // namespace gnx::test
