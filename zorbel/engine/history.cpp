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
    while (b < e && IsSpace(*b))
        ++b;
    while (e > b && IsSpace(e[-1]))
        --e;

    int points = 0, commas = 0;
    for (const char* p = b; p < e; ++p) {
        points += *p == '.';
        commas += *p == ',';
    }
    if (points > 1 || commas > 1 || (points == 1 && commas == 1))
        return false;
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
            if (!press(static_cast<unsigned char>(*p)))
                return true;
        } else if (*p == point) {
            if (!press(TCalc::KeyPoint))
                return true;
        } else if (*p == ' ' || *p == '\'') {
            if (p == b || !IsDigit(p[-1]) || p + 1 == e || !IsDigit(p[1]))
                return false;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    if (negative && !press(TCalc::KeySign))
        return true;
    if (p == e)
        return true;

    ++p; // the "e"
    bool negativeExponent = false;
    if (p < e && (*p == '+' || *p == '-')) {
        negativeExponent = *p == '-';
        ++p;
    }
    if (p == e)
        return false;
    for (const char* q = p; q < e; ++q)
        if (!IsDigit(*q))
            return false;
    // The entry limits count exponent digits, so leading zeros would push real ones out.
    while (e - p > 1 && *p == '0')
        ++p;
    if (!press(TCalc::KeyExponent))
        return true;
    if (negativeExponent && !press(TCalc::KeyExponent))
        return true;
    for (; p < e; ++p)
        if (!press(static_cast<unsigned char>(*p)))
            return true;
    return true;
}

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
    if (calc_.SameState(states_[cur_]))
        return;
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
    if (!IsNumberText(text))
        return false;
    Step([&] {
        WalkNumber(text, [&](unsigned char key) {
            // Typing would cut a long negative exponent and go on with another number.
            if (calc_.KeyCutsExponent(key)) {
                calc_.Error(msg::kExponentTooBig);
                return false;
            }
            std::uint32_t errors = calc_.ErrorCount();
            calc_.CalcKey(key);
            return calc_.ErrorCount() == errors;
        });
    });
    return true;
}

bool History::Undo() {
    if (undo_ == 0)
        return false;
    Save(states_[cur_]); // so Redo brings back exactly what is shown now
    cur_ = (cur_ + kSlots - 1) % kSlots;
    Load(states_[cur_]);
    --undo_;
    ++redo_;
    return true;
}

bool History::Redo() {
    if (redo_ == 0)
        return false;
    cur_ = (cur_ + 1) % kSlots;
    Load(states_[cur_]);
    --redo_;
    ++undo_;
    return true;
}

} // namespace zorbel
