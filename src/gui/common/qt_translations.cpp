/*
 * Keeps at most one Qt translator as a named direct child of the owner. The child also carries the
 * language it was loaded for, so a repeated call for the same language returns early, and a change
 * removes the old one before loading the next.
 */
#include "common/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QVariant>

namespace gnx::gui {

bool use_qt_translations(QObject* owner, Language language)
{
    static const char* const name = "qt_translations";
    static const char* const for_language = "for_language";
    // English gets the German locale here too, but returns before it is used.
    const QLocale locale(language == Language::french ? QLocale::French : QLocale::German);
    QTranslator* held = owner->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly);
    if (held) {
        // The texts are applied often; the catalogue is loaded only when the language changes.
        if (held->property(for_language).toInt() == static_cast<int>(language)) return true;
        QCoreApplication::removeTranslator(held);
        delete held;
    }
    if (language == Language::english) return true;
    auto* translator = new QTranslator(owner);
    translator->setObjectName(name);
    translator->setProperty(for_language, static_cast<int>(language));
    if (!translator->load(locale, "qt", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Left in place, the empty translator would be found by the next call and taken as
        // success.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace gnx::gui
