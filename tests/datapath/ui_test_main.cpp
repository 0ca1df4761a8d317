// One QApplication for the datapath view and dialog tests: the canvas needs fonts, the
// dialog needs widgets. Runs under QT_QPA_PLATFORM=offscreen.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/interface_look.h"

int main(int argc, char** argv) {
    // Also when the test list is discovered at build time, outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyInterfaceLook();  // the forms' geometry assumes it
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
