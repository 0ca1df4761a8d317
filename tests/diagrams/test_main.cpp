#include <gtest/gtest.h>

#include <QApplication>

// The dialog and the canvas texts need a widget application; the tests run offscreen.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
