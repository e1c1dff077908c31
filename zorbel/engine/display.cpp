// Number texts and the two displays.
#include "zorbel/engine/calc.h"

#include "zorbel/engine/messages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace zorbel {

namespace {

// printf's "%.<precision>lf" or "%.<precision>le" of v as the C locale spells it, whatever locale
// the program runs in (a toolkit sets it from the environment): to_chars writes exactly that text.
// A line feed follows when `newline` says so; out is always terminated.
void FormatDouble(char* out, std::size_t size, double v, std::chars_format form, int precision,
                  bool newline = false) {
    std::array<char, 400> buf{}; // "%.9lf" of the largest double needs 320
    const std::to_chars_result r = std::to_chars(buf.data(), buf.data() + buf.size() - 1, v, form, precision);
    char* end = r.ec == std::errc{} ? r.ptr : buf.data();
    if (newline) {
        *end++ = '\n';
    }
    const std::size_t n = std::min(static_cast<std::size_t>(end - buf.data()), size - 1);
    std::memcpy(out, buf.data(), n);
    out[n] = '\0';
}

void FormatScientific(char* out, std::size_t size, double v, bool newline = false) {
    FormatDouble(out, size, v, std::chars_format::scientific, 8, newline);
}

// Whether a value's hexadecimal stack line shows its digits rather than a note.
bool HexShown(double v) {
    double fds = std::floor(v);
    return fds >= 0.0 && fds < 32768.0f;
}

void Append(char*& end, const char* limit, const char* text) {
    while (*text != '\0' && end + 1 < limit) {
        *end++ = *text++;
    }
    *end = '\0';
}

// "%.9lf" with its last decimal dropped and the trailing zeros after it; the point stays.
void FormatTrimmedDecimal(double v, char* out, int size) {
    FormatDouble(out, static_cast<std::size_t>(size), v, std::chars_format::fixed, 9);
    int xlen = static_cast<int>(std::strlen(out)) - 2;
    while (xlen > 0 && out[xlen] == '0') {
        --xlen;
    }
    out[xlen + 1] = '\0';
}

} // namespace

void TCalc::SetDisplay(double R) {
    switch (base) {
    case isDec:
        if (R > MAXD || !(R >= MIND)) {
            FormatScientific(Number, sizeof Number, R);
            return;
        }
        FormatTrimmedDecimal(R, Number, sizeof Number);
        if (std::strlen(Number) > 17) {
            Error(msg::kGoingToSci);
            base = isSci;
            view_.setRadioChecked(KeySci, true);
            view_.setRadioChecked(KeyDec, false);
            SetDisplay(R);
        }
        return;
    case isSci:
        FormatScientific(Number, sizeof Number, R);
        return;
    case isHex:
        Error(msg::kNoHexDisplay);
        return;
    }
}

void TCalc::UpdateDisplay() {
    if (Cstate == EMPTY) {
        view_.setEntryText("");
        return;
    }
    view_.setEntryText(Number);
    Cstate = WITHNUM;
}

void TCalc::AppendStackLine(double v, char*& end, const char* limit) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    std::uint64_t hash = (bits ^ (bits >> 29) ^ static_cast<std::uint64_t>(base)) * 0x9E3779B97F4A7C15ull;
    CachedLine& slot = lineCache_[hash >> 58]; // top 6 bits: 64 slots
    if (slot.base == base && slot.bits == bits) {
        Append(end, limit, slot.text);
        return;
    }
    char line[BigDisplayDigits];
    FormatStackLine(v, line, sizeof line);
    if (std::strlen(line) < sizeof slot.text) {
        slot.bits = bits;
        slot.base = base;
        std::strcpy(slot.text, line);
    }
    Append(end, limit, line);
}

void TCalc::FormatStackLine(double v, char* line, int size) {
    std::size_t n = static_cast<std::size_t>(size);
    switch (base) {
    case isDec:
        if (v > MAXD || !(v >= MIND)) {
            FormatScientific(line, n, v, true);
        } else {
            FormatTrimmedDecimal(v, xNum, sizeof xNum);
            std::strcat(xNum, "\n");
            if (std::strlen(xNum) > 17) {
                FormatScientific(line, n, v, true);
            } else {
                std::snprintf(line, n, "%s", xNum);
            }
        }
        break;
    case isSci:
        FormatScientific(line, n, v, true);
        break;
    case isHex: {
        double fds = std::floor(v);
        if (HexShown(v)) {
            std::snprintf(line, n, "%x\n", static_cast<unsigned>(fds));
        } else if (fds > 32767.0f) {
            std::snprintf(line, n, "too big to show\n");
        } else {
            std::snprintf(line, n, "negative number\n");
        }
        break;
    }
    }
}

bool TCalc::CopyText(char* out, std::size_t size) {
    if (size == 0) {
        return false;
    }
    out[0] = '\0';
    if (Cstate != EMPTY) {
        std::snprintf(out, size, "%s", Number);
        return out[0] != '\0';
    }
    if (Below() < 1 || Below() > StackSlots) {
        return false;
    }
    double v = At(0);
    if (base == isHex && !HexShown(v)) {
        return false;
    }
    char line[BigDisplayDigits];
    FormatStackLine(v, line, sizeof line);
    if (char* feed = std::strchr(line, '\n')) {
        *feed = '\0';
    }
    std::snprintf(out, size, "%s", line);
    return out[0] != '\0';
}

void TCalc::RefreshAll() {
    // Check the new button before clearing the others: an exclusive group keeps one checked.
    const unsigned char ids[] = {KeyDec, KeySci, KeyHex};
    const displaytype modes[] = {isDec, isSci, isHex};
    for (int i = 0; i < 3; ++i) {
        if (modes[i] == base) {
            view_.setRadioChecked(ids[i], true);
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (modes[i] != base) {
            view_.setRadioChecked(ids[i], false);
        }
    }
    UpdateDisplay();
    view_.setScrollPos(sp);
    UpdateStackDisplay();
}

void TCalc::UpdateStackDisplay() {
    char* end = s1;
    *end = '\0';
    const char* limit = s1 + sizeof s1;
    int view = sp < 0 ? 0 : sp;
    int i = ndx < 0 ? 0 : (ndx > StackSlots ? StackSlots : ndx);
    for (int j = 0; j < BigDisplayDepth && i - view > 0; ++j, --i) {
        AppendStackLine(ds[i - 1 - view], end, limit);
    }
    view_.setStackText(s1);
}

} // namespace zorbel
