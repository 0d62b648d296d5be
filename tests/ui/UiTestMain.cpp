// The desktop app's tests run inside one QApplication, on the offscreen platform unless
// another is chosen, so they need no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <QApplication>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
