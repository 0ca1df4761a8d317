// Start-up: the application object with its title, then the main window and the dialogs in
// their fixed order, then the message loop. The one ProjectState and the dialogs' transfer
// values live here for the whole run and are handed to every form by reference.
#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <exception>
#include <memory>

#include "app/document_session.h"
#include "app/language_menu.h"
#include "app/library_location.h"
#include "app/project_file_commands.h"
#include "app/schematic_editing.h"
#include "app/start_arguments.h"
#include "app/tform1.h"
#include "datapath/tform5.h"
#include "diagrams/tform4.h"
#include "library_editor/tform6.h"
#include "library_editor/tform7.h"
#include "library_editor/tform8.h"
#include "model/project_state.h"
#include "model/transfer_values.h"
#include "platform/failure_box.h"
#include "platform/file_path.h"
#include "platform/interface_look.h"
#include "platform/qt_translation.h"
#include "platform/user_settings.h"
#include "translations/language.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ровелан"));
    // The desktop entry and icon the installation puts in place.
    QGuiApplication::setDesktopFileName(QStringLiteral("rovelan"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("rovelan")));
    applyInterfaceLook();
    const StartArguments start = parseStartArguments(QApplication::arguments());
    // The language is chosen before any form exists, so every text is made in it.
    const std::unique_ptr<QSettings> settings = openUserSettings();
    const Language language = chosenLanguage(*settings);
    const QStringList translations = translationFolders(QCoreApplication::applicationDirPath());
    QTranslator ownTexts;
    if (language == Language::English && loadTranslation(ownTexts, language, translations))
        QApplication::installTranslator(&ownTexts);
    installQtTranslation(language);
    try {
        auto state = std::make_unique<ProjectState>();
        DialogTransfer transfer;

        TForm1 form1(*state, transfer);
        LanguageMenu languageMenu(form1.parts().viewMenu(), *settings, language, translations, &form1);
        // The working folder's elements.lib, or away from it (started from the menu, or with a
        // project elsewhere) another library.
        const LibraryChoice library = chooseLibraryFile(libraryPlacesAtStart(start.projectFile));
        form1.parts().setLibraryStatusMessage(loadChosenLibrary(*state, library));
        // The dialogs follow in their order (TForm2 … TForm8); form1 shows them on its requests.
        SchematicEditing editing(form1.parts());  // TForm2, TForm3 and the mouse on Image1
        QObject::connect(&form1, &TForm1::ghostEraseRequested, &editing.mouse(), &SchematicMouse::eraseGhost);

        TForm4 form4(*state, form1.parts().diagramSettings(), form1.parts(), &form1);

        TForm5 form5(*state, &form1);
        // Opening follows the loaded automaton type in form5's radio group.
        ProjectFileCommands projectFiles(*state, form5, &form1);
        DocumentSession session(form1.parts(), projectFiles);  // title, Сохранить, questions, recovery
        form1.connectDocumentSession(session);

        TForm6 form6(&form1);
        QObject::connect(&form6, &TForm6::editorUnlocked, &form1,
                         [&form1] { form1.parts().setLibraryEditorEnabled(true); });
        // The editor holds its chooser, so the chooser is made first.
        TForm8 form8(*state, transfer, &form1);
        TForm7 form7(*state, transfer, form8, &form1);
        form7.setLibraryFile(toFilesystemPath(library.file));
        QObject::connect(&form1, &TForm1::dialogRequested, &form1, [&](WindowDialog dialog) {
            switch (dialog) {
                case WindowDialog::AddElement: editing.form2().exec(); break;
                case WindowDialog::AddLink: editing.form3().exec(); break;
                case WindowDialog::DiagramSettings: form4.exec(); break;
                case WindowDialog::ControlSignals: form5.exec(); break;
                case WindowDialog::About: form6.exec(); break;
                case WindowDialog::LibraryEditor: form7.exec(); break;
            }
        });
        QObject::connect(&form7, &TForm7::libraryWritten, &form1.parts(), &MainWindowParts::libraryFileWritten);

        form1.show();
        session.start(start.projectFile);  // recovery first, then the file named
        if (start.quitAfterStart) QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return app.exec();
    } catch (const std::exception& e) {
        showErrorBox(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }
}
