// The start-up both Qt programs share: the process settings, the QApplication, the desktop
// file name, the first-paint report for the start-up bench, then the Qt platform.
#pragma once

#include "platform/qt/qt_platform.h"

#include <QString>

#include <functional>

namespace platform {

// Makes the application and the platform, then calls `start` on that platform; what `start`
// returns is the program's exit code. `desktopId` names the program's desktop file
// ("org.example.Name"). With ZORBEL_REPORT_FIRST_PAINT=1 in the environment, "first-paint
// <seconds>" (CLOCK_MONOTONIC) goes to standard error once the first window's first paint has
// been flushed.
int runQtProgram(int& argc, char** argv, const QString& desktopId,
                 const std::function<int(QtPlatform&)>& start);

} // namespace platform
