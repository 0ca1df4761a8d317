/*
 * Keeps the undo history as whole packed images of the project. Opening a step stores the current
 * encoding in open_; closeStep() encodes again, compares, and pushes a ProjectStep when something
 * changed. Undo and redo run through the Qt stack into ProjectStep and from there to restore(),
 * which decodes an image and reports by signal. lastRaw_ and lastPacked_ follow the content last
 * pushed or restored, so that neighbouring steps share an image and a replaced file can be
 * recognised.
 */
#include "app/undo_history.h"

#include <QTimer>
#include <QUndoCommand>
#include <span>
#include <unordered_set>
#include <vector>

#include "model/project_file.h"
#include "translations/language.h"

// One step: the packed images before and after it, and for a step that replaced the project,
// the file before and after.
class UndoHistory::ProjectStep : public QUndoCommand {
public:
    // The images arrive packed. An absent document name means the step leaves the project's file
    // alone, which is different from an empty name.
    ProjectStep(UndoHistory& history, const QString& text, QByteArray before, QByteArray after,
                std::optional<QString> documentBefore, std::optional<QString> documentAfter)
        : QUndoCommand(text),
          history_(history),
          before_(std::move(before)),
          after_(std::move(after)),
          documentBefore_(std::move(documentBefore)),
          documentAfter_(std::move(documentAfter)) {}

    // push() calls redo() at once; the change is already made then.
    void redo() override {
        if (pushed_) history_.restore(after_, documentAfter_);
        pushed_ = true;
    }
    // QUndoCommand::undo() returns nothing, so a failed restore is visible only through
    // restoreFailed, which UndoHistory::undo() listens to.
    void undo() override { history_.restore(before_, documentBefore_); }

    const QByteArray& before() const { return before_; }
    const QByteArray& after() const { return after_; }

private:
    UndoHistory& history_;
    QByteArray before_;
    QByteArray after_;
    std::optional<QString> documentBefore_;
    std::optional<QString> documentAfter_;
    bool pushed_ = false;
};

UndoHistory::Step::Step(UndoHistory& history, const QString& text) : history_(history) { history_.open(text, false); }

// Closes whatever step is open, so guards do not nest: opening an inner one closes the outer step,
// and changes made after the inner scope belong to no step.
UndoHistory::Step::~Step() { history_.closeStep(); }

void UndoHistory::Step::setText(const QString& text) {
    if (history_.open_) history_.open_->text = text;
}

// Only notes the name; documentFile() keeps giving the old one until the step closes.
void UndoHistory::Step::replaceDocument(const QString& file) {
    if (history_.open_) history_.open_->documentAfter = file;
}

UndoHistory::UndoHistory(ProjectState& state, QObject* parent) : QObject(parent), state_(state) {
    // Qt accepts a limit only while the stack is empty, so it is set before anything can be
    // pushed.
    stack_.setUndoLimit(kStepLimit);
    connect(&stack_, &QUndoStack::indexChanged, this, &UndoHistory::changed);
    connect(&stack_, &QUndoStack::cleanChanged, this, &UndoHistory::changed);
}

UndoHistory::~UndoHistory() = default;

