/*
 * Hands an error message to the installed handler, or shows it in a modal box that blocks until it
 * is closed.
 */
#include "platform/failure_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

namespace {
// A function-local static is built at first use, whatever the order of static initialisation.
std::function<void(const QString&)>& errorBoxHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
}
}  // namespace

void setErrorBoxHandler(std::function<void(const QString&)> handler) { errorBoxHandler() = std::move(handler); }

void showErrorBox(QWidget* parent, const QString& message) {
    if (errorBoxHandler()) {
        errorBoxHandler()(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("ErrorBox", "Ровелан"), message, QMessageBox::Ok,
                    parent);
    box.exec();
}
