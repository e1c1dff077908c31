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

} // namespace zuk
