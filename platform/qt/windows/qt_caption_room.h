// Room for a window's caption (internal to the backend).
#pragma once

#include <QString>

#include <limits>

class QMessageBox;

namespace platform {

// The width a window needs for the window manager to show `caption` whole: the caption in the
// desktop's title font, bold as most window managers draw it, plus room for the window menu
// and the title bar's buttons.
int captionRoom(const QString& caption);
// Makes a message box at least that wide for its caption, but no wider than `most` (the
// screen's width at a very large scale). Relies on QMessageBox (Qt 6.4) laying itself out in a
// QGridLayout and taking that layout's minimum width as its own.
void widenForCaption(QMessageBox& box, int most = std::numeric_limits<int>::max());

} // namespace platform
