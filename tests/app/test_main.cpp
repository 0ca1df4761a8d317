// One QApplication for the main window tests, started as the program starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/interface_look.h"
#include "platform/qt_translation.h"
#include "tests/app/clipboard_child.h"
#include "tests/app/recovery_child.h"
#include "tests/support/widget_test_environment.h"

int main(int argc, char** argv) {
    QTemporaryDir settingsFolder;
    setWidgetTestEnvironment(settingsFolder);
    QApplication app(argc, argv);
    // What the program's start-up does.
    applyInterfaceLook();
    installQtTranslation(Language::Russian);
    if (const int child = runEditingChild(argc, argv); child != -1) return child;
    if (const int child = runClipboardChild(argc, argv); child != -1) return child;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
