/*
 * Asks a modal yes/no question with translated buttons.
 */
#include "platform/questions.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

bool askYesNo(QWidget* parent, const QString& text, SafeAnswer safe) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("YesNoQuestion"));
    QPushButton* yes = box.addButton(QApplication::translate("Questions", "Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QApplication::translate("Questions", "Нет"), QMessageBox::NoRole);
    QPushButton* safeButton = safe == SafeAnswer::Yes ? yes : no;
    box.setDefaultButton(safeButton);
    // Set explicitly because Qt would by itself choose the only NoRole button, even when Yes is
    // the safe answer. Closing the box then counts as clicking this button.
    box.setEscapeButton(safeButton);
    box.exec();
    return box.clickedButton() == yes;
}
