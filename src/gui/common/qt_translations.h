#pragma once
// Qt's own texts (the file dialogs, the standard buttons of its dialogs) in
// the program's language, from the translations Qt installs beside itself
// (Debian: qt6-translations-l10n). English needs none.
#include "texts/language.h"

class QObject;

namespace gnx::gui {

// Replaces the Qt translation kept by `owner` with the one of `language`;
// false when Qt has none installed for it (its texts then stay English).
bool use_qt_translations(QObject* owner, Language language);

}  // namespace gnx::gui
