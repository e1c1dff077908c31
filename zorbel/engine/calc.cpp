// Construction, the scroll handler, entry editing and the result protocol.
#include "zorbel/engine/calc.h"

#include "zorbel/engine/messages.h"

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace zorbel {

namespace {

bool SameBits(const double* a, const double* b, int n) {
    return n <= 0 || std::memcmp(a, b, static_cast<std::size_t>(n) * sizeof(double)) == 0;
}

int LiveEntries(int ndx) {
    return ndx < 0 ? 0 : (ndx > TCalcFields::StackSlots ? TCalcFields::StackSlots : ndx);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

const char* SkipSign(const char* p) {
    return *p == '+' || *p == '-' ? p + 1 : p;
}

const char* SkipDigits(const char* p) {
    while (IsDigit(*p)) {
        ++p;
    }
    return p;
}

// The value of an exponent's text: an optional sign and digits, each digit taken while the value
// is below 100000.
long ExponentValue(const char* p) {
    const bool negative = *p == '-';
    long value = 0;
    for (p = SkipSign(p); IsDigit(*p); ++p) {
        if (value < 100000) {
            value = value * 10 + (*p - '0');
        }
    }
    return negative ? -value : value;
}

// Where the decimal number at p ends: an optional sign, digits with at most one point (at least
// one digit), then "e" or "E" with an optional sign if digits follow. p itself when no digit comes.
const char* DecimalEnd(const char* p) {
    const char* whole = SkipSign(p);
    const char* q = SkipDigits(whole);
    std::ptrdiff_t digits = q - whole;
    if (*q == '.') {
        const char* fraction = q + 1;
        q = SkipDigits(fraction);
        digits += q - fraction;
    }
    if (digits == 0) {
        return p;
    }
    if (*q == 'e' || *q == 'E') {
        const char* exponent = SkipSign(q + 1);
        if (IsDigit(*exponent)) {
            return SkipDigits(exponent);
        }
    }
    return q;
}

// The C locale, made once: it reads and writes "." for the point.
locale_t CLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t{});
    return loc;
}

} // namespace

bool TCalcFields::SameState(const TCalcFields& o) const {
    // Bound by position: one name per field, so the binding fails to compile when one is added.
    const auto& [cstate, number, negative, op, sstat, entry, save, save2, stack, count, help, view, mode] =
        *this;
    static_cast<void>(op), static_cast<void>(sstat), static_cast<void>(save), static_cast<void>(save2);
    return o.Cstate == cstate && o.Negative == negative && o.ndx == count && o.sp == view && o.base == mode &&
           o.helpon == help && SameBits(&o.dd, &entry, 1) && std::strcmp(o.Number, number) == 0 &&
           SameBits(o.ds, stack, LiveEntries(o.ndx));
}

TCalc::TCalc(CalcView& view) : view_(view) {
    helpon = 0;
    ndx = 0;
    Cstate = EMPTY;
    Clear();
    sp = 0;
    base = isDec;
}

std::int16_t TCalc::ClampedScrollPos() {
    int pos = view_.scrollPos();
    return static_cast<std::int16_t>(pos < 0 ? 0 : (pos > MaxStack ? MaxStack : pos));
}

void TCalc::ScrollEnded() {
    sp = ClampedScrollPos();
    view_.setScrollPos(sp);
    UpdateStackDisplay();
}

// ---- entry editing ----

void TCalc::CheckStr() {
    SStat.IsNeg = 0;
    SStat.InDecimal = 1;
    SStat.eTooBig = 0;
    SStat.dLoc = SStat.eLoc = SStat.eLocEnd = -1;
    SStat.Length = 0;
    SStat.NumDigits = 0;

    if (Number[0] == '-') {
        SStat.IsNeg = 1;
    }
    for (int i = 0; Number[i] != '\0'; ++i) {
        char c = Number[i];
        if (c == 'e') {
            SStat.InScientific = 1;
            SStat.InDecimal = 0;
            SStat.eLoc = static_cast<std::int16_t>(i);
            SStat.eLocEnd = static_cast<std::int16_t>(i + 2);
            // A negative exponent keeps two digits; a third one typed is cut off here.
            if (Number[i + 1] == '-' && std::strlen(Number + i) > 4) {
                Number[i + 4] = '\0';
            }
        } else if (c == '.') {
            SStat.dLoc = static_cast<std::int16_t>(i);
        } else if (c >= '0' && c <= '9') {
            ++SStat.NumDigits;
        }
    }
    SStat.Length = static_cast<std::int16_t>(std::strlen(Number));

    if (SStat.InScientific == 1 && SStat.eLocEnd >= 0 && SStat.eLocEnd <= SStat.Length &&
        ExponentValue(Number + SStat.eLocEnd) > 275) {
        SStat.eTooBig = 1;
    }
}

void TCalc::InsertKey(char Key) {
    if (base == isHex) {
        Error(msg::kNoHexInput);
        return;
    }
    CheckStr();
    if (SStat.Length > 14) {
        Error(msg::kTooManyDigits);
        return;
    }
    if (SStat.eTooBig == 1) {
        Error(msg::kExponentTooBig);
        return;
    }
    Number[SStat.Length] = Key;
    Number[SStat.Length + 1] = '\0';
    Cstate = WITHNUM;
}

void TCalc::EnterText(const char* text) {
    std::size_t n = std::strlen(text);
    if (n >= sizeof Number) {
        n = sizeof Number - 1;
    }
    std::memcpy(Number, text, n);
    Number[n] = '\0';
    Negative = Number[0] == '-' ? 1 : 0;
    Cstate = WITHNUM;
    UpdateDisplay();
}

