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

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `text` has more digits before any exponent than the display holds, leading zeros
// counted or not: each digit counted stays on the display, so such a text is refused without
// reading the rest of it, however long.
bool HasTooManyDigits(std::string_view text, bool leadingZerosCount) {
    std::size_t digits = 0;
    for (const char c : text) {
        if (c == 'e' || c == 'E') {
            return false;
        }
        if (IsDigit(c) && (leadingZerosCount || digits > 0 || c != '0') && ++digits > kMaxDisplay) {
            return true;
        }
    }
    return false;
}

// True when the display is where typed leading zeros leave no trace: an operator's second
// operand begins, a shown result or a lone 0 is replaced, or the display is empty.
bool ZerosLeaveNoTrace(const ZukState& s, std::string_view display) {
    return s.At == NOP || s.ResultShown || display.empty() || display == "0" || HoldsNoNumber(display);
}

// `text` without the zeros at the start of its number that a digit follows ("+0005" as "+5"):
// typed where they leave no trace, the rest gives the same display.
std::string_view WithoutLeadingZeros(std::string_view text, std::string& store) {
    std::size_t i = text.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string_view::npos) {
        return text;
    }
    i += text[i] == '+' ? 1 : 0;
    std::size_t j = i;
    while (j + 1 < text.size() && text[j] == '0' && IsDigit(text[j + 1])) {
        ++j;
    }
    if (j == i) {
        return text;
    }
    store.assign(text.substr(0, i));
    store.append(text.substr(j));
    return store;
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
    const bool noTrace = ZerosLeaveNoTrace(s, hwnd.text(kDisplay));
    if (HasTooManyDigits(clipboard, !noTrace)) {
        s.GhInst->beep();
        hwnd.announce(RefusedPasteText(PasteRefusal::TooLong, clipboard));
        return;
    }
    std::string store;
    const std::string_view number = noTrace ? WithoutLeadingZeros(clipboard, store) : clipboard;
    const std::optional<std::string> keys = PasteKeys(number, s.GhInst->decimalSeparator());
    // A number that does not fit the display whole would become another number: refused whole.
    const std::optional<std::string> text = keys ? TextAfterKeys(s, hwnd, *keys) : std::nullopt;
    if (!text) {
        s.GhInst->beep();
        hwnd.announce(
            RefusedPasteText(RefusalOf(number, keys.has_value(), s.GhInst->decimalSeparator()), clipboard));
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
