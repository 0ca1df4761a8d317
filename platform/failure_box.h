#pragma once
// Where the window code meets a failure: the application's error box, and the one place where
// a failed result of the core (its message complete, translated into the interface language)
// becomes that box.
#include <QString>
#include <functional>

#include "model/result.h"
#include "translations/language.h"

class QWidget;

// The application's error box. Tests install a handler to capture the message instead of
// blocking in a modal box; an empty handler restores the box.
void showErrorBox(QWidget* parent, const QString& message);
void setErrorBoxHandler(std::function<void(const QString&)> handler);

// Shows the message of a failed result in the error box; true, and nothing shown, when it is ok.
template <class T>
bool reportFailure(QWidget* parent, const Result<T>& result) {
    if (result) return true;
    showErrorBox(parent, translated(result.message()));
    return false;
}
