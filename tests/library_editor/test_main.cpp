// One QApplication for every test of the library editor program. Runs under
// QT_QPA_PLATFORM=offscreen.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/interface_look.h"

int main(int argc, char** argv) {
    // Also when the build lists the tests without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyInterfaceLook();  // the forms' geometry assumes it
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
