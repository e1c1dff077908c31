// Copy and paste on the display.
//
// The keypad has neither a sign key nor an exponent key, so a pasted "-5" or "1e3" is refused
// like any other text that cannot be typed: a beep, nothing changes. A leading "+" types
// nothing and is accepted. ZUK keeps no history: undo and redo beep.
#pragma once

#include "platform/platform.h"

#include <optional>
#include <string>
#include <string_view>

namespace zuk {

class MainWindow;

// The keypad keys ('0' to '9' and '.') that enter `text` as a user would type it, or none when
// it is not a number the keypad can enter. The text is read as both programs read a pasted
// number (platform/pasted_number.h: digit grouping by ",", ".", " " or "'", the decimal
// separator, and `decimalSeparator`, the locale's, where one separator before three digits could
// be either). A "-" sign or an exponent cannot be typed and so is refused.
std::optional<std::string> PasteKeys(std::string_view text, char decimalSeparator);

// Ctrl+C / Ctrl+V and the display's edit menu on the main window. Copy puts the display's text
// on the clipboard (an empty display copies nothing and beeps). Paste leaves the display and the
// entry machine as the keys of PasteKeys would when typed (a paste on a shown result replaces
// it); no button flashes, and the display changes once. A text the keypad cannot enter, or a
// number whose text would not fit the display's 19 characters whole, beeps once and changes
// nothing; the refusal comes as soon as the text is too long, whatever the clipboard's length.
void EditDisplay(MainWindow& zuk, platform::Window& hwnd, platform::EditCommand command);

} // namespace zuk
