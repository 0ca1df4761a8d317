// One QApplication for a test program of views and forms: the canvas needs fonts, the forms
// need widgets and the program's look, since their geometry assumes it. Runs under
// QT_QPA_PLATFORM=offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/interface_look.h"

int main(int argc, char** argv) {
    // Also when the test list is discovered at build time, outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows keep the user's settings (zoom, pulse rate, the file dialogs' history); keep
    // the tests' own out of them.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    applyInterfaceLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
