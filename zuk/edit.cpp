#include "zuk/edit.h"

#include "zuk/number_text.h"
#include "zuk/zuk.h"

#include <string>
#include <string_view>

namespace zuk {

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void CopyDisplay(ZukState& s, platform::Window& hwnd) {
    const std::string text = hwnd.text(kDisplay);
    if (text.empty()) {
        s.GhInst->beep();
        return;
    }
    s.GhInst->setClipboardText(text);
}

void PasteDisplay(MainWindow& zuk, platform::Window& hwnd) {
    ZukState& s = zuk.state();
    const std::optional<std::string> keys = PasteKeys(s.GhInst->clipboardText());
    // A number that does not fit the display whole would become another number: refused whole.
    const std::optional<std::string> text = keys ? TextAfterKeys(s, hwnd, *keys) : std::nullopt;
    if (!text) {
        s.GhInst->beep();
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

std::optional<std::string> PasteKeys(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    std::size_t points = 0;
    std::size_t commas = 0;
    for (char c : text) {
        points += c == '.' ? 1 : 0;
        commas += c == ',' ? 1 : 0;
    }
    if (points > 1 || commas > 1 || (points == 1 && commas == 1)) {
        return std::nullopt;
    }
    const char point = points == 1 ? '.' : ',';

    std::size_t i = 0;
    if (i < text.size() && text[i] == '+') {
        ++i;
    }
    std::string keys;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            digits = true;
            keys += c;
        } else if (c == point) {
            keys += '.';
        } else if ((c == ' ' || c == '\'') && i > 0 && IsDigit(text[i - 1]) && i + 1 < text.size() &&
                   IsDigit(text[i + 1])) {
            // a digit-group separator
        } else {
            return std::nullopt; // also "-" and an exponent: no key types them
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    return keys;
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
