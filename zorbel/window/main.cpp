// WINMAIN of the calculator: the Qt application, the Qt platform and the application object
// "Calc"; the status of its run is the exit code. The command line is not looked at.
#include "zorbel/window/calc_app.h"

#include "platform/qt/qt_program.h"

static int runCalc(platform::QtPlatform& platform) {
    platform.setHelpDirectory(QStringLiteral("../share/zorbel/help")); // beside bin/, as installed
    zorbel::window::TCalcApp CalcApp("Calc", platform);
    return CalcApp.Run();
}

int main(int argc, char** argv) {
    return platform::runQtProgram(argc, argv, QStringLiteral("org.zorbel.Quorvel"), runCalc);
}
