#pragma once
// Where the window code meets a failure of the core: the one place where its message
// (complete, translated into the interface language) becomes the application's error box.
#include <QString>

#include "model/result.h"
#include "platform/int_conversion.h"
#include "translations/language.h"

class QWidget;

// Shows the message of a failed result in the error box; true, and nothing shown, when it is ok.
template <class T>
bool reportFailure(QWidget* parent, const Result<T>& result) {
    if (result) return true;
    showErrorBox(parent, translated(result.message()));
    return false;
}
