// Where a control draws each character of its text (internal to the backend).
#pragma once

#include <QList>
#include <QRect>

class QPushButton;

namespace platform {

class StaticText;

// The rectangles, in the control's coordinates, of the characters of its text as it draws
// them; a line feed has a rectangle of no width at the end of its line.
QList<QRect> labelCharacterRects(const StaticText* label);
// A button's caption is drawn without its mnemonic marks, centred.
QList<QRect> buttonCharacterRects(const QPushButton* button);

} // namespace platform
