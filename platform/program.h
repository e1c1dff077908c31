// The start of a program, whatever backend it runs on: main() names the program and hands
// over the code to run on the platform; the backend the executable links provides the rest.
#pragma once

#include "platform/platform.h"
#include "platform/translation.h"

#include <functional>

namespace platform {

struct ProgramInfo {
    const char* title;     // "The Quorvel", translated for --help (mark it translatable)
    const char* summary;   // what it is, one line: "a reverse-Polish ..." (translatable too)
    const char* desktopId; // its desktop file's name: "org.example.Name"
};

// Answers --help and --version on standard output without opening a display (their status is
// the result); otherwise makes the platform, its help viewer reading the help pages installed
// beside the program, and returns what `start` returns on it. The command line is not looked
// at otherwise. A start that cannot succeed ends with one line "<command>: <reason>" on
// standard error and status 1.
int startProgram(int argc, char** argv, const ProgramInfo& info, const std::function<int(Platform&)>& start);

} // namespace platform
