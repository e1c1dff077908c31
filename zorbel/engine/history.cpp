#include "zorbel/engine/history.h"

#include "zorbel/engine/messages.h"

#include "platform/pasted_number.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace zorbel {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes a leading "+" or "-" off text; true when it was "-".
bool TakeSign(std::string_view& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) {
        return false;
    }
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// A pasted number (as platform::readPastedNumber writes it) by the parts its keys are typed from.
struct PastedNumber {
    std::string_view mantissa; // digits and at most one "."
    bool negative = false;
    bool hasExponent = false;
    bool negativeExponent = false;
    std::string_view exponent; // its digits, without leading zeros but the last
};

PastedNumber PartsOf(std::string_view plain) {
    PastedNumber number;
    number.negative = TakeSign(plain);
    const std::size_t e = plain.find('e');
    number.mantissa = plain.substr(0, e);
    if (e == std::string_view::npos) {
        return number;
    }
    std::string_view exponent = plain.substr(e + 1);
    number.hasExponent = true;
    number.negativeExponent = TakeSign(exponent);
    // The entry limits count exponent digits, so leading zeros would push real ones out.
    while (exponent.size() > 1 && exponent.front() == '0') {
        exponent.remove_prefix(1);
    }
    number.exponent = exponent;
    return number;
}

// Hands the keys of number, in typing order, to press, until press returns false (stop).
template <class Press> void PressKeys(std::string_view plain, Press press) {
    const PastedNumber number = PartsOf(plain);
    for (const char c : number.mantissa) {
        if (IsDigit(c)) {
            if (!press(static_cast<unsigned char>(c))) {
                return;
            }
        } else if (c == '.' && !press(TCalc::KeyPoint)) {
            return;
        }
    }
    if (number.negative && !press(TCalc::KeySign)) {
        return;
    }
    if (!number.hasExponent || !press(TCalc::KeyExponent)) {
        return;
    }
    if (number.negativeExponent && !press(TCalc::KeyExponent)) {
        return;
    }
    for (const char c : number.exponent) {
        if (!press(static_cast<unsigned char>(c))) {
            return;
        }
    }
}

// The text the keys of a paste type on an empty entry, by every rule of typing but its length
// limit: a digit replaces a lone "0", a second point is ignored, the sign key puts "-" in front,
// the exponent key writes "e+" and a second press makes it "e-". Notes whether typing would
// refuse a character for the length, and whether it would refuse an exponent digit at all.
class TypedText {
  public:
    // The most the entry display shows, and so the longest text a paste enters whole.
    static constexpr int kMax = 80;

    // Takes one key; false (stop) when typing would refuse it for anything but the length.
    bool Press(unsigned char key) {
        if (key == TCalc::KeySign) {
            if (length_ + 1 > kMax) {
                return Refuse();
            }
            std::memmove(text_ + 1, text_, static_cast<std::size_t>(length_) + 1);
            text_[0] = '-';
            ++length_;
            if (exponentAt_ >= 0) {
                ++exponentAt_;
            }
            return true;
        }
        if (key == TCalc::KeyExponent) {
            if (exponentAt_ >= 0) {
                char& sign = text_[exponentAt_ + 1];
                sign = sign == '-' ? '+' : '-';
                return true;
            }
            exponentAt_ = length_;
            return Insert('e') && Insert('+');
        }
        if (key == TCalc::KeyPoint) {
            return std::memchr(text_, '.', static_cast<std::size_t>(length_)) != nullptr || Insert('.');
        }
        if (exponentAt_ < 0) {
            if (length_ == 1 && text_[0] == '0') {
                length_ = 0;
            }
            return Insert(static_cast<char>(key));
        }
        // The entry keeps up to three digits of a negative exponent and refuses a digit after
        // a positive one that reads more than 275.
        if (text_[exponentAt_ + 1] == '-' ? exponentDigits_ >= 3 : exponent_ > 275) {
            return Refuse();
        }
        ++exponentDigits_;
        if (exponent_ < 100000) {
            exponent_ = exponent_ * 10 + (key - '0');
        }
        return Insert(static_cast<char>(key));
    }

