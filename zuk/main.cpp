// WINMAIN of the training calculator: the platform, then the program's own start-up and
// message loop. Only --help and --version are looked at on the command line; the toolkit
// takes its own options and the rest is ignored.
#include "zuk/zuk.h"

#include "platform/program.h"

int main(int argc, char** argv) {
    return platform::startProgram(
        argc, argv,
        {platform::translatable("Strideon"),
         platform::translatable("a keypad calculator for sport training:\n"
                                "unit conversions, pace and time, target heart rate and zones"),
         "org.zorbel.strideon"},
        [](platform::Platform& platform) { return zuk::WINMAIN(platform); });
}
