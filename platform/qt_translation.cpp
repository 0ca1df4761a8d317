/*
 * Loads Qt's Russian texts from its installed translations folder; the application object must
 * already exist.
 */
#include "platform/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installQtTranslation(Language language) {
    if (language == Language::English) return true;  // Qt's source texts are English
    // installTranslator does not take ownership, so the application is made the parent.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
