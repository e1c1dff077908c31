// Feeds arbitrary events to one engine and aborts when an invariant breaks.
//
// Input bytes are events, all handed to a history as the window hands them over: a byte B other
// than 0xFF is the key code B; 0xFF followed by P below 101 is a finished scroll action leaving
// the bar at P; 0xFF 101 is a copy, 0xFF 102 an undo, 0xFF 103 a redo; 0xFF 104 L pastes the next
// L bytes as text; 0xFF followed by any other byte X is the key code X (at the end: 255).
// After every event that changed the state, an undo must bring back exactly the state and the
// displays from before it, and a redo those from after it.
#include "zorbel/engine/calc.h"
#include "zorbel/engine/history.h"
#include "zorbel/engine/testing/recording_calc_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using zorbel::TCalc;
using zorbel::testing::RecordingCalcView;

struct Snapshot {
    std::vector<double> ds;
    int sp = 0;
    std::string number;           // the entry text
    bool exponentStarted = false; // an entry ending in "e+" or "e-"
};

Snapshot Take(const TCalc& calc) {
    Snapshot s;
    int n = std::clamp<int>(calc.ndx, 0, TCalc::StackSlots);
    s.ds.assign(calc.ds, calc.ds + n);
    s.sp = calc.sp;
    s.number = calc.Number;
    s.exponentStarted = calc.Cstate == zorbel::WITHNUM && s.number.size() >= 2 &&
                        s.number[s.number.size() - 2] == 'e' &&
                        (s.number.back() == '+' || s.number.back() == '-');
    return s;
}

[[noreturn]] void Fail(const char* what, int event) {
    std::fprintf(stderr, "invariant broken after event %d: %s\n", event, what);
    std::abort();
}

// Bit-for-bit equality of n values (so -0 and 0 differ); empty ranges may have null pointers.
bool Equal(const double* a, const double* b, std::size_t n) {
    return n == 0 || std::memcmp(a, b, n * sizeof(double)) == 0;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && Equal(a.data(), b.data(), a.size());
}

// `longer` is `shorter` with one value put in somewhere.
bool OneInserted(const std::vector<double>& shorter, const std::vector<double>& longer) {
    if (longer.size() != shorter.size() + 1)
        return false;
    std::size_t p = 0;
    while (p < shorter.size() && Equal(&shorter[p], &longer[p], 1))
        ++p;
    return Equal(shorter.data() + p, longer.data() + p + 1, shorter.size() - p);
}

// `after` is `before` with two neighbours replaced by one value.
bool TwoCombined(const std::vector<double>& before, const std::vector<double>& after) {
    if (after.size() + 1 != before.size() || after.empty())
        return false;
    std::size_t p = 0;
    while (p < after.size() && Equal(&before[p], &after[p], 1))
        ++p;
    if (p == after.size())
        return true; // the result equals the lower operand bit for bit
    return Equal(before.data() + p + 2, after.data() + p + 1, after.size() - p - 1);
}

// At most one value differs.
bool OneReplaced(const std::vector<double>& before, const std::vector<double>& after) {
    if (before.size() != after.size())
        return false;
    int differ = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        differ += !Equal(&before[i], &after[i], 1);
    return differ <= 1;
}

bool SameValues(std::vector<double> a, std::vector<double> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// A box that reports and refuses, rather than one a successful key may show on its way.
bool Refused(const RecordingCalcView& view, unsigned char key) {
    for (const zorbel::testing::Box& box : view.boxes) {
        if (box.text == "Going to SCI mode.\nToo many digits.")
            continue;
        if (key == TCalc::KeyStdev && box.text == "Would underflow.\nLeaving number unchanged.")
            continue;
        return true;
    }
    return false;
}

void CheckDisplays(const TCalc& calc, const RecordingCalcView& view, int event) {
    if (calc.ndx < 0 || calc.ndx > 97)
        Fail("ndx outside 0..97", event);
    if (calc.sp < 0 || calc.sp > 100)
        Fail("sp outside 0..100", event);
    for (int i = 0; i < calc.ndx; ++i)
        if (!std::isfinite(calc.ds[i]))
            Fail("infinity or NaN on the stack", event);
    if (std::strlen(calc.Number) > 80 || view.entry.size() > 80)
        Fail("entry text longer than 80", event);
    int lines = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < view.stack.size(); ++i) {
        if (view.stack[i] != '\n')
            continue;
        if (i + 1 - start > 17)
            Fail("stack line longer than 17", event);
        ++lines;
        start = i + 1;
    }
    if (start != view.stack.size())
        Fail("stack text not ending in a line feed", event);
    if (view.stack.find("nan") != std::string::npos)
        Fail("NaN in the stack display", event);
    if (lines > 18)
        Fail("more than 18 stack lines", event);
    int expected = std::clamp(calc.ndx - calc.sp, 0, 18);
    if (view.stackRefreshed && lines != expected)
        Fail("stack line count differs from the view", event);
}

