#pragma once
// What is open and whether it is saved. Shows the file and an unsaved mark in the title
// ("shift.kfq* — Ровелан", "Ровелан" for a new project), saves to the open file
// ("Сохранить", Ctrl+S) or through the dialog ("Сохранить...", Ctrl+Shift+S), asks
// "Сохранить изменения в «shift.kfq»?" before unsaved work would go ("Выход", closing the
// window, "Новый", "Открыть..."), keeps the recent files, opens a file given on the command
// line or dropped on the window, and keeps the recovery file (see RecoveryFile): every
// minute while something is unsaved, and before every run-mode entry.
//
// "Saved" is the undo history's clean state; opening and saving move it.
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/recent_files.h"
#include "app/recovery_file.h"

class DocumentWindow;
class ProjectFileCommands;
class QSettings;
class UndoHistory;

class DocumentSession : public QObject {
    Q_OBJECT
public:
    enum class SaveAnswer { Save, Discard, Cancel };
    // Asks the save question (its text given); tests answer it without a box.
    using SaveQuestion = std::function<SaveAnswer(const QString& question)>;
    // Asks the recovery question, true for "Да".
    using YesNoQuestion = std::function<bool(const QString& question)>;

    static constexpr int kRecoveryIntervalMs = 60 * 1000;

    // Recent files in `settings`, recovery files in `recoveryFolder`; both outlive the session.
    DocumentSession(DocumentWindow& window, ProjectFileCommands& files, QSettings& settings,
                    const QString& recoveryFolder, QObject* parent = nullptr);
    // The user's settings and data folder (QStandardPaths::AppDataLocation).
    DocumentSession(DocumentWindow& window, ProjectFileCommands& files, QObject* parent = nullptr);
    // A clean exit: the recovery file goes.
    ~DocumentSession() override;

    // At start-up, after the window is shown: offers what a crashed program left, then opens
    // the project file named on the command line, if any.
    void start(const QString& projectFile);

    QString title();
    // The file, empty for a project never saved.
    QString documentFile() const;

public slots:
    // "Сохранить": to the open file, through the dialog when there is none. True when saved.
    bool save();
    // "Сохранить...": always through the dialog.
    bool saveAs();
    // "Открыть...": the question, the dialog, the opening; true when a file was chosen
    // (whether or not it could be read).
    bool chooseAndOpen();
    // Opens as "Открыть..." does after its dialog, with the question first.
    void open(const QString& file);
    // Asks the question when the project is unsaved; true when it may be replaced.
    bool mayDiscard();

    // Writes the recovery file when something is unsaved, removes it otherwise.
    void keepRecovery();

public:
    void setSaveQuestion(SaveQuestion question) { saveQuestion_ = std::move(question); }
    void setRecoveryQuestion(YesNoQuestion question) { recoveryQuestion_ = std::move(question); }

    RecentFiles& recentFiles() { return *recent_; }
    RecoveryFile& recovery() { return recovery_; }
    QTimer& recoveryTimer() { return recoveryTimer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DocumentSession(DocumentWindow& window, ProjectFileCommands& files, std::unique_ptr<QSettings> ownSettings,
                    QSettings* settings, const QString& recoveryFolder, QObject* parent);
    bool saveTo(const QString& file);
    bool loadFile(const QString& file);  // the open step, once the question is answered
    bool offerRecovery();                // true when the recovered project was opened
    void updateTitle();
    QString displayName() const;

    DocumentWindow& window_;
    ProjectFileCommands& files_;
    UndoHistory& history_;
    std::unique_ptr<QSettings> ownSettings_;
    std::unique_ptr<RecentFiles> recent_;
    RecoveryFile recovery_;
    QTimer recoveryTimer_;
    SaveQuestion saveQuestion_;
    YesNoQuestion recoveryQuestion_;
};
