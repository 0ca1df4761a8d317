/*
 * Stores the chosen interface language without retranslating the running window. A click on either
 * item goes to choose(), which writes the setting, moves the check mark and, when the choice
 * differs from the running language, passes the text from nextStartNote() to the replaceable note_
 * callback.
 */
#include "app/language_menu.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>

namespace {
const char* const kContext = "LanguageMenu";
// The macro only marks the text for the translation tools and leaves it as it is. Its context must
// equal kContext, or the lookup in nextStartNote() finds nothing.
const char* const kNextStartNote = QT_TRANSLATE_NOOP("LanguageMenu", "Язык сменится при следующем запуске программы.");
}  // namespace

LanguageMenu::LanguageMenu(QMenu& view, QSettings& settings, Language running, const QStringList& folders,
                           QWidget* noteParent)
    : settings_(settings), folders_(folders), running_(running) {
    view.addSeparator();
    QMenu* languages = view.addMenu(tr("Язык"));
    languages->setObjectName(QStringLiteral("LanguageMenu"));
    // Each language named in itself, so that a reader of either finds it.
    russian_ = languages->addAction(QStringLiteral("Русский"));
    english_ = languages->addAction(QStringLiteral("English"));
    russian_->setObjectName(QStringLiteral("LanguageRussian"));
    english_->setObjectName(QStringLiteral("LanguageEnglish"));
    auto* group = new QActionGroup(languages);
    for (QAction* a : {russian_, english_}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    (chosenLanguage(settings_) == Language::English ? english_ : russian_)->setChecked(true);
    // These lambdas hold this with no context object to break the connection, so the LanguageMenu
    // must live as long as its actions can be triggered.
    QObject::connect(russian_, &QAction::triggered, [this] { choose(Language::Russian); });
    QObject::connect(english_, &QAction::triggered, [this] { choose(Language::English); });

    note_ = [noteParent](const QString& text) {
        QMessageBox box(QMessageBox::Information, tr("Ровелан"), text, QMessageBox::Ok, noteParent);
        box.setObjectName(QStringLiteral("LanguageNote"));
        box.exec();
    };
}

void LanguageMenu::choose(Language language) {
    storeLanguage(settings_, language);
    // Written out now, before the note can block in its box.
    settings_.sync();
    (language == Language::English ? english_ : russian_)->setChecked(true);
    if (language != running_ && note_) note_(nextStartNote(language));
}

QString LanguageMenu::nextStartNote(Language language) const {
    // This translator is never installed, so it gives one text in the chosen language while the
    // program keeps its own. Russian is the language of the source texts and needs no lookup; it
    // is also the fallback when the translation cannot be loaded or lacks this text.
    QTranslator translator;
    if (language == Language::Russian || !loadTranslation(translator, language, folders_))
        return QString::fromUtf8(kNextStartNote);
    const QString text = translator.translate(kContext, kNextStartNote);
    return text.isEmpty() ? QString::fromUtf8(kNextStartNote) : text;
}