    const char* Text() const { return text_; }
    // Whether typing would refuse a character of it for the length limit alone.
    bool TooLongToType() const { return tooLong_ && !refused_; }

  private:
    bool Insert(char c) {
        if (length_ >= kMax) {
            return Refuse();
        }
        tooLong_ = tooLong_ || length_ > 14;
        text_[length_++] = c;
        text_[length_] = '\0';
        return true;
    }
    bool Refuse() {
        refused_ = true;
        return false;
    }

    char text_[kMax + 1] = {};
    int length_ = 0;
    int exponentAt_ = -1; // the "e"
    int exponentDigits_ = 0;
    long exponent_ = 0;
    bool tooLong_ = false;
    bool refused_ = false;
};

} // namespace

History::History(TCalc& calc) : calc_(calc) {
    Save(states_[cur_]);
}

void History::Save(TCalcFields& s) const {
    s = calc_;
}

void History::Load(const TCalcFields& s) {
    static_cast<TCalcFields&>(calc_) = s;
    calc_.RefreshAll();
}

template <class Action> void History::Step(Action action) {
    // Taken again rather than trusted: the engine may have been driven around the history.
    Save(states_[cur_]);
    action();
    if (calc_.SameState(states_[cur_])) {
        return;
    }
    cur_ = (cur_ + 1) % kSlots; // the first redo state, or the oldest when the ring is full
    Save(states_[cur_]);
    undo_ = std::min(undo_ + 1, kSteps);
    redo_ = 0;
}

void History::Key(unsigned char key) {
    Step([&] { calc_.CalcKey(key); });
}

void History::ScrollEnded() {
    Step([&] { calc_.ScrollEnded(); });
}

bool History::Copy(char* out, std::size_t size) {
    return calc_.CopyText(out, size);
}

bool History::IsNumberText(std::string_view text, char decimalSeparator) {
    return platform::readPastedNumber(text, decimalSeparator).has_value();
}

bool History::Paste(std::string_view text, char decimalSeparator) {
    const std::optional<std::string> plain = platform::readPastedNumber(text, decimalSeparator);
    if (!plain) {
        return false;
    }
    Step([&] {
        if (!EnterWhole(*plain)) {
            TypeKeys(*plain);
        }
    });
    return true;
}

bool History::EnterWhole(std::string_view plain) {
    // Appended to an entry being typed, or refused digit by digit in hexadecimal mode, a paste
    // is typing; so is one that fits.
    if (calc_.Cstate != EMPTY || calc_.base == TCalc::isHex) {
        return false;
    }
    TypedText typed;
    PressKeys(plain, [&](unsigned char key) { return typed.Press(key); });
    if (!typed.TooLongToType()) {
        return false;
    }
    const double value = TCalc::ReadNumber(typed.Text());
    if (!(value >= TCalc::MINE && value <= TCalc::MAXE)) {
        return false;
    }
    calc_.EnterText(typed.Text());
    return true;
}

void History::TypeKeys(std::string_view plain) {
    // The boxes wait until a refused paste has put the entry back.
    calc_.HoldErrors();
    bool refused = false;
    PressKeys(plain, [&](unsigned char key) {
        // Typing would cut a long negative exponent and go on with another number.
        if (calc_.KeyCutsExponent(key)) {
            calc_.Error(msg::kExponentTooBig);
            refused = true;
            return false;
        }
        std::uint32_t errors = calc_.ErrorCount();
        calc_.CalcKey(key);
        refused = calc_.ErrorCount() != errors;
        return !refused;
    });
    if (refused) {
        Load(states_[cur_]); // taken as the step began
    }
    calc_.ShowHeldErrors();
}

bool History::Undo() {
    if (undo_ == 0) {
        return false;
    }
    Save(states_[cur_]); // so Redo brings back exactly what is shown now
    cur_ = (cur_ + kSlots - 1) % kSlots;
    Load(states_[cur_]);
    --undo_;
    ++redo_;
    return true;
}

bool History::Redo() {
    if (redo_ == 0) {
        return false;
    }
    cur_ = (cur_ + 1) % kSlots;
    Load(states_[cur_]);
    --redo_;
    ++undo_;
    return true;
}

} // namespace zorbel
