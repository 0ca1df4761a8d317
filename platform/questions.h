#pragma once
// Question boxes with Russian button texts: Qt's standard buttons would read "Yes", "No"
// and "Cancel" without a translation installed. Each returns the answer; the callers that
// tests drive take the question as a replaceable function, so no test blocks in a box.
#include <QString>

class QWidget;

// "Да" / "Нет"; closing the box answers "Нет".
bool askYesNo(QWidget* parent, const QString& text);
