/*
 * Settles on Russian or English from the saved setting or the system locale, then looks for a
 * matching translation file in folders worked out from the program's own location. Lookups are
 * wrapped as Translator functions that turn Qt's strings into UTF-8. A window goes through the
 * settings and the installed translators; ProgramTranslation does without both and runs the whole
 * chain in its constructor.
 */
#include "translations/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTranslator>
#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {
const QString kLanguageKey = QStringLiteral("interface/language");
const QString kTranslationBaseName = QStringLiteral("rovelan");

QString codeOf(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

std::string utf8(const QString& s) {
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
}  // namespace

Language languageOfLocale(const QLocale& locale) {
    // The message languages (LANGUAGE, else LC_ALL, LC_MESSAGES or LANG on Unix), not the
    // locale of numbers and dates.
    const QStringList languages = locale.uiLanguages();
    // Only the first preferred language counts: a list of German, then Russian gives English.
    const QLocale::Language language = languages.isEmpty() ? locale.language() : QLocale(languages.first()).language();
    if (language == QLocale::C || language == QLocale::AnyLanguage || language == QLocale::Russian)
        return Language::Russian;
    return Language::English;
}

// A missing key and an unknown code both give nullopt, so chosenLanguage falls back to the locale.
std::optional<Language> storedLanguage(const QSettings& settings) {
    const QString code = settings.value(kLanguageKey).toString();
    if (code == codeOf(Language::Russian)) return Language::Russian;
    if (code == codeOf(Language::English)) return Language::English;
    return std::nullopt;
}

void storeLanguage(QSettings& settings, Language language) { settings.setValue(kLanguageKey, codeOf(language)); }

Language chosenLanguage(const QSettings& settings) {
    return storedLanguage(settings).value_or(languageOfLocale(QLocale::system()));
}

QStringList translationFolders(const QString& programFolder) {
    const QDir dir(programFolder);
    // With the program in /opt/app/bin, the second entry becomes /opt/app/translations.
    return {QDir::cleanPath(dir.absoluteFilePath(QStringLiteral(ROVELAN_TRANSLATIONS_FROM_BINDIR))),
            QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("../translations")))};
}

bool loadTranslation(QTranslator& translator, Language language, const QStringList& folders) {
    if (language == Language::Russian) return true;
    // English gives "rovelan_en"; QTranslator::load tries the .qm suffix itself.
    const QString file = kTranslationBaseName + QLatin1Char('_') + codeOf(language);
    for (const QString& folder : folders)
        if (translator.load(file, folder)) return true;
    return false;
}

Translator applicationTranslator() {
    return [](const char* context, const char* source) { return utf8(QCoreApplication::translate(context, source)); };
}

QString translated(const Message& message) { return QString::fromStdString(message.str(applicationTranslator())); }

Translator translatorOf(const QTranslator& translator) {
    // The lambda holds a reference, so the translator must outlive it. A text the translator lacks
    // comes back empty, whereas QCoreApplication::translate returns the source text.
    return
        [&translator](const char* context, const char* source) { return utf8(translator.translate(context, source)); };
}

namespace {
QString runningProgramFolder(const char* argv0) {
    namespace fs = std::filesystem;
#if defined(_WIN32)
    // The module's own path: argv[0] is whatever the caller typed, possibly found on PATH.
    (void)argv0;
    std::wstring module(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
        // A result equal to the buffer size means the path was cut off, so the buffer doubles,
        // from 260 to 520 and so on, until it fits.
        if (n < module.size()) {
            module.resize(n);
            break;
        }
        module.resize(module.size() * 2);
    }
    const fs::path program(module);
    return QString::fromStdWString(program.parent_path().wstring());
#else
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // Without /proc, argv[0] is resolved against the current directory.
    if (ec && argv0 != nullptr) program = fs::absolute(fs::path(argv0), ec);
    return QString::fromStdString(program.parent_path().string());
#endif
}
}  // namespace

// The lambda is bound before anything is loaded, which works because it queries translator_ at
// each call. It points into this object, so a copy would refer to the original's translator.
ProgramTranslation::ProgramTranslation(const char* argv0) : translate_(translatorOf(translator_)) {
    loadTranslation(translator_, languageOfLocale(QLocale::system()), translationFolders(runningProgramFolder(argv0)));
}
