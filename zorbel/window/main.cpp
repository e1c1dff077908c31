// WINMAIN of the calculator: the platform and the application object "Calc"; the status of
// its run is the exit code. Only --help and --version are looked at on the command line; the
// toolkit takes its own options and the rest is ignored.
#include "zorbel/window/calc_app.h"

#include "platform/program.h"

int main(int argc, char** argv) {
    return platform::startProgram(
        argc, argv,
        {platform::translatable("The Quorvel"),
         platform::translatable("a reverse-Polish scientific calculator with its stack always in view"),
         "org.zorbel.quorvel"},
        [](platform::Platform& platform) {
            zorbel::window::TCalcApp CalcApp("Calc", platform);
            return CalcApp.Run();
        });
}
