// The main of every window test on the Qt backend: Qt's offscreen platform on a desktop-sized
// screen unless the environment names another, the platform's process settings, then the
// application.
#include "platform/qt/qt_platform.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Offscreen on a screen as large as a desktop's (Qt's own is 800 x 800 pixels, too small
    // for the windows at scale 2), unless the environment names another platform or screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZORBEL_OFFSCREEN_SCREEN);
    }
    platform::QtPlatform::prepareProcess();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
