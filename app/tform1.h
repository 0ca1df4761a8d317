#pragma once
// The main window: the schematic (Image1) on the left, the datapath view or the timing
// diagrams (Image2) on the right, the tool bar and the menu. Its controls hold the
// user-interface state: the current tool is the pressed button of ToolGroup
// (SpeedButton1–5), run mode is SpeedButton7 down, the right-hand view the pressed button
// of ViewGroup (SpeedButton6 datapath, SpeedButton8 diagrams).
//
// The window keeps the form and its command slots, which hand the work to its parts() (what
// its helpers reach of it: the pictures, the run, the status bar, the undo history) and to
// the commands that show a dialog. The dialogs are created after this window and shown on
// its dialogRequested; until a dialog answers, its command does nothing. What start-up
// builds around the window (the dialogs, the document session, the schematic editing)
// answers its signals, wired in main.cpp. Pressing a tool button from code (setChecked)
// changes only its down state; the *Click slots are the click actions.
#include <QMainWindow>
#include <memory>

#include "app/main_window_parts.h"

namespace Ui {
class TForm1;
}
class DocumentSession;
class WindowCommands;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    using Dialog = WindowDialog;

    TForm1(ProjectState& state, DialogTransfer& transfer, QWidget* parent = nullptr);
    ~TForm1() override;

    MainWindowParts& parts() { return *parts_; }
    // Открыть..., Сохранить..., the question before Новый, and the recovery file at every
    // entry into run mode go to `session`.
    void connectDocumentSession(DocumentSession& session);

signals:
    // SpeedButton7's click action has switched the mode.
    void runModeChanged(bool runMode);
    // Run mode is being entered, before the reset.
    void runModeEntering();
    // "Открыть...": a slot shows the dialog and opens, and sets `chosen` once a file was
    // chosen (whether or not it could be read). Connected directly: read as the signal returns.
    void openRequested(bool& chosen);
    // "Сохранить...".
    void saveAsRequested();
    // Before "Новый" replaces the project: a slot sets `keep` when the user cancelled.
    void discardAsked(bool& keep);
    // The element ghost of the mouse editing must go before a redraw or a tool change.
    void ghostEraseRequested();
    // A command shows its dialog: a slot shows it modally and returns when it is closed; the
    // window does the rest of the command (presets before, follow-up after).
    void dialogRequested(WindowDialog dialog);

public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void BitBtn1Click();
    void BitBtn2Click();

    void N2Click();        // Новый
    void N3Click();        // Открыть...
    void N4Click();        // Сохранить...
    void N5Click();        // Выход
    void N7Click();        // Добавить элемент...
    void N8Click();        // Добавить связь...
    void N10Click();       // Удалить элемент
    void N11Click();       // Удалить связь
    void N13Click();       // О программе...
    void N14Click();       // Параметры... (диаграммы)
    void N16Click();       // Сброс
    void N17Click();       // Такт
    void N18Click();       // Свойства... (автомат)
    void N19Click();       // Редактор элементов...
    void N20Click();       // Копировать УА
    void N21Click();       // Копировать ОА/Диаграммы
    void UndoItemClick();  // Отменить
    void RedoItemClick();  // Повторить

private:
    std::unique_ptr<Ui::TForm1> ui_;
    std::unique_ptr<MainWindowParts> parts_;
    std::unique_ptr<WindowCommands> commands_;
};
