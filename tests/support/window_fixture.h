#pragma once
// The start the main window's tests share: a window over its own state in an empty working
// folder (no elements.lib: only the two built-in generators), the error box replaced by a list
// of its messages, and the window's controls found by their object names.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "app/tform1.h"
#include "model/byte_io.h"
#include "model/library_element.h"
#include "platform/int_conversion.h"

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        savedFolder_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        setErrorBoxHandler([this](const QString& m) { errors.push_back(m); });
    }
    // Fixtures that build more around the window drop their own objects first.
    void TearDown() override {
        window.reset();
        setErrorBoxHandler({});
        QDir::setCurrent(savedFolder_);
    }

    // The window reads elements.lib at start-up: write the library before opening it.
    TForm1& openWindow() {
        window = std::make_unique<TForm1>(*state, transfer);
        return *window;
    }
    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    void writeLibrary(const std::vector<LibraryElement>& entries) {
        ByteWriter out;
        for (const auto& e : entries) writeLibraryElement(out, e);
        QFile f(path(QStringLiteral("elements.lib")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(out.bytes().data()), static_cast<qint64>(out.bytes().size()));
    }

    template <class T>
    T* find(const char* name) {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QAbstractButton* button(const char* name) { return find<QAbstractButton>(name); }
    QAction* action(const char* name) { return find<QAction>(name); }

    std::unique_ptr<ProjectState> state = std::make_unique<ProjectState>();
    DialogTransfer transfer;
    std::unique_ptr<TForm1> window;
    std::vector<QString> errors;

private:
    QTemporaryDir dir_;
    QString savedFolder_;
};
