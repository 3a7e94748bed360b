/*
 * Sets up the process-wide Qt state the tests share: one application object, made by the first
 * call and reused by later ones, and the default locale.
 */
#include "support/gui_app.h"

#include <QApplication>
#include <QStyleFactory>

namespace gnx::test {

void ensure_gui_app()
{
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so both must outlive this call.
    static int argc = 1;
    static char name[] = "gui_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives as long as the test program
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

void use_locale(QLocale::Language language, QLocale::Territory territory)
{
    QLocale::setDefault(QLocale(language, territory));
}

}  // namespace gnx::test
