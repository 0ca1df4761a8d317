#include "app/language_menu.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>

namespace {
const char* const kContext = "LanguageMenu";
const char* const kNextStartNote = QT_TRANSLATE_NOOP("LanguageMenu", "Язык сменится при следующем запуске программы.");
}  // namespace

LanguageMenu::LanguageMenu(QMenuBar* bar, QSettings& settings, Language running, const QStringList& folders,
                           QWidget* noteParent)
    : settings_(settings), folders_(folders), running_(running) {
    // The window's "Вид" when it has one already; otherwise a new one after "Правка".
    QMenu* view = bar->findChild<QMenu*>(QStringLiteral("ViewMenu"));
    if (view) {
        view->addSeparator();
    } else {
        view = new QMenu(tr("Вид"), bar);
        view->setObjectName(QStringLiteral("ViewMenu"));
        QAction* after = nullptr;
        const QList<QAction*> top = bar->actions();
        for (int i = 0; i + 1 < top.size(); ++i)
            if (top[i]->menu() && top[i]->menu()->objectName() == QLatin1String("N6")) after = top[i + 1];
        bar->insertMenu(after, view);
    }

    QMenu* languages = view->addMenu(tr("Язык"));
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
    settings_.sync();
    (language == Language::English ? english_ : russian_)->setChecked(true);
    if (language != running_ && note_) note_(nextStartNote(language));
}

QString LanguageMenu::nextStartNote(Language language) const {
    QTranslator translator;
    if (language == Language::Russian || !loadTranslation(translator, language, folders_))
        return QString::fromUtf8(kNextStartNote);
    const QString text = translator.translate(kContext, kNextStartNote);
    return text.isEmpty() ? QString::fromUtf8(kNextStartNote) : text;
}
