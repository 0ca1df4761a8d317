#pragma once
// The toolkit-style conversion error: a text that is not an integer raises an error whose
// message is "'<text>' is not a valid integer value". Handlers catch it at their boundary
// (guardHandler) and show it in the application's error box, so no exception ever crosses the
// event loop.
#include <QString>
#include <stdexcept>
#include <utility>

#include "platform/failure_box.h"

class QWidget;

class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& text);
    QString message() const;
};

// Runs a handler body; a ConversionError becomes the error box.
template <class F>
void guardHandler(QWidget* parent, F&& body) {
    try {
        std::forward<F>(body)();
    } catch (const ConversionError& e) {
        showErrorBox(parent, e.message());
    }
}
