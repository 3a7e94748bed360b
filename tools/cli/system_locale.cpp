/*
 * Gives a comma only when Qt's default locale uses one, otherwise a point.
 */
#include "system_locale.h"

#include <QLocale>

namespace gnx::cli {

char system_decimal_separator() { return QLocale().decimalPoint() == QStringLiteral(",") ? ',' : '.'; }

}  // namespace gnx::cli
