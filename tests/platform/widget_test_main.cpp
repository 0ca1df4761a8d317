// One QApplication for the widget tests of the platform layer, without the program's look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "tests/support/widget_test_environment.h"

int main(int argc, char** argv) {
    QTemporaryDir settingsFolder;
    setWidgetTestEnvironment(settingsFolder);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
