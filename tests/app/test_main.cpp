// One QApplication for the main window tests; they run offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/interface_look.h"
#include "platform/qt_translation.h"
#include "tests/app/recovery_child.h"

int main(int argc, char** argv) {
    // Also when the test list is discovered at build time, outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The real file dialogs remember their history in the user's Qt settings; keep the tests'
    // own history out of them.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    // What the program's start-up does.
    applyInterfaceLook();
    installQtTranslation(Language::Russian);
    if (const int child = runEditingChild(argc, argv); child != -1) return child;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
