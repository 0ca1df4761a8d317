// One QApplication for a test program of views and forms: the canvas needs fonts, the forms
// need widgets and the program's look, since their geometry assumes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/interface_look.h"
#include "tests/support/widget_test_environment.h"

int main(int argc, char** argv) {
    QTemporaryDir settingsFolder;
    setWidgetTestEnvironment(settingsFolder);
    QApplication app(argc, argv);
    applyInterfaceLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
