#include "zorbel/engine/history.h"

#include "zorbel/engine/messages.h"

#include <algorithm>
#include <cstring>

namespace zorbel {

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a pasted number and hands its keys, in typing order, to press (which returns false to
// stop). Returns false when text is not a number; the keys given before that are then meaningless,
// so callers check the text with a press that only returns true first.
template <class Press> bool WalkNumber(std::string_view text, Press press) {
    const char* b = text.data();
    const char* e = text.data() + text.size();
    while (b < e && IsSpace(*b)) {
        ++b;
    }
    while (e > b && IsSpace(e[-1])) {
        --e;
    }

    int points = 0;
    int commas = 0;
    for (const char* p = b; p < e; ++p) {
        points += *p == '.';
        commas += *p == ',';
    }
    if (points > 1 || commas > 1 || (points == 1 && commas == 1)) {
        return false;
    }
    const char point = points == 1 ? '.' : ',';

    const char* p = b;
    bool negative = false;
    if (p < e && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    int digits = 0;
    for (; p < e && *p != 'e' && *p != 'E'; ++p) {
        if (IsDigit(*p)) {
            ++digits;
            if (!press(static_cast<unsigned char>(*p))) {
                return true;
            }
        } else if (*p == point) {
            if (!press(TCalc::KeyPoint)) {
                return true;
            }
        } else if (*p == ' ' || *p == '\'') {
            if (p == b || !IsDigit(p[-1]) || p + 1 == e || !IsDigit(p[1])) {
                return false;
            }
        } else {
            return false;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (negative && !press(TCalc::KeySign)) {
        return true;
    }
    if (p == e) {
        return true;
    }

    ++p; // the "e"
    bool negativeExponent = false;
    if (p < e && (*p == '+' || *p == '-')) {
        negativeExponent = *p == '-';
        ++p;
    }
    if (p == e) {
        return false;
    }
    for (const char* q = p; q < e; ++q) {
        if (!IsDigit(*q)) {
            return false;
        }
    }
    // The entry limits count exponent digits, so leading zeros would push real ones out.
    while (e - p > 1 && *p == '0') {
        ++p;
    }
    if (!press(TCalc::KeyExponent)) {
        return true;
    }
    if (negativeExponent && !press(TCalc::KeyExponent)) {
        return true;
    }
    for (; p < e; ++p) {
        if (!press(static_cast<unsigned char>(*p))) {
            return true;
        }
    }
    return true;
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

    const char* text() const { return text_; }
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

bool History::IsNumberText(std::string_view text) {
    return WalkNumber(text, [](unsigned char) { return true; });
}

bool History::Paste(std::string_view text) {
    if (!IsNumberText(text)) {
        return false;
    }
    Step([&] {
        if (!EnterWhole(text)) {
            TypeKeys(text);
        }
    });
    return true;
}

bool History::EnterWhole(std::string_view text) {
    // Appended to an entry being typed, or refused digit by digit in hexadecimal mode, a paste
    // is typing; so is one that fits.
    if (calc_.Cstate != EMPTY || calc_.base == TCalc::isHex) {
        return false;
    }
    TypedText typed;
    WalkNumber(text, [&](unsigned char key) { return typed.Press(key); });
    if (!typed.TooLongToType()) {
        return false;
    }
    const double value = TCalc::ReadNumber(typed.text());
    if (!(value >= TCalc::MINE && value <= TCalc::MAXE)) {
        return false;
    }
    calc_.EnterText(typed.text());
    return true;
}

void History::TypeKeys(std::string_view text) {
    // The boxes wait until a refused paste has put the entry back.
    calc_.HoldErrors();
    bool refused = false;
    WalkNumber(text, [&](unsigned char key) {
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
