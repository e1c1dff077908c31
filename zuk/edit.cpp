#include "zuk/edit.h"

#include "zuk/announcements.h"
#include "zuk/number_text.h"
#include "zuk/zuk.h"

#include "platform/pasted_number.h"

#include <string>
#include <string_view>

namespace zuk {

namespace {

void CopyDisplay(ZukState& s, platform::Window& hwnd) {
    const std::string text = hwnd.text(kDisplay);
    if (text.empty()) {
        s.GhInst->beep();
        return;
    }
    s.GhInst->setClipboardText(text);
}

// Why PasteKeys gave none (`keys` false) or its text did not fit.
PasteRefusal RefusalOf(std::string_view clipboard, bool keys, char decimalSeparator) {
    if (keys) {
        return PasteRefusal::TooLong;
    }
    if (clipboard.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos) {
        return PasteRefusal::Empty;
    }
    return platform::readPastedNumber(clipboard, decimalSeparator) ? PasteRefusal::NoKey
                                                                   : PasteRefusal::NoNumber;
}

void PasteDisplay(MainWindow& zuk, platform::Window& hwnd) {
    ZukState& s = zuk.state();
    const std::string clipboard = s.GhInst->clipboardText();
    const std::optional<std::string> keys = PasteKeys(clipboard, s.GhInst->decimalSeparator());
    // A number that does not fit the display whole would become another number: refused whole.
    const std::optional<std::string> text = keys ? TextAfterKeys(s, hwnd, *keys) : std::nullopt;
    if (!text) {
        s.GhInst->beep();
        hwnd.announce(RefusedPasteText(RefusalOf(clipboard, keys.has_value(), s.GhInst->decimalSeparator()),
                                       clipboard));
        return;
    }
    // The first key moves the entry machine as typing does (a second operand begun, a shown
    // result replaced); the display then takes the text the other keys would leave, at once,
    // however many leading zeros they type.
    zuk.WNDPROC(hwnd, WM_COMMAND, static_cast<unsigned char>(keys->front()));
    if (hwnd.text(kDisplay) != *text) {
        ScanNumber(*text, s.Gval);
        hwnd.setText(kDisplay, *text);
    }
}

} // namespace

std::optional<std::string> PasteKeys(std::string_view text, char decimalSeparator) {
    std::optional<std::string> number = platform::readPastedNumber(text, decimalSeparator);
    // No key types a sign or an exponent.
    if (number && number->find_first_of("-e") != std::string::npos) {
        return std::nullopt;
    }
    return number;
}

void EditDisplay(MainWindow& zuk, platform::Window& hwnd, platform::EditCommand command) {
    switch (command) {
    case platform::EditCommand::Copy:
        CopyDisplay(zuk.state(), hwnd);
        break;
    case platform::EditCommand::Paste:
        PasteDisplay(zuk, hwnd);
        break;
    case platform::EditCommand::Undo:
    case platform::EditCommand::Redo:
        zuk.state().GhInst->beep();
        break;
    }
}

} // namespace zuk
