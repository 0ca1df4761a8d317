#pragma once
// Typing text into a widget as key presses. QTest::keyClicks only knows Latin-1 keys; the
// editor's fields take Cyrillic too, so every character goes as a key event carrying its text.
#include <QTest>
#include <QWidget>

inline void typeChars(QWidget* widget, const QString& text) {
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
