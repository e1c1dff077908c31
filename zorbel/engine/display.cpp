// Number texts and the two displays.
#include "zorbel/engine/calc.h"

#include "zorbel/engine/messages.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace zorbel {

namespace {

// snprintf spells the point the way the current locale does (a toolkit may have set it from the
// environment); the displays always show ".".
void FormatDouble(char* out, std::size_t size, const char* format, double v) {
    std::snprintf(out, size, format, v);
    const char* point = std::localeconv()->decimal_point;
    if (point[0] == '.' && point[1] == '\0') {
        return;
    }
    if (point[0] == '\0') {
        return;
    }
    if (char* at = std::strstr(out, point)) {
        std::size_t len = std::strlen(point);
        *at = '.';
        if (len > 1) {
            std::memmove(at + 1, at + len, std::strlen(at + len) + 1);
        }
    }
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
    FormatDouble(out, static_cast<std::size_t>(size), "%.9lf", v);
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
            FormatDouble(Number, sizeof Number, "%.8le", R);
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
        FormatDouble(Number, sizeof Number, "%.8le", R);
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
            FormatDouble(line, n, "%.8le\n", v);
        } else {
            FormatTrimmedDecimal(v, xNum, sizeof xNum);
            std::strcat(xNum, "\n");
            if (std::strlen(xNum) > 17) {
                FormatDouble(line, n, "%.8le\n", v);
            } else {
                std::snprintf(line, n, "%s", xNum);
            }
        }
        break;
    case isSci:
        FormatDouble(line, n, "%.8le\n", v);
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
