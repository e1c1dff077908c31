// Construction, the key dispatcher, entry editing and the result protocol.
#include "zorbel/engine/calc.h"

#include "zorbel/engine/messages.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace zorbel {

namespace {

bool SameBits(const double* a, const double* b, int n) {
    return n <= 0 || std::memcmp(a, b, static_cast<std::size_t>(n) * sizeof(double)) == 0;
}

int LiveEntries(int ndx) {
    return ndx < 0 ? 0 : (ndx > TCalcFields::StackSlots ? TCalcFields::StackSlots : ndx);
}

} // namespace

bool TCalcFields::SameState(const TCalcFields& o) const {
    return o.Cstate == Cstate && o.Negative == Negative && o.ndx == ndx && o.sp == sp && o.base == base &&
           o.helpon == helpon && SameBits(&o.dd, &dd, 1) && std::strcmp(o.Number, Number) == 0 &&
           SameBits(o.ds, ds, LiveEntries(o.ndx));
}

TCalc::TCalc(CalcView& view) : view_(view) {
    helpon = 0;
    ndx = 0;
    Cstate = EMPTY;
    Clear();
    sp = 0;
    base = isDec;
}

void TCalc::CalcKey(unsigned char Key) {
    MEflag = 0;
    // The C locale's upper-casing, without its undefined cases for codes above 127.
    if (Key >= 'a' && Key <= 'z')
        Key = static_cast<unsigned char>(Key - 'a' + 'A');

    // Every case says which refresh follows it; the entry keys decide by their outcome.
    Refresh refresh = Refresh::Full; // also for every code without a case
    if (Key >= '0' && Key <= '9') {
        refresh = DigitKey(static_cast<char>(Key));
    } else if (const UnaryFunction* f = FindUnary(Key)) {
        UnaryKey(*f);
        refresh = Refresh::Full;
    } else {
        switch (Key) {
        case KeyBackspace:
            refresh = BackspaceKey();
            break;
        case KeySwap:
            SwapKey();
            refresh = Refresh::Full;
            break;
        case KeyClearStack:
            sp = 0;
            ndx = 0;
            refresh = Refresh::Full;
            break;
        case KeyRot:
            RotKey();
            refresh = Refresh::Full;
            break;
        case KeyDupe:
            DupeKey();
            refresh = Refresh::Full;
            break;
        case KeyMod:
            ModKey();
            refresh = Refresh::Full;
            break;
        case KeySum:
            SumKey(false);
            refresh = Refresh::Full;
            break;
        case KeyMean:
            SumKey(true);
            refresh = Refresh::Full;
            break;
        case KeyStdev:
            StdevKey();
            refresh = Refresh::Full;
            break;
        case KeyPi:
            PiKey();
            refresh = Refresh::Full;
            break;
        case KeyPower:
            PowerKey();
            refresh = Refresh::Full;
            break;
        case KeyPop:
            PopKey();
            refresh = Refresh::Full;
            break;
        case KeyUp:
            ViewUpKey();
            refresh = Refresh::Full;
            break;
        case KeyPush:
            PushKey();
            refresh = Refresh::Full;
            break;
        case KeyDown:
            ViewDownKey();
            refresh = Refresh::Full;
            break;
        case KeyMul:
            MultiplyKey();
            refresh = Refresh::Full;
            break;
        case KeyAdd:
            AddKey();
            refresh = Refresh::Full;
            break;
        case KeySub:
            SubtractKey();
            refresh = Refresh::Full;
            break;
        case KeyPoint:
            refresh = PointKey();
            break;
        case KeyDiv:
            DivideKey();
            refresh = Refresh::Full;
            break;
        case KeyClearEntry:
            refresh = ClearEntryKey();
            break;
        case KeyExponent:
            refresh = ExponentKey();
            break;
        case KeyHelp:
            view_.help("zorbel.hlp", 3, 3);
            refresh = Refresh::Entry;
            break;
        case KeyDec:
        case KeyHex:
        case KeySci:
            ModeKey(Key);
            refresh = Refresh::Full;
            break;
        case KeySign:
            refresh = SignKey();
            break;
        default:
            refresh = Refresh::Full;
            break;
        }
    }

    UpdateDisplay();
    if (refresh == Refresh::Full) {
        view_.setScrollPos(sp);
        UpdateStackDisplay();
    }
}

