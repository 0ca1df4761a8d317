#pragma once
// Question boxes with Russian button texts: Qt's standard buttons would read "Yes", "No"
// and "Cancel" without a translation installed. Each returns the answer; the callers that
// tests drive take the question as a replaceable function, so no test blocks in a box.
#include <QString>

class QWidget;

// The answer that loses nothing: the one Enter gives, and closing the box (or Escape).
enum class SafeAnswer { No, Yes };

// "Да" / "Нет"; true for "Да".
bool askYesNo(QWidget* parent, const QString& text, SafeAnswer safe = SafeAnswer::No);
