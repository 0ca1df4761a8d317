#pragma once
// The main window with the schematic editing plugged in, as start-up builds it, over its own
// state in an empty working folder (no elements.lib: only the two generators). The user
// settings the window keeps (zoom, pulse rate) start cleared.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "app/schematic_editing.h"
#include "app/tform1.h"
#include "model/project_model.h"
#include "platform/user_settings.h"
#include "tests/support/test_entries.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class WindowHarness : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        saved_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        openUserSettings()->clear();
        open();
    }
    void TearDown() override {
        close();
        openUserSettings()->clear();
        QDir::setCurrent(saved_);
    }
    void open() {
        window = std::make_unique<TForm1>(*state, transfer);
        editing = std::make_unique<SchematicEditing>(*window);
    }
    void close() {
        editing.reset();
        window.reset();
    }
    QAbstractButton* button(const char* name) { return window->findChild<QAbstractButton*>(QString::fromLatin1(name)); }
    QAction* action(const char* name) {
        QAction* a = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // An inverter at column `column`, y, all pins unconnected.
    std::int16_t placeInverter(int column, int y) {
        if (state->libraryCount < 3) state->library[2] = test_circuit::inverter(), state->libraryCount = 3;
        return *placeElement(*state, 2, static_cast<std::int16_t>(110 * column + 55), static_cast<std::int16_t>(y), 0,
                             true, true);
    }
    // Real mouse events on an image at a bitmap position, shown at the image's zoom.
    static void mouseAt(ImageWidget& image, QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::NoButton) {
        const QPointF at((x + 0.5) * image.zoom(), (y + 0.5) * image.zoom());
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, at, image.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&image, &e);
    }
    static void clickAt(ImageWidget& image, int x, int y) {
        mouseAt(image, QEvent::MouseMove, x, y);
        mouseAt(image, QEvent::MouseButtonPress, x, y, Qt::LeftButton);
        mouseAt(image, QEvent::MouseButtonRelease, x, y, Qt::LeftButton);
    }

    std::unique_ptr<ProjectState> state = std::make_unique<ProjectState>();
    DialogTransfer transfer;
    std::unique_ptr<TForm1> window;
    std::unique_ptr<SchematicEditing> editing;

private:
    QTemporaryDir dir_;
    QString saved_;
};
