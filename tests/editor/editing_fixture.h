#pragma once
// Small projects for the editing tests: the shared test circuit with the dialogs' transfer values.
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <memory>
#include <string>

#include "model/cp1251.h"
#include "model/transfer_values.h"
#include "tests/support/test_circuit.h"

namespace editing_test {

using test_circuit::entry;

// Real mouse events on a list row, through the list's viewport as a user's click arrives:
// the press makes the row current before it selects it.
inline void clickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row)).center());
}
// QTest's double click is the second press alone; a user's begins with a click.
inline void doubleClickRow(QListWidget* list, int row) {
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

struct Project : test_circuit::Circuit {
    DialogTransfer transfer;
};

}  // namespace editing_test
