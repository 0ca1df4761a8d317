#pragma once
// The add-element dialog, also the element-properties dialog (propertiesMode): picks the
// library entry to place, the two show flags and, on a preview, the initial state of the
// outputs of an entry with memory. It talks to its callers only through DialogTransfer.
#include <QDialog>
#include <cstdint>
#include <memory>

#include "model/project_state.h"
#include "model/transfer_values.h"

namespace Ui {
class TForm2;
}
class ImageWidget;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(ProjectState& state, DialogTransfer& transfer, QWidget* parent = nullptr);
    ~TForm2() override;

    // Rebuilds the list and the preview from the transfer values; runs on every showing.
    void activate();

    ImageWidget& image1();

public slots:
    void ListBox1Click();
    void Image1MouseMove(int x, int y);
    void Image1Click();
    void BitBtn1Click();  // "OK"
    void BitBtn2Click();  // "Отмена"

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const LibraryElement* selectedEntry() const;
    int previewTop(const LibraryElement& entry) const;
    void clearPreview();
    void toggleInitialStateBox(const LibraryElement& entry, int output);

    ProjectState& state_;
    DialogTransfer& transfer_;
    std::unique_ptr<Ui::TForm2> ui_;
    std::int16_t previewPin_ = 0;
    bool previewPinHovered_ = false;
};