bool TCalc::KeyCutsExponent(unsigned char key) const {
    const bool digit = key >= '0' && key <= '9';
    if (!digit && key != KeyPoint) {
        return false;
    }
    // A new entry starts from an empty text; in hexadecimal mode the key is refused first.
    if (Cstate == EMPTY || base == isHex) {
        return false;
    }
    if (!digit && std::strchr(Number, '.') != nullptr) {
        return false;
    }
    for (int i = 0; Number[i] != '\0'; ++i) {
        if (Number[i] == 'e' && Number[i + 1] == '-' && std::strlen(Number + i) > 4) {
            return true;
        }
    }
    return false;
}

void TCalc::CheckFirst() {
    if (Cstate == EMPTY) {
        Number[0] = '\0';
        Negative = 0;
    }
}

void TCalc::Clear() {
    Cstate = EMPTY;
    Number[0] = '\0';
    dd = 0.0;
    Negative = 0;
}

void TCalc::DigitKey(char Key) {
    if (std::strcmp(Number, "0") == 0) {
        Number[0] = '\0';
    }
    InsertKey(Key); // a refusal here keeps the entry refresh
}

void TCalc::PointKey() {
    if (std::strchr(Number, '.') == nullptr) {
        InsertKey('.');
    }
}

void TCalc::BackspaceKey() {
    CheckFirst();
    std::size_t len = std::strlen(Number);
    if (len == 1) {
        std::strcpy(Number, "0");
    } else if (len >= 2) {
        Number[--len] = '\0';
        if (Number[len - 1] == 'e') {
            Number[len - 1] = '\0';
        }
    }
}

void TCalc::SignKey() {
    std::size_t len = std::strlen(Number);
    if (Number[0] == '-') {
        std::memmove(Number, Number + 1, len); // the terminator moves along
        Negative = 0;
    } else if (len + 1 < sizeof Number) {
        std::memmove(Number + 1, Number, len + 1);
        Number[0] = '-';
        Negative = 1;
    }
    // Only a text written by SetDisplay gets this long; it is kept whole so no digit is lost.
    if (std::strlen(Number) > 16) {
        Error(msg::kNumberLong);
    }
}

void TCalc::ExponentKey() {
    if (char* e = std::strchr(Number, 'e')) {
        if (e[1] == '-') {
            e[1] = '+';
        } else if (e[1] == '+') {
            e[1] = '-';
        }
        RefreshAllAfterKey();
        return;
    }
    CheckFirst();
    InsertKey('e');
    InsertKey('+');
}

bool TCalc::ExponentSignPending() const {
    if (Cstate != WITHNUM) {
        return false;
    }
    const std::size_t len = std::strlen(Number);
    return len >= 2 && Number[len - 2] == 'e' && (Number[len - 1] == '+' || Number[len - 1] == '-');
}

void TCalc::ExponentSignKey(unsigned char Key) {
    Number[std::strlen(Number) - 1] = Key == KeySub ? '-' : '+';
}

void TCalc::ClearEntryKey() {
    Clear();
}

void TCalc::ModeKey(unsigned char Key) {
    if (Key == KeyHex) {
        base = isHex;
        return;
    }
    dd = ReadNumber(Number);
    base = Key == KeyDec ? isDec : isSci;
    SetDisplay(dd);
}

double TCalc::ReadNumber(const char* text) {
    const char* start = text;
    while (*start == ' ' || (*start >= '\t' && *start <= '\r')) {
        ++start;
    }
    const char* end = DecimalEnd(start);
    if (end == start) {
        return 0.0;
    }

    // The prefix is plain decimal text; strtod converts it, rounded correctly, in the C locale
    // whatever locale the program runs in.
    char buf[NumberSize + 16];
    const std::size_t n = std::min(static_cast<std::size_t>(end - start), sizeof buf - 1);
    std::memcpy(buf, start, n);
    buf[n] = '\0';
    return strtod_l(buf, nullptr, CLocale());
}

// ---- result protocol ----

void TCalc::Error(const char* text) {
    ++errorCount_;
    if (heldCount_ < 0) {
        view_.messageBox(msg::kErrorCaption, text);
        return;
    }
    if (heldCount_ < kHeldErrors) {
        heldErrors_[heldCount_++] = text;
    }
}

void TCalc::HoldErrors() {
    heldCount_ = 0;
}

void TCalc::ShowHeldErrors() {
    const int n = heldCount_;
    heldCount_ = -1;
    for (int i = 0; i < n; ++i) {
        view_.messageBox(msg::kErrorCaption, heldErrors_[i]);
    }
}

std::int16_t TCalc::MaxChk() const {
    double x = At(0);
    if (x > MAXE || !(x >= MINE)) {
        return -1;
    }
    return 0;
}

std::int16_t TCalc::Max2Chk() const {
    double x0 = At(0);
    double x1 = At(1);
    if (!(x0 >= MINE) || !(x1 >= MINE) || !(x0 <= MAXE) || !(x1 <= MAXE)) {
        return -1;
    }
    return 0;
}

std::int16_t TCalc::matherr(exception* a) {
    MEflag = 1;
    const char* text = nullptr;
    switch (a->type) {
    case MathDomain:
        text = msg::kMathDomain;
        break;
    case MathSingularity:
        text = msg::kMathSingularity;
        break;
    case MathOverflow:
        text = msg::kMathOverflow;
        break;
    case MathUnderflow:
        text = msg::kMathUnderflow;
        break;
    case MathTotalLoss:
        text = msg::kMathDigitLoss;
        break;
    default:
        break;
    }
    if (text != nullptr) {
        view_.messageBox(msg::kMathCaption, text);
    }
    return 1;
}

} // namespace zorbel
