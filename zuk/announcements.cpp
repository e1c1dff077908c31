#include "zuk/announcements.h"

#include "platform/translation.h"

#include <string>

namespace zuk {

namespace {

// An operator as it is said: by its word, since a screen reader may leave symbols unsaid.
std::string OperatorWord(int op) {
    switch (op) {
    case '+':
        return platform::translatable("plus");
    case '-':
        return platform::translatable("minus");
    case '*':
        return platform::translatable("times");
    case '/':
        return platform::translatable("divided by");
    case '^':
        return platform::translatable("power");
    default:
        return platform::translatable("an operator");
    }
}

} // namespace

std::string ReplacedOperatorText(int typed, int pending) {
    std::string text =
        platform::translateFilled("%1 replaces %2", {platform::translate(OperatorWord(typed)),
                                                     platform::translate(OperatorWord(pending))});
    if (text[0] >= 'a' && text[0] <= 'z') { // a sentence begins with a capital
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

std::string DivisionByZeroText() {
    return platform::translatable("Can't divide by 0");
}

namespace {

constexpr std::size_t kQuotedAtMost = 30; // characters of a clipboard said

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The clipboard's text as it is said: without surrounding white space, and cut short, on a
// character's boundary, with "..." when longer.
std::string Quoted(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    std::size_t end = 0;
    for (std::size_t chars = 0; end < text.size() && chars < kQuotedAtMost; ++chars) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end; // the rest of a UTF-8 character
        }
    }
    std::string quoted(text.substr(0, end));
    if (end < text.size()) {
        quoted += "...";
    }
    return quoted;
}

} // namespace

std::string RefusedPasteText(PasteRefusal why, std::string_view clipboard) {
    switch (why) {
    case PasteRefusal::Empty:
        return platform::translatable("Nothing to paste");
    case PasteRefusal::NoNumber:
        return platform::translateFilled("Not a number: %1", {Quoted(clipboard)});
    case PasteRefusal::NoKey:
        return platform::translateFilled("No key types the sign or exponent of %1", {Quoted(clipboard)});
    case PasteRefusal::TooLong:
        return platform::translateFilled("Too long for the display of 19 characters: %1",
                                         {Quoted(clipboard)});
    }
    return {};
}

} // namespace zuk
