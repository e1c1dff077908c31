// The start-up both Qt programs share, behind startProgram (platform/program.h): the
// command-line options of their own, the process settings, the QApplication, the desktop file
// name, the first-paint report for the start-up bench, then the Qt platform; and the one-line
// errors for a start that cannot succeed.
#pragma once

#include "platform/program.h"
#include "platform/qt/qt_platform.h"

#include <QString>

#include <functional>
#include <optional>

namespace platform {

// Answers --help (usage) and --version ("<command> <version>") on standard output, before any
// Qt object exists, so neither needs a display. The first of them on the command line wins and
// the result is the exit status (0, or 1 when the text cannot be written); for any other
// command line the result is none and the arguments are left to Qt, which takes its own
// options and leaves the rest unread.
std::optional<int> answerInfoOption(int argc, char** argv, const ProgramInfo& about);

// Makes the application and the platform, then calls `start` on that platform; what `start`
// returns is the program's exit code. `desktopId` names the program's desktop file
// ("org.example.Name").
//
// A start that cannot succeed ends with one line "<command>: <reason>" on standard error and
// status 1, never with an abort: no display, an unknown Qt platform (the line lists the
// available ones), too little memory, a thread that cannot be started (Qt's painter would
// wait for it forever).
//
// For the start-up bench and the tests, from the environment:
// - ZORBEL_REPORT_FIRST_PAINT=1: "first-paint <seconds>" (CLOCK_MONOTONIC) goes to standard
//   error once the first window's first paint has been flushed;
// - ZORBEL_TYPE_AFTER_FIRST_PAINT=TEXT: after that paint each character of TEXT is typed as a
//   key press and release ('\n' as Enter), the window is painted again in full, "typed <n>"
//   goes to standard error and the program ends with status 0.
int runQtProgram(int& argc, char** argv, const QString& desktopId,
                 const std::function<int(QtPlatform&)>& start);

// Qt's own texts (an edit field's context menu, a dialog button's caption) in the user's
// language, from Qt's catalogues (Debian: qt6-translations-l10n), once the program translates
// (startTranslation). True when a catalogue was installed into the application.
bool translateQtTexts();

} // namespace platform
