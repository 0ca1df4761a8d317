#include <gtest/gtest.h>

#include <QApplication>

#include "platform/interface_look.h"

// The dialog and the canvas texts need a widget application; the tests run offscreen.
int main(int argc, char** argv) {
    // Also when the test list is discovered at build time, outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyInterfaceLook();  // the forms' geometry assumes it
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
