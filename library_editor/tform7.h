#pragma once
// The library editor "Редактор библиотеки элементов": defines one LibraryElement field by
// field in a working record, editedElement, kept apart from the library, with a live
// preview. The record reaches the library and elements.lib only through "Сохранить как...";
// "Открыть..." brings an entry into it, "Удалить..." removes one; all three ask for the entry
// through the chooser TForm8. Replacing an entry and deleting one are confirmed first, and
// "Новый элемент" starts the working record afresh as at program start.
//
// Controls store into editedElement only when the user changes them (edited text, a picked
// list item, a clicked check box). Filling the controls from the record never stores, so a
// record the editor did not write (an unknown operation code, a symbol beyond its list)
// keeps its bytes until the user picks something else.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>

#include "model/element_library.h"
#include "model/library_element.h"
#include "model/project_state.h"
#include "model/transfer_values.h"

namespace Ui {
class TForm7;
}

class TForm8;
class ElementBenchDialog;
class QComboBox;
class QLineEdit;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    TForm7(ProjectState& state, DialogTransfer& transfer, TForm8& chooser, QWidget* parent = nullptr);
    ~TForm7() override;

    LibraryElement& editedElement() { return edited_; }
    const LibraryElement& editedElement() const { return edited_; }

    // elements.lib in the working directory unless told otherwise.
    void setLibraryFile(std::filesystem::path file) { libraryFile_ = std::move(file); }
    // Shows the chooser modally; tests replace it so that nothing blocks.
    void setChooserRunner(std::function<void(TForm8&)> runner) { runChooser_ = std::move(runner); }
    // Asks a yes/no question ("Заменить его?", "Удалить ...?"); tests answer it without a box.
    void setQuestionRunner(std::function<bool(const QString&)> ask) { ask_ = std::move(ask); }

signals:
    // "Сохранить как..." or "Удалить..." rewrote the library file.
    void libraryWritten();

public slots:
    void activate();  // FormActivate: redraws the preview

    void CBinputcountChange();
    void CBoutputcountChange();
    void CBinputnumberChange();
    void CBoutputnumberChange();
    void CBalgorithminputChange();  // the "_CBinputnumber" selector: shows input a's algorithm block

    void Button1Click();  // "Выход"
    void Button2Click();  // "Сохранить как..."
    void Button3Click();  // "Удалить..."
    void Button4Click();  // "Открыть..."
    void Button5Click();  // "Проверить...": the bench for the working record
    void Button6Click();  // "Новый элемент"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void connectEditors();
    void redrawPreview();
    void refillInputSelectors();
    void refillOutputSelectors();
    void showAlgorithmBlock();
    void syncFieldEnabling();
    void fillControlsFromRecord();
    // Empties the pin and algorithm fields, which a record without pins does not fill.
    void clearPinAndAlgorithmFields();
    // Runs the chooser in the given mode with the preselection; the chosen entry, −1 if cancelled.
    int chooseEntry(bool typing, int preselect);

    int selectedInput() const;      // i: CBinputnumber's position, −1 when empty
    int selectedOutput() const;     // j
    int selectedAlgorithm() const;  // a
    InputAlgorithm* selectedBlock();

    // User edits.
    void storeText(QLineEdit* edit);
    void storeNumber(QLineEdit* edit);
    void operationPicked(int condition);
    void parameterEdited(int condition);
    void priorityPicked();

    ProjectState& state_;
    DialogTransfer& transfer_;
    TForm8& chooser_;
    std::filesystem::path libraryFile_ = kLibraryFileName;
    std::function<void(TForm8&)> runChooser_;
    std::function<bool(const QString&)> ask_;
    LibraryElement edited_;
    std::unique_ptr<Ui::TForm7> ui_;
    std::array<QComboBox*, 4> operationLists_{};
    std::array<QLineEdit*, 4> parameterEdits_{};
    ElementBenchDialog* bench_ = nullptr;  // made at the first "Проверить..."
};
