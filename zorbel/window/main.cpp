// WINMAIN of the calculator: the Qt application, the Qt platform and the application object
// "Calc"; the status of its run is the exit code. Only --help and --version are looked at on
// the command line; Qt takes its own options and the rest is ignored.
#include "zorbel/window/calc_app.h"

#include "platform/qt/startup/qt_program.h"

static int RunCalc(platform::QtPlatform& platform) {
    platform.setHelpDirectory(QStringLiteral("../share/zorbel/help")); // beside bin/, as installed
    zorbel::window::TCalcApp CalcApp("Calc", platform);
    return CalcApp.Run();
}

int main(int argc, char** argv) {
    if (auto status = platform::answerInfoOption(
            argc, argv,
            {"The Quorvel", "a reverse-Polish scientific calculator with its stack always in view"})) {
        return *status;
    }
    return platform::runQtProgram(argc, argv, QStringLiteral("org.zorbel.quorvel"), RunCalc);
}
