#pragma once
// The main window's commands that show a dialog or ask start-up first: each is one step of
// the undo history where it edits, and does what the window does before and after its dialog.
#include <QObject>

#include "app/window_parts.h"

namespace Ui {
class TForm1;
}
class MainWindowParts;

class WindowCommands : public QObject {
    Q_OBJECT
public:
    WindowCommands(MainWindowParts& parts, Ui::TForm1& ui);

    void addElementTool();     // SpeedButton2
    void addLinkTool();        // SpeedButton4
    void newProject();         // Новый
    void open();               // Открыть...
    void saveAs();             // Сохранить...
    void about();              // О программе...
    void diagramParameters();  // Параметры... (диаграммы)
    void controlSignals();     // Свойства... (автомат)
    void libraryEditor();      // Редактор элементов...

signals:
    // See TForm1: the window passes these on to what start-up wires.
    void openRequested(bool& chosen);
    void saveAsRequested();
    void discardAsked(bool& keep);
    void dialogRequested(WindowDialog dialog);

private:
    MainWindowParts& parts_;
    Ui::TForm1& ui_;
};
