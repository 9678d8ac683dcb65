#include <QApplication>

#include "support/scripted_messages.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    zx::test::messages();  // no message ever waits for a user here
    return RUN_ALL_TESTS();
}