void TCalc::ScrollEnded() {
    int pos = view_.scrollPos();
    sp = static_cast<std::int16_t>(pos < 0 ? 0 : (pos > MaxStack ? MaxStack : pos));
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

    if (Number[0] == '-')
        SStat.IsNeg = 1;
    for (int i = 0; Number[i] != '\0'; ++i) {
        char c = Number[i];
        if (c == 'e') {
            SStat.InScientific = 1;
            SStat.InDecimal = 0;
            SStat.eLoc = static_cast<std::int16_t>(i);
            SStat.eLocEnd = static_cast<std::int16_t>(i + 2);
            // A negative exponent keeps two digits; a third one typed is cut off here.
            if (Number[i + 1] == '-' && std::strlen(Number + i) > 4)
                Number[i + 4] = '\0';
        } else if (c == '.') {
            SStat.dLoc = static_cast<std::int16_t>(i);
        } else if (c >= '0' && c <= '9') {
            ++SStat.NumDigits;
        }
    }
    SStat.Length = static_cast<std::int16_t>(std::strlen(Number));

    if (SStat.InScientific == 1) {
        long value = 0;
        if (SStat.eLocEnd >= 0 && SStat.eLocEnd <= SStat.Length) {
            const char* p = Number + SStat.eLocEnd;
            bool negative = false;
            if (*p == '-' || *p == '+') {
                negative = *p == '-';
                ++p;
            }
            for (; *p >= '0' && *p <= '9'; ++p) {
                if (value < 100000)
                    value = value * 10 + (*p - '0');
            }
            if (negative)
                value = -value;
        }
        if (value > 275)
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

bool TCalc::KeyCutsExponent(unsigned char key) const {
    const bool digit = key >= '0' && key <= '9';
    if (!digit && key != KeyPoint)
        return false;
    // A new entry starts from an empty text; in hexadecimal mode the key is refused first.
    if (Cstate == EMPTY || base == isHex)
        return false;
    if (!digit && std::strchr(Number, '.') != nullptr)
        return false;
    for (int i = 0; Number[i] != '\0'; ++i)
        if (Number[i] == 'e' && Number[i + 1] == '-' && std::strlen(Number + i) > 4)
            return true;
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

TCalc::Refresh TCalc::DigitKey(char Key) {
    CheckFirst();
    if (std::strcmp(Number, "0") == 0)
        Number[0] = '\0';
    InsertKey(Key);
    return Refresh::Entry; // refused or not
}

TCalc::Refresh TCalc::PointKey() {
    CheckFirst();
    if (base == isHex) {
        Error(msg::kNoHexModeInput);
        return Refresh::Full;
    }
    if (std::strchr(Number, '.') == nullptr)
        InsertKey('.');
    return Refresh::Entry;
}

TCalc::Refresh TCalc::BackspaceKey() {
    if (base == isHex) {
        Error(msg::kNoHexModeInput);
        return Refresh::Full;
    }
    CheckFirst();
    std::size_t len = std::strlen(Number);
    if (len == 1) {
        std::strcpy(Number, "0");
    } else if (len >= 2) {
        Number[--len] = '\0';
        if (Number[len - 1] == 'e')
            Number[len - 1] = '\0';
    }
    return Refresh::Entry;
}

TCalc::Refresh TCalc::SignKey() {
    if (base == isHex) {
        Error(msg::kNoHexModeInput);
        return Refresh::Full;
    }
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
    if (std::strlen(Number) > 16)
        Error(msg::kNumberLong);
    return Refresh::Entry;
}

TCalc::Refresh TCalc::ExponentKey() {
    if (base == isHex) {
        Error(msg::kNoHexModeInput);
        return Refresh::Full;
    }
    if (char* e = std::strchr(Number, 'e')) {
        if (e[1] == '-')
            e[1] = '+';
        else if (e[1] == '+')
            e[1] = '-';
        return Refresh::Full;
    }
    CheckFirst();
    InsertKey('e');
    InsertKey('+');
    return Refresh::Entry;
}

TCalc::Refresh TCalc::ClearEntryKey() {
    if (base == isHex) {
        Error(msg::kNoHexModeInput);
        return Refresh::Full;
    }
    Clear();
    return Refresh::Entry;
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
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const char* start = p;
    if (*p == '+' || *p == '-')
        ++p;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        ++p;
        ++digits;
    }
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9') {
            ++p;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    const char* end = p;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        if (*q >= '0' && *q <= '9') {
            while (*q >= '0' && *q <= '9')
                ++q;
            end = q;
        }
    }

    // The prefix is plain decimal text; strtod converts it, rounded correctly, once the point is
    // spelled the way the current locale expects.
    char buf[NumberSize + 16];
    const char* point = std::localeconv()->decimal_point;
    std::size_t pointLen = std::strlen(point);
    std::size_t n = 0;
    for (const char* c = start; c < end && n + pointLen + 1 < sizeof buf; ++c) {
        if (*c == '.') {
            std::memcpy(buf + n, point, pointLen);
            n += pointLen;
        } else {
            buf[n++] = *c;
        }
    }
    buf[n] = '\0';
    return std::strtod(buf, nullptr);
}

// ---- result protocol ----

void TCalc::Error(const char* text) {
    ++errorCount_;
    view_.messageBox(msg::kErrorCaption, text);
}

std::int16_t TCalc::MaxChk() const {
    double x = At(0);
    if (x > MAXE || !(x >= MINE))
        return -1;
    return 0;
}

std::int16_t TCalc::Max2Chk() const {
    double x0 = At(0);
    double x1 = At(1);
    if (!(x0 >= MINE) || !(x1 >= MINE) || !(x0 <= MAXE) || !(x1 <= MAXE))
        return -1;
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
    if (text != nullptr)
        view_.messageBox(msg::kMathCaption, text);
    return 1;
}

} // namespace zorbel
