#pragma once
// The window's keys (shortcuts.h), the item "Режим: Установка/Работа" of the menu "Автомат",
// which gives the mode button a key, and "Помощь → Клавиши", the list of every key.
#include <QDialog>
#include <QObject>

class QAbstractButton;
class QMenu;
class QTableWidget;
class QWidget;

// The list of keys, filled from the commands themselves each time it is shown.
class KeysDialog : public QDialog {
    Q_OBJECT
public:
    explicit KeysDialog(QWidget& window);
    // Refills the list from the window's commands and their keys now.
    void fill();

private:
    QWidget& window_;
    QTableWidget* table_;
};

class KeyboardCommands : public QObject {
    Q_OBJECT
public:
    KeyboardCommands(QWidget& window, QMenu& automatonMenu, QAbstractButton& modeButton, QMenu& helpMenu);
    KeysDialog& keysDialog() { return *dialog_; }

private:
    QWidget& window_;
    KeysDialog* dialog_;
};
