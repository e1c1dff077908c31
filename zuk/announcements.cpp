#include "zuk/announcements.h"

#include <string>

namespace zuk {

namespace {

// An operator as it is said: by its word, since a screen reader may leave symbols unsaid.
std::string OperatorWord(int op) {
    switch (op) {
    case '+':
        return "plus";
    case '-':
        return "minus";
    case '*':
        return "times";
    case '/':
        return "divided by";
    case '^':
        return "power";
    default:
        return "an operator";
    }
}

} // namespace

std::string ReplacedOperatorText(int typed, int pending) {
    std::string text = OperatorWord(typed) + " replaces " + OperatorWord(pending);
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string DivisionByZeroText() {
    return "Can't divide by 0";
}

} // namespace zuk
