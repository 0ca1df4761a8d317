/*
 * Guards the open project: no action that would replace or close it goes ahead until mayDiscard()
 * agrees. The undo history holds the file name and the clean state, and the title and the
 * questions are derived from it. saveTo() and loadFile() are where files are written and read in
 * normal work; both finish by marking the history saved, adding the file to the recent list and
 * calling keepRecovery(). An event filter on the main window brings in closing and dropped files,
 * and a timer refreshes the recovery file. At start-up, offerRecovery() comes before the file from
 * the command line.
 */
#include "app/document_session.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include "app/project_file_commands.h"
#include "app/undo_history.h"
#include "app/window_parts.h"
#include "model/project_file.h"
#include "platform/failure_box.h"
#include "platform/questions.h"
#include "platform/user_settings.h"
#include "translations/language.h"

namespace {

QString programName() { return DocumentSession::tr("Ровелан"); }

DocumentSession::SaveAnswer askToSave(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Warning, programName(), question, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("SaveQuestion"));
    QPushButton* save = box.addButton(DocumentSession::tr("Сохранить"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(DocumentSession::tr("Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(DocumentSession::tr("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return DocumentSession::SaveAnswer::Save;
    if (box.clickedButton() == discard) return DocumentSession::SaveAnswer::Discard;
    // Escape and closing the box land here too, so the answer that changes nothing is the one
    // given by default.
    return DocumentSession::SaveAnswer::Cancel;
}

// An empty name means a project without a file and has to stay empty, as the callers test for
// that.
QString absolute(const QString& file) { return file.isEmpty() ? file : QFileInfo(file).absoluteFilePath(); }

// The dropped project file, if the drop carries one.
QString droppedProject(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    // The first local file with the project extension wins and the rest are ignored. A URL that is
    // not a local file gives an empty name and is skipped.
    for (const QUrl& url : data->urls()) {
        QString file = url.toLocalFile();
        if (!file.isEmpty() &&
            QFileInfo(file).suffix().compare(QLatin1String(kProjectExtension), Qt::CaseInsensitive) == 0)
            return file;
    }
    return {};
}

}  // namespace

DocumentSession::DocumentSession(DocumentWindow& window, ProjectFileCommands& files, QSettings& settings,
                                 const QString& recoveryFolder, QObject* parent)
    : DocumentSession(window, files, nullptr, &settings, recoveryFolder, parent) {}

DocumentSession::DocumentSession(DocumentWindow& window, ProjectFileCommands& files, QObject* parent)
    : DocumentSession(window, files, openUserSettings(), nullptr,
                      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), parent) {}

// Both public constructors come here: either `settings` points to the caller's object, or it is
// null and `ownSettings` is used. ownSettings_ is declared before recent_, so it exists when
// recent_ takes a reference to it and is destroyed after it.
DocumentSession::DocumentSession(DocumentWindow& window, ProjectFileCommands& files,
                                 std::unique_ptr<QSettings> ownSettings, QSettings* settings,
                                 const QString& recoveryFolder, QObject* parent)
    : QObject(parent),
      window_(window),
      files_(files),
      history_(window.history()),
      ownSettings_(std::move(ownSettings)),
      // Through the window: a run of many pulses locks the menu.
      recent_(std::make_unique<RecentFiles>(
          settings ? *settings : *ownSettings_, window.recentFilesMenu(),
          [&window](bool on) { window.setCommandEnabled(window.recentFilesMenu(), on); })),
      recovery_(recoveryFolder),
      saveQuestion_([&window](const QString& q) { return askToSave(&window.widget(), q); }),
      // "Нет" deletes the recovered work for good, so neither Enter nor closing the box gives it.
      recoveryQuestion_([&window](const QString& q) { return askYesNo(&window.widget(), q, SafeAnswer::Yes); }) {
    connect(&window.saveItem(), &QAction::triggered, this, [this] {
        window_.eraseGhost();
        save();
    });
    connect(recent_.get(), &RecentFiles::openRequested, this, &DocumentSession::open);
    connect(&history_, &UndoHistory::changed, this, &DocumentSession::updateTitle);
    connect(&history_, &UndoHistory::documentFileChanged, this, &DocumentSession::updateTitle);
    connect(&history_, &UndoHistory::restored, this, [this] { files_.followLoadedProject(); });

    // The filter lets the session answer the window's close and drop events without the window
    // knowing about it.
    window.widget().installEventFilter(this);
    window.widget().setAcceptDrops(true);

    recoveryTimer_.setInterval(kRecoveryIntervalMs);
    connect(&recoveryTimer_, &QTimer::timeout, this, &DocumentSession::keepRecovery);
    recoveryTimer_.start();
    updateTitle();
}

DocumentSession::~DocumentSession() {
    recovery_.remove();
    window_.widget().removeEventFilter(this);
}

QString DocumentSession::documentFile() const { return history_.documentFile(); }

QString DocumentSession::displayName() const {
    return documentFile().isEmpty() ? tr("Новый проект") : QFileInfo(documentFile()).fileName();
}

QString DocumentSession::title() {
    const bool saved = history_.saved();
    // The bare program name is for an untouched new project; once edited it reads "Новый проект* —
    // Ровелан".
    if (documentFile().isEmpty() && saved) return programName();
    return QStringLiteral("%1%2 — %3").arg(displayName(), saved ? QString() : QStringLiteral("*"), programName());
}

void DocumentSession::updateTitle() { window_.widget().setWindowTitle(title()); }

// --- saving -----------------------------------------------------------------------------

bool DocumentSession::save() {
    if (documentFile().isEmpty()) return saveAs();
    return saveTo(documentFile());
}

bool DocumentSession::saveAs() {
    const QString file = files_.chooseFileToSave();
    if (file.isEmpty()) return false;
    return saveTo(file);
}

bool DocumentSession::saveTo(const QString& file) {
    // The step in progress is closed first, so that the saved mark set below does not fall inside
    // it.
    history_.closeStep();
    // Returning here leaves the file name, the saved mark and the recent list as they were, so the
    // project still counts as unsaved.
    if (!files_.saveFile(file)) return false;  // it said why; the old file is intact
    history_.setDocumentFile(absolute(file));
    history_.markSaved();
    recent_->add(file);
    // Comes after markSaved(): with nothing left unsaved it removes the recovery file instead of
    // writing it.
    keepRecovery();
    return true;
}

bool DocumentSession::mayDiscard() {
    if (history_.saved()) return true;
    const QString question = documentFile().isEmpty() ? tr("Сохранить изменения в новом проекте?")
                                                      : tr("Сохранить изменения в «%1»?").arg(displayName());
    switch (saveQuestion_(question)) {
        case SaveAnswer::Save: return save();  // a cancelled or failed save keeps the project
        case SaveAnswer::Discard: return true;
        case SaveAnswer::Cancel: break;
    }
    return false;
}

// --- opening ----------------------------------------------------------------------------

bool DocumentSession::chooseAndOpen() {
    // The question comes before the file dialog, so a user who cancels it never gets to choose a
    // file.
    if (!mayDiscard()) return false;
    const QString file = files_.chooseFileToOpen();
    if (file.isEmpty()) return false;
    loadFile(file);
    return true;
}

void DocumentSession::open(const QString& file) {
    // The question is asked inside the callback, whose false result tells the window that the
    // opening was given up.
    window_.openProjectWith([this, file] {
        if (!mayDiscard()) return false;
        loadFile(file);
        return true;
    });
}

bool DocumentSession::loadFile(const QString& file) {
    bool loaded = false;
    {
        // The block ends the step before markSaved() is called, so the saved mark stands after the
        // opening and undoing it leaves the clean state. The document file is replaced on success
        // alone.
        UndoHistory::Step step(history_, tr("открытие %1").arg(QFileInfo(file).fileName()));
        loaded = files_.openFile(file);
        if (loaded) step.replaceDocument(absolute(file));
    }
    if (!loaded) {
        // Only a file that is gone leaves the recent list; one that exists but could not be read
        // stays there.
        if (!QFileInfo::exists(file)) recent_->remove(file);
        return false;
    }
    history_.markSaved();
    recent_->add(file);
    keepRecovery();
    return true;
}

bool DocumentSession::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_.widget()) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Close:
            if (!mayDiscard()) {
                // Ignoring the event keeps the window open, and returning true keeps the event
                // from reaching it. When the project may go, the event passes on and the window
                // closes as usual.
                event->ignore();
                return true;
            }
            break;
        case QEvent::DragEnter: {
            auto* enter = static_cast<QDragEnterEvent*>(event);
            // Opening is locked while pulses run, as "Открыть..." is.
            if (window_.pulsesRunning()) break;
            if (!droppedProject(enter->mimeData()).isEmpty()) {
                // Qt delivers the drop only if the enter was accepted, so other files are turned
                // away here already.
                enter->acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString file = droppedProject(drop->mimeData());
            if (file.isEmpty() || window_.pulsesRunning()) break;
            drop->acceptProposedAction();
            // The question may show a box: not while the drag source still waits for the drop.
            QTimer::singleShot(0, this, [this, file] { open(file); });
            return true;
        }
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

// --- start-up and recovery --------------------------------------------------------------

void DocumentSession::start(const QString& projectFile) {
    if (offerRecovery()) return;  // the recovered project is what the user chose to go on with
    if (projectFile.isEmpty()) return;
    // Loads without the save question, unlike open(): at start-up there is no work of the user's
    // to lose yet.
    window_.openProjectWith([this, projectFile] {
        loadFile(projectFile);
        return true;
    });
}

// Returns true just when the recovered project was opened; in the other cases start() goes on to
// the file from the command line. An unusable file is set aside, a refused one is deleted, and an
// accepted one is deleted after it has been opened.
bool DocumentSession::offerRecovery() {
    const std::optional<RecoveryFile::Orphan> orphan = recovery_.findOrphan();
    if (!orphan) return false;
    const QDateTime& when = orphan->written;
    // The date is added when the file is not from today.
    const QString time = when.date() == QDate::currentDate() ? when.toString(QStringLiteral("HH:mm"))
                                                             : when.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    // A file that would not open is not worth a question; said once, it is kept out of the way.
    if (const Status usable = checkRecoveredProject(window_.state(), orphan->projectPath); !usable) {
        const QString kept = recovery_.setAside(*orphan);
        showErrorBox(&window_.widget(),
                     translated(usable.message()) +
                         tr("\nНесохранённый проект от %1 не восстановлен; файл сохранён: %2").arg(time, kept));
        return false;
    }
    const QString project =
        orphan->documentFile.isEmpty()
            ? tr("Восстановить несохранённый новый проект от %1?").arg(time)
            : tr("Восстановить несохранённый проект «%1» от %2?").arg(QFileInfo(orphan->documentFile).fileName(), time);
    if (!recoveryQuestion_(project)) {
        recovery_.discard(*orphan);
        return false;
    }
    bool restored = false;
    // The callback returns true even if the file was refused, so `restored` carries the real
    // result. It is read right after the call, which means the callback must have run by then.
    window_.openProjectWith([&] {
        UndoHistory::Step step(history_, tr("восстановление проекта"));
        // Read, decoded and asked about as any project file; a refused one stays to be looked at.
        if (!files_.openFile(orphan->projectPath, tr("\nФайл восстановления сохранён: %1").arg(orphan->projectPath)))
            return true;
        step.replaceDocument(orphan->documentFile);
        restored = true;
        return true;
    });
    if (!restored) return false;
    // Unsaved from here on: the project's own file, if any, is older than what came back.
    recovery_.discard(*orphan);
    // No markSaved() here, unlike in loadFile(): the recovered work gets a recovery file of this
    // session until the user saves it.
    keepRecovery();
    return true;
}

void DocumentSession::keepRecovery() {
    if (!history_.mayHaveUnsavedChanges()) {
        recovery_.remove();
        return;
    }
    const std::vector<std::uint8_t> bytes = encodeProject(window_.state());
    // QByteArray copies the bytes. The document file goes along so that a later recovery question
    // can name the project.
    const Status written = recovery_.write(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), documentFile());
    // A hint rather than a box, because this also runs from the timer and a box would interrupt
    // the work each minute. The next timer tick tries again.
    if (!written) window_.showStatusHint(translated(written.message()), 6000);
}
