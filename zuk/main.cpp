// WINMAIN of the training calculator on Qt: the application, the Qt platform, then the
// program's own start-up and message loop. Only --help and --version are looked at on the
// command line; Qt takes its own options and the rest is ignored.
#include "zuk/zuk.h"

#include "platform/qt/startup/qt_program.h"

static int RunZuk(platform::QtPlatform& platform) {
    platform.setHelpDirectory(QStringLiteral("../share/zorbel/help")); // beside bin/, as installed
    return zuk::WINMAIN(platform);
}

int main(int argc, char** argv) {
    if (auto status = platform::answerInfoOption(
            argc, argv,
            {"Strideon", "a keypad calculator for sport training:\n"
                         "unit conversions, pace and time, target heart rate and zones"})) {
        return *status;
    }
    return platform::runQtProgram(argc, argv, QStringLiteral("org.zorbel.strideon"), RunZuk);
}