QByteArray UndoHistory::encodeCurrent() {
    const std::vector<std::uint8_t> bytes = encodeProject(state_);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QByteArray UndoHistory::packSharing(const QByteArray& raw) {
    // After a step from A to B, the next one starts at B, equal to lastRaw_, and gets the same
    // buffer. If a clock pulse changed the content in between, the comparison fails and a new
    // image is packed.
    if (!lastPacked_.isEmpty() && raw == lastRaw_) return lastPacked_;
    return qCompress(raw, 1);  // the fastest level packs the mostly repeated records well
}

void UndoHistory::open(const QString& text, bool deferred) {
    if (open_) closeStep();
    // The content is encoded here, so the call has to come before the first change; a later one
    // would make part of the edit impossible to undo.
    open_ = OpenStep{text, encodeCurrent(), deferred, std::nullopt};
}

void UndoHistory::aboutToChange(const QString& text) {
    open(text, true);
    // Several edits in one handler queue a single closing call.
    if (closeQueued_) return;
    closeQueued_ = true;
    // A mouse edit ends with its handler; a step opened by a Step guard meanwhile (a modal
    // dialog's command) is not this one and is left to its guard.
    QTimer::singleShot(0, this, [this] {
        closeQueued_ = false;
        closeDeferredStep();
    });
}

void UndoHistory::closeDeferredStep() {
    if (open_ && open_->deferred) closeStep();
}

void UndoHistory::closeStep() {
    if (!open_) return;
    OpenStep step = std::move(*open_);
    // Emptied before any signal goes out: a slot that asks canUndo() during the push then finds no
    // open step and cannot close this one twice.
    open_.reset();
    QByteArray after = encodeCurrent();
    const bool replacesDocument = step.documentAfter.has_value();
    // A step with unchanged content is still kept when it moves the project to another file name.
    if (after == step.before && (!replacesDocument || *step.documentAfter == documentFile_)) return;

    // Has to run before lastRaw_ and lastPacked_ are overwritten below, since it compares with the
    // previous step's image.
    QByteArray packedBefore = packSharing(step.before);
    QByteArray packedAfter = qCompress(after, 1);
    std::optional<QString> documentBefore;
    if (replacesDocument) documentBefore = documentFile_;
    lastRaw_ = std::move(after);
    lastPacked_ = packedAfter;
    auto* command = new ProjectStep(*this, step.text, std::move(packedBefore), std::move(packedAfter),
                                    std::move(documentBefore), step.documentAfter);
    // The name changes before the push, so slots run by the stack's signals already see the new
    // file. The old name was saved above for undo.
    if (replacesDocument) setDocument(*step.documentAfter);
    stack_.push(command);
}

bool UndoHistory::restore(const QByteArray& packed, const std::optional<QString>& document) {
    const QByteArray raw = qUncompress(packed);
    const auto* data = reinterpret_cast<const std::uint8_t*>(raw.constData());
    const Status result = decodeProject(state_, std::span(data, static_cast<std::size_t>(raw.size())));
    if (!result) {
        // The library changed under the image (an entry its elements need was deleted since).
        emit restoreFailed(translated(result.message()));
        return false;
    }
    // Updated before the signals below, because a listener that asks saved() has lastRaw_ compared
    // with the replaced file.
    lastRaw_ = raw;
    lastPacked_ = packed;
    if (document) setDocument(*document);
    emit restored();
    return true;
}

void UndoHistory::setDocument(const QString& file) {
    if (file == documentFile_) return;
    documentFile_ = file;
    emit documentFileChanged(file);
}

void UndoHistory::setDocumentFile(const QString& file) { setDocument(file); }

int UndoHistory::count() {
    closeDeferredStep();
    return stack_.count();
}

bool UndoHistory::canUndo() {
    closeDeferredStep();
    return stack_.canUndo();
}

bool UndoHistory::canRedo() {
    closeDeferredStep();
    return stack_.canRedo();
}

QString UndoHistory::undoText() {
    closeDeferredStep();
    return stack_.undoText();
}

QString UndoHistory::redoText() {
    closeDeferredStep();
    return stack_.redoText();
}

bool UndoHistory::undo() {
    closeStep();
    if (!stack_.canUndo()) return false;
    bool ok = true;
    // The stack gives no result, so a temporary direct connection catches a failure while
    // stack_.undo() is still running. If undo moved the index from 5 to 4 and the image failed to
    // load, the redo below brings it back to 5.
    const auto failed = connect(this, &UndoHistory::restoreFailed, this, [&ok] { ok = false; });
    stack_.undo();
    // The project stayed as it was; the history goes back to match it.
    if (!ok) stack_.redo();
    disconnect(failed);
    return ok;
}

bool UndoHistory::redo() {
    closeStep();
    if (!stack_.canRedo()) return false;
    bool ok = true;
    const auto failed = connect(this, &UndoHistory::restoreFailed, this, [&ok] { ok = false; });
    stack_.redo();
    if (!ok) stack_.undo();
    disconnect(failed);
    return ok;
}

void UndoHistory::markSaved(bool keepingReplaced) {
    closeStep();
    replaced_.reset();
    // The index counts the steps done, so at index 5 the latest one is command 4; at index 0 there
    // is none.
    const auto* last =
        stack_.index() > 0 ? dynamic_cast<const ProjectStep*>(stack_.command(stack_.index() - 1)) : nullptr;
    // Reads savedDocument_ before it is overwritten below: this is the name the replaced project
    // was saved under.
    if (keepingReplaced && last) replaced_ = Replaced{savedDocument_, qUncompress(last->before())};
    stack_.setClean();
    savedDocument_ = documentFile_;
    // Emitted explicitly because setClean() signals only when the clean state changes, and here
    // the file name alone may differ.
    emit changed();
}

bool UndoHistory::saved() {
    closeDeferredStep();
    // The deferred step is closed by now, so one still open belongs to a Step guard whose command
    // is running.
    if (open_) return false;
    return (stack_.isClean() && documentFile_ == savedDocument_) || isReplacedFile();
}

bool UndoHistory::mayHaveUnsavedChanges() const {
    // An open step rules this out, as lastRaw_ does not yet include its changes.
    if (!open_ && isReplacedFile()) return false;
    return open_.has_value() || !stack_.isClean() || documentFile_ != savedDocument_;
}

qsizetype UndoHistory::storedBytes() const {
    std::unordered_set<const char*> seen;
    qsizetype total = 0;
    auto add = [&](const QByteArray& image) {
        // Copies of a QByteArray share one buffer, so its address identifies the image. Three
        // steps that follow on directly hold six references but only four images.
        if (seen.insert(image.constData()).second) total += image.size();
    };
    for (int i = 0; i < stack_.count(); ++i) {
        const auto* step = static_cast<const ProjectStep*>(stack_.command(i));
        add(step->before());
        add(step->after());
    }
    return total;
}
