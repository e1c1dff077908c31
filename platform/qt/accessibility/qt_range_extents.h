// Where a range of a text is drawn, as assistive technology asks for it over AT-SPI (internal
// to the backend).
//
// Qt 6.4's AT-SPI bridge answers GetRangeExtents itself, from characterRect of every offset
// from the range's start up to and with its end: the character after the range is counted (a
// line's extents reach into the next line, and a screen reader's flat review then joins the
// lines), and a range that ends far past the text asks for billions of offsets. We answer that
// one call in front of the bridge; every other call goes on to it. Relies on Qt 6.4's bridge:
// its bus connection named "a11y" and its objects served under /org/a11y/atspi/accessible/ID,
// ID being QAccessible's id of the interface.
#pragma once

#include <QRect>

class QAccessibleTextInterface;

namespace platform {

// The bounding rectangle of the characters from `start` up to `end` (not included), both held
// to the text; `end` -1 is the text's end. Empty when no character is in the range.
QRect rangeExtents(QAccessibleTextInterface* text, int start, int end);

// Puts the answer in front of Qt's bridge as soon as the bridge serves the objects, now or
// when assistive technology turns up later. Does nothing without a bridge (offscreen).
void answerRangeExtents();

} // namespace platform
