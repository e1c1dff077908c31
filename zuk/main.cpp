// WINMAIN of the training calculator on Qt: the application, the Qt platform, then the
// program's own start-up and message loop. The command line is not looked at.
#include "zuk/zuk.h"

#include "platform/qt/qt_program.h"

#include <QThreadPool>

static int runZuk(platform::QtPlatform& platform) {
    platform.setHelpDirectory(QStringLiteral("../share/zorbel/help")); // beside bin/, as installed
    // The raster engine's helper threads have nothing to share out in a window this small.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    return zuk::WINMAIN(platform);
}

int main(int argc, char** argv) {
    return platform::runQtProgram(argc, argv, QStringLiteral("org.zorbel.Strideon"), runZuk);
}