void CheckKey(unsigned char code, const Snapshot& before, const TCalc& calc, const RecordingCalcView& view,
              int event) {
    unsigned char key = code >= 'a' && code <= 'z' ? static_cast<unsigned char>(code - 32) : code;
    Snapshot after = Take(calc);
    if (Refused(view, key)) {
        if (!SameBits(before.ds, after.ds) || before.sp != after.sp)
            Fail("a refused key changed the stack", event);
        return;
    }
    bool same = SameBits(before.ds, after.ds);
    // Right after an exponent's start "-" and "+" set its sign and leave the stack alone.
    if ((key == TCalc::KeySub || key == TCalc::KeyAdd) && before.exponentStarted) {
        if (!same || before.sp != after.sp)
            Fail("an exponent's sign changed the stack", event);
        if (after.number.substr(0, after.number.size() - 1) !=
                before.number.substr(0, before.number.size() - 1) ||
            after.number.back() != static_cast<char>(key))
            Fail("an exponent's sign was not set", event);
        return;
    }
    // Every key code has its case here: a new code does not compile until its stack effect is
    // placed. A code that is no key falls through to the check of the keys without one.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
    switch (static_cast<TCalc::KeyCode>(key)) {
    case TCalc::KeyPush:
    case TCalc::KeyDupe:
    case TCalc::KeyPi:
    case TCalc::KeySum:
    case TCalc::KeyMean:
    case TCalc::KeyStdev:
        if (!OneInserted(before.ds, after.ds))
            Fail("adding key did not add exactly one value", event);
        break;
    case TCalc::KeyPop:
        if (!OneInserted(after.ds, before.ds))
            Fail("POP did not remove exactly one value", event);
        break;
    case TCalc::KeyAdd:
    case TCalc::KeySub:
    case TCalc::KeyMul:
    case TCalc::KeyDiv:
    case TCalc::KeyMod:
    case TCalc::KeyPower:
        if (!TwoCombined(before.ds, after.ds))
            Fail("two-operand key did not combine two values into one", event);
        break;
    case TCalc::KeyClearStack:
        if (!after.ds.empty() || calc.sp != 0)
            Fail("stack clear left values", event);
        break;
    case TCalc::KeySwap:
    case TCalc::KeyRot:
        if (before.ds.size() != after.ds.size() || !SameValues(before.ds, after.ds))
            Fail("Swap or Rot changed the values", event);
        break;
    case TCalc::KeySqr:
    case TCalc::KeyLog:
    case TCalc::KeySin:
    case TCalc::KeySqrt:
    case TCalc::KeyAsin:
    case TCalc::KeyLn:
    case TCalc::KeyCos:
    case TCalc::KeyExp:
    case TCalc::KeyAcos:
    case TCalc::KeyTan:
    case TCalc::KeyAtan:
    case TCalc::KeyRecip:
        if (!OneReplaced(before.ds, after.ds))
            Fail("one-operand key changed more than one value", event);
        break;
    case TCalc::KeyBackspace:
    case TCalc::KeyUp:
    case TCalc::KeyDown:
    case TCalc::KeyPoint:
    case TCalc::Key0:
    case TCalc::Key1:
    case TCalc::Key2:
    case TCalc::Key3:
    case TCalc::Key4:
    case TCalc::Key5:
    case TCalc::Key6:
    case TCalc::Key7:
    case TCalc::Key8:
    case TCalc::Key9:
    case TCalc::KeyClearEntry:
    case TCalc::KeyExponent:
    case TCalc::KeyHelp:
    case TCalc::KeyDec:
    case TCalc::KeyHex:
    case TCalc::KeySci:
    case TCalc::KeySign:
        if (!same)
            Fail("a key without stack effect changed the stack", event);
        break;
    }
#pragma GCC diagnostic pop
    if (!zorbel::IsKeyCode(key) && !same)
        Fail("a code without a case changed the stack", event);
    if (!view.stackRefreshed && !same)
        Fail("stack changed without a stack refresh", event);
}

