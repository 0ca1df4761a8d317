#pragma once
// Undo and redo of the project. Every step keeps the project's content before and after it
// in the project-file encoding (packed), so undoing or redoing a step is loading an image
// with the project loader: exact by construction, whatever the step touched. A full project
// is under 100 KB and packs to a few KB; consecutive steps share the image between them.
//
// A step is opened just before the project changes and closed once the change is done; a
// step that left the content as it was is dropped. Two ways to open one:
//   - Step, a scope guard, for commands that run to their end in one function (also around
//     a modal dialog that stores as the user clicks): closed when the scope ends;
//   - aboutToChange(text), for the views' mouse edits: closed by the next step, by any
//     question about the history, or when control is back in the event loop.
// Reset and clock pulses are not steps: the next step starts from what they left.
//
// The history also knows which file the project belongs to, since opening a file and
// "Новый" are steps that undo restores together with the name. "Saved" is the undo stack's
// clean state (the index of the last save or open) under the file saved or opened then.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <optional>

#include "model/project_state.h"

class UndoHistory : public QObject {
    Q_OBJECT
public:
    // At least a hundred steps are kept; the oldest go first.
    static constexpr int kStepLimit = 128;

    explicit UndoHistory(ProjectState& state, QObject* parent = nullptr);
    ~UndoHistory() override;

    class Step {
    public:
        Step(UndoHistory& history, const QString& text);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        // The menu text, when it is known only after the change (a link's name).
        void setText(const QString& text);
        // The step replaces the project by another one: a file (or none, "Новый").
        void replaceDocument(const QString& file);

    private:
        UndoHistory& history_;
    };

    // Opens a step that is closed later (see above); a step still open is closed first.
    void aboutToChange(const QString& text);
    // Closes the open step, if any: pushed when the content changed, else dropped.
    void closeStep();

    bool canUndo();
    bool canRedo();
    QString undoText();
    QString redoText();
    // Restore the content before / after the step; false when there was none or the image
    // could not be loaded (restoreFailed says why, the project stays as it was).
    bool undo();
    bool redo();

    // The open file, empty for a project that has none yet.
    const QString& documentFile() const { return documentFile_; }
    // "Сохранить..." gives the project another file without a step.
    void setDocumentFile(const QString& file);
    // After a save or an open: the content now is the file's. After "Новый", `keepingReplaced`
    // (when the project it replaced was saved): undoing it gives back exactly that file's
    // content under its name, which is then as saved too.
    void markSaved(bool keepingReplaced = false);
    bool saved();
    // Cheaper than saved() while a modal dialog changes the project: never closes a step,
    // and counts an open step as a change.
    bool mayHaveUnsavedChanges() const;

    int count();  // steps kept
    // Bytes held by the kept images, each shared image counted once.
    qsizetype storedBytes() const;
    QUndoStack& stack() { return stack_; }

signals:
    // The project's content was replaced by undo or redo; the window redraws.
    void restored();
    void restoreFailed(const QString& message);
    void documentFileChanged(const QString& file);
    // The saved state, the undo and redo texts or their availability may have changed.
    void changed();

private:
    class ProjectStep;
    struct OpenStep {
        QString text;
        QByteArray before;  // encoded, not packed
        bool deferred = false;
        std::optional<QString> documentAfter;
    };

    void open(const QString& text, bool deferred);
    // A question about the history closes a mouse edit's step first: the edit is done.
    void closeDeferredStep();
    QByteArray encodeCurrent();
    // The packed image, shared with the last one when the content is the same.
    QByteArray packSharing(const QByteArray& raw);
    bool restore(const QByteArray& packed, const std::optional<QString>& document);
    void setDocument(const QString& file);

    ProjectState& state_;
    QUndoStack stack_;
    std::optional<OpenStep> open_;
    // The content as last pushed or restored, and its packed image to share with the next step.
    QByteArray lastRaw_;
    QByteArray lastPacked_;
    QString documentFile_;
    // The file of the clean state: "Сохранить..." is no step, so undo and redo may come back
    // to the clean state under the file the project had before it.
    QString savedDocument_;
    // The saved file a "Новый" replaced, and its content: as saved as the clean state.
    struct Replaced {
        QString document;
        QByteArray raw;
    };
    std::optional<Replaced> replaced_;
    bool isReplacedFile() const {
        return replaced_ && documentFile_ == replaced_->document && lastRaw_ == replaced_->raw;
    }
    bool closeQueued_ = false;
};
