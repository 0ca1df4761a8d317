#pragma once
// The toolkit-style string-to-integer conversion: a text that is not an integer raises an
// error whose message is "'<text>' is not a valid integer value". Handlers catch it at their
// boundary (guardHandler) and show it in the application's error box, so no exception ever
// crosses the event loop.
#include <QString>
#include <stdexcept>
#include <functional>
#include <utility>

class QWidget;

class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& text);
    QString message() const;
};

// Decimal integer with optional sign and surrounding blanks, as the toolkit accepts it;
// also accepts a leading '$' or "0x" for hexadecimal. Throws ConversionError otherwise
// (also when the value does not fit in 32 bits).
int strToInt(const QString& text);

// The application's error box. Tests install a handler to capture the message instead of
// blocking in a modal box; an empty handler restores the box.
void showErrorBox(QWidget* parent, const QString& message);
void setErrorBoxHandler(std::function<void(const QString&)> handler);

// Runs a handler body; a ConversionError becomes the error box.
template <class F>
void guardHandler(QWidget* parent, F&& body) {
    try {
        std::forward<F>(body)();
    } catch (const ConversionError& e) {
        showErrorBox(parent, e.message());
    }
}