// The engine fields a key may change for good and what the window shows.
struct Full {
    std::vector<double> ds;
    int ndx, sp, cstate, base, negative;
    std::uint64_t dd;
    std::string number, entry, stack;
    int scroll;
    bool radio[3];
};

Full TakeFull(const TCalc& calc, const RecordingCalcView& view) {
    Full f;
    f.ds = Take(calc).ds;
    f.ndx = calc.ndx;
    f.sp = calc.sp;
    f.cstate = calc.Cstate;
    f.base = calc.base;
    f.negative = calc.Negative;
    std::memcpy(&f.dd, &calc.dd, sizeof f.dd);
    f.number = calc.Number;
    f.entry = view.entry;
    f.stack = view.stack;
    f.scroll = view.scroll;
    std::copy(view.radio, view.radio + 3, f.radio);
    return f;
}

bool SameEngine(const Full& a, const Full& b) {
    return SameBits(a.ds, b.ds) && a.ndx == b.ndx && a.sp == b.sp && a.cstate == b.cstate &&
           a.base == b.base && a.negative == b.negative && a.dd == b.dd && a.number == b.number;
}

// The mode buttons are put back from the mode; they can only differ from it when a mode key came
// without its button's click (a lower-case code), so they are compared where they agreed.
bool RadioMatchesBase(const Full& f) {
    return f.radio[0] == (f.base == TCalc::isDec) && f.radio[1] == (f.base == TCalc::isHex) &&
           f.radio[2] == (f.base == TCalc::isSci);
}

bool SameShown(const Full& a, const Full& b) {
    return a.entry == b.entry && a.stack == b.stack && a.scroll == b.scroll &&
           (!RadioMatchesBase(a) || std::equal(a.radio, a.radio + 3, b.radio));
}

// A step was recorded exactly when the state changed; undo and redo then travel it both ways.
void CheckStep(zorbel::History& history, TCalc& calc, RecordingCalcView& view, const Full& before,
               int undoBefore, int redoBefore, int event) {
    Full after = TakeFull(calc, view);
    if (SameEngine(before, after)) {
        if (history.UndoSteps() != undoBefore || history.RedoSteps() != redoBefore)
            Fail("an event that changed nothing changed the history", event);
        return;
    }
    if (history.UndoSteps() != std::min(undoBefore + 1, zorbel::History::kSteps) || history.RedoSteps() != 0)
        Fail("a changing event recorded no step", event);
    view.BeginEvent();
    if (!history.Undo())
        Fail("undo refused after a step", event);
    Full undone = TakeFull(calc, view);
    if (!SameEngine(before, undone))
        Fail("undo did not bring back the state before the event", event);
    if (!SameShown(before, undone))
        Fail("undo did not bring back the displays before the event", event);
    if (!history.Redo())
        Fail("redo refused after an undo", event);
    Full redone = TakeFull(calc, view);
    if (!SameEngine(after, redone) || !SameShown(after, redone))
        Fail("redo did not bring back the state after the event", event);
    if (!view.boxes.empty())
        Fail("undo or redo showed a box", event);
    if (history.UndoSteps() != std::min(undoBefore + 1, zorbel::History::kSteps) || history.RedoSteps() != 0)
        Fail("undo and redo did not return to the same place", event);
}

