#pragma once
// The interface language: Russian, the texts as written in the sources, or English from the
// translation file rovelan_en.qm. The window and the tools choose it here, load its translator
// in their main() and hand the core a Translator built on it.
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <optional>

#include "model/message.h"

class QSettings;

enum class Language { Russian, English };

// The language a locale asks for: Russian for a Russian locale and for none at all (C, POSIX),
// English for every other, since a reader of another language is more likely to read English.
Language languageOfLocale(const QLocale& locale);

// "Вид → Язык", kept in the settings; nothing when the user has not chosen.
std::optional<Language> storedLanguage(const QSettings& settings);
void storeLanguage(QSettings& settings, Language language);
// The user's choice, else the system locale's.
Language chosenLanguage(const QSettings& settings);

// Where the translation files are, relative to a program's folder: installed, then the build tree.
QStringList translationFolders(const QString& programFolder);
// Loads the language's translation into the translator; Russian needs none (true, nothing
// loaded). False when the file is not found in any of the folders.
bool loadTranslation(QTranslator& translator, Language language, const QStringList& folders);

// The core's messages rendered through the application's installed translators.
Translator applicationTranslator();
QString translated(const Message& message);
// Through one translator that is not installed (the tools have no application object).
Translator translatorOf(const QTranslator& translator);

// A tool's translation, owned by its main(): the language the environment asks for (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG), from the translation folders beside the running program.
class ProgramTranslation {
public:
    // argv[0], used when the running program cannot be found otherwise.
    explicit ProgramTranslation(const char* argv0);
    ProgramTranslation(const ProgramTranslation&) = delete;
    ProgramTranslation& operator=(const ProgramTranslation&) = delete;

    std::string operator()(const Message& message) const { return message.str(translate_); }
    const Translator& translator() const { return translate_; }

private:
    QTranslator translator_;
    Translator translate_;
};