void CheckCopy(zorbel::History& history, TCalc& calc, RecordingCalcView& view, int event) {
    Full before = TakeFull(calc, view);
    char text[96];
    bool copied = history.Copy(text, sizeof text);
    if (!SameEngine(before, TakeFull(calc, view)) || !SameShown(before, TakeFull(calc, view)))
        Fail("copy changed something", event);
    if (copied != (text[0] != '\0'))
        Fail("copy's result and text disagree", event);
    if (!copied)
        return;
    if (calc.Cstate != zorbel::EMPTY) {
        if (before.entry != text)
            Fail("copy took other than the entry shown", event);
    } else if (before.stack.compare(0, before.stack.find('\n'), text) != 0) {
        Fail("copy took other than the first stack line shown", event);
    }
}

} // namespace

// Slots above the live entries hold this NaN before every event: reading one would bring a NaN
// onto the stack or into a display, and writing one would change it.
constexpr std::uint64_t kSentinelBits = 0x7FF8DEADBEEF0000ull;

void Poison(TCalc& calc) {
    double sentinel;
    std::memcpy(&sentinel, &kSentinelBits, sizeof sentinel);
    for (int i = std::max<int>(calc.ndx, 0); i < TCalc::StackSlots; ++i)
        calc.ds[i] = sentinel;
}

void CheckUntouched(const TCalc& calc, int ndxBefore, int event) {
    // An insert may use one slot above the old top while the key runs.
    for (int i = std::max<int>(ndxBefore, calc.ndx) + 1; i < TCalc::StackSlots; ++i) {
        std::uint64_t bits;
        std::memcpy(&bits, &calc.ds[i], sizeof bits);
        if (bits != kSentinelBits)
            Fail("a slot above the live entries was written", event);
    }
    if (std::strstr(calc.Number, "nan") != nullptr)
        Fail("NaN in the entry text", event);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RecordingCalcView view;
    TCalc calc(view);
    auto history = std::make_unique<zorbel::History>(calc); // its ring is too big for the stack
    int event = 0;
    for (std::size_t i = 0; i < size; ++i, ++event) {
        Poison(calc);
        Snapshot before = Take(calc);
        Full full = TakeFull(calc, view);
        int undo = history->UndoSteps(), redo = history->RedoSteps();
        view.BeginEvent();
        unsigned escape = data[i] == 0xFF && i + 1 < size ? data[i + 1] : 0x100;
        if (escape <= 100) {
            zorbel::testing::Scroll(*history, view, data[++i]);
            if (!SameBits(before.ds, Take(calc).ds))
                Fail("scrolling changed the stack", event);
            if (!view.boxes.empty())
                Fail("scrolling showed a box", event);
            CheckStep(*history, calc, view, full, undo, redo, event);
        } else if (escape == 101) {
            ++i;
            CheckCopy(*history, calc, view, event);
        } else if (escape == 102 || escape == 103) {
            ++i;
            bool done = escape == 102 ? history->Undo() : history->Redo();
            if (done != (escape == 102 ? undo > 0 : redo > 0))
                Fail("undo or redo disagrees with its step count", event);
            if (!view.boxes.empty())
                Fail("undo or redo showed a box", event);
        } else if (escape == 104) {
            i += 2;
            std::size_t length = i < size ? std::min<std::size_t>(data[i], size - i - 1) : 0;
            std::string text(reinterpret_cast<const char*>(data) + std::min(i + 1, size), length);
            i += length;
            bool number = zorbel::History::IsNumberText(text);
            if (history->Paste(text) != number)
                Fail("paste's result disagrees with the grammar", event);
            if (!number && (!SameEngine(full, TakeFull(calc, view)) || !view.boxes.empty()))
                Fail("a refused paste changed something", event);
            if (view.boxes.size() > 2) // the exponent key alone may show two
                Fail("a paste went on after a refusal", event);
            if (!view.boxes.empty() && !SameEngine(full, TakeFull(calc, view)))
                Fail("a refused paste left part of a number", event);
            CheckStep(*history, calc, view, full, undo, redo, event);
        } else {
            if (escape != 0x100)
                ++i;
            zorbel::testing::Press(*history, view, data[i]);
            CheckKey(data[i], before, calc, view, event);
            CheckStep(*history, calc, view, full, undo, redo, event);
        }
        CheckDisplays(calc, view, event);
        CheckUntouched(calc, static_cast<int>(before.ds.size()), event);
    }
    return 0;
}
