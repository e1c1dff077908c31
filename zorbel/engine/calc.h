// The stack calculator: entry, stack, functions, statistics and the two display texts.
//
// One TCalc holds all state of one calculator. The window (or a test, or the key runner) gives it
// a CalcView at construction and feeds it keys through CalcKey; the end of a scroll action goes
// through ScrollEnded (or both through a History, zorbel/engine/history.h, which adds undo, redo,
// copy and paste around them). Everything runs on the caller's thread; nothing here allocates after
// construction, and nothing reads or writes outside the live stack entries, whatever the keys and
// scroll positions.
#pragma once

#include "zorbel/engine/calc_view.h"
#include "zorbel/engine/dispatch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zorbel {

enum TCalcState : std::int16_t {
    EMPTY = 0,   // the entry display shows nothing; the next typed character starts a new text
    WITHNUM = 1, // an entry is being edited or shows a popped value
    CERROR = 2,  // declared, never entered
};

// The record the math-error hook receives, as a mathematics library would hand it over.
struct exception {
    std::int16_t type; // one of MathErrorKind
    const char* name;  // the function's name
    double arg1;
    double arg2;
    double retval; // what the failing call returns
};

enum MathErrorKind : std::int16_t {
    MathDomain = 1,
    MathSingularity = 2,
    MathOverflow = 3,
    MathUnderflow = 4,
    MathTotalLoss = 5,   // total loss of significance
    MathPartialLoss = 6, // reported without a box
};

// Analysis of the entry text, filled by CheckStr.
struct TSStat {
    std::int16_t InScientific; // set once a text with an "e" was analysed, never cleared
    std::int16_t InDecimal;
    std::int16_t IsNeg;
    std::int16_t TooManyDigits; // nothing sets or reads it
    std::int16_t eTooBig;       // the exponent reads as more than 275
    std::int16_t dLoc;          // last "." or -1
    std::int16_t eLoc;          // last "e" or -1
    std::int16_t eLocEnd;       // eLoc + 2, or -1
    std::int16_t Length;
    std::int16_t NumDigits;
};

// The calculator's state, in the order the calculator has always declared it. TCalc holds it as
// its base, so a copy of this part is a snapshot of everything a key may change: undo keeps such
// copies (zorbel/engine/history.h), and a field added here is in every one of them.
struct TCalcFields {
    enum displaytype : std::int16_t {
        isDec = 0,
        isSci = 1,
        isHex = 2,
    };
    static constexpr int StackSlots = 200;
    static constexpr int NumberSize = 512;

    TCalcState Cstate = EMPTY;
    char Number[NumberSize] = {};
    std::int16_t Negative = 0;
    char Operator = 0;
    TSStat SStat = {};
    double dd = 0.0;
    double dSave = 0.0;
    double dSave2 = 0.0;
    double ds[StackSlots] = {};
    std::int16_t ndx = 0;
    std::int16_t helpon = 0;
    std::int16_t sp = 0;
    displaytype base = isDec;

    // Whether `o` is the same state as far as any later key or display can tell: the entry text
    // up to its end, the live stack entries and the other fields, but not the analysis and scratch
    // fields (SStat, Operator, dSave, dSave2), which keys overwrite before they read them. It
    // names every field, so a field added above does not compile until it is placed there.
    bool SameState(const TCalcFields& o) const;
};

// The engine side of TCalc: state and keys, no window (zorbel::window::TCalc adds the dialog).
class TCalc : public TCalcFields, public KeyCodes {
  public:
    static constexpr int MaxStack = 100; // range of the stack scroll bar
    static constexpr int Dgts = 10;
    static constexpr int BigDisplayDepth = 18;
    static constexpr int BigDisplayDigits = 512;
    static constexpr int BIG_STAT = 401;
    static constexpr int LIL_STAT = 402;
    static constexpr int StackCapacity = 97; // keys that add an entry refuse at this count

    static constexpr double MAXE = 1e275;
    static constexpr double MINE = -1e275;
    static constexpr double MAXD = 1e16;
    static constexpr double MIND = -1e16;

    // The engine keeps `view` for its whole life; the view must outlive it. Construction touches
    // no control: the window's first paint checks "DEC" and the bar starts at position 0.
    explicit TCalc(CalcView& view);
    virtual ~TCalc() = default;
    TCalc(const TCalc&) = delete;
    TCalc& operator=(const TCalc&) = delete;

    // Shows the entry text, or nothing while the entry is EMPTY.
    virtual void UpdateDisplay();
    // Rebuilds the stack display from stack #0 downwards, at most 18 lines.
    virtual void UpdateStackDisplay();

    // Handles one key (a button's identifier or an accelerator's command), then refreshes the
    // entry display, and for most keys the scroll bar position and the stack display as well.
    void CalcKey(unsigned char Key);

    // The end of a scroll action on the stack bar: the view offset takes the bar's position and
    // the stack display follows. The entry display is left alone.
    void ScrollEnded();

    // Entry editing.
    void CheckStr();
    void InsertKey(char Key);
    void CheckFirst();
    void Clear();

    // Writes R into the entry text in the current mode (may switch decimal to scientific).
    void SetDisplay(double R);

    // The text a copy takes, written to out (always terminated; 81 bytes hold any of them): the
    // entry text while an entry is shown, otherwise stack #0 as its line in the stack display reads
    // in the current mode, without the line feed. False (and out empty) when there is no such line
    // or it is not a number ("too big to show", "negative number"). Changes no state.
    bool CopyText(char* out, std::size_t size);

    // Puts text, a whole number as typing would have built it, into an empty entry (Cstate EMPTY)
    // and refreshes the entry display: a paste longer than typing allows. Cstate becomes WITHNUM
    // and Negative follows the text's sign, as if it had been typed.
    void EnterText(const char* text);

    // Whether `key` (a digit or the point) would first cut the third digit of a negative exponent
    // off the entry text (CheckStr keeps two) and then append: the text would name another number.
    bool KeyCutsExponent(unsigned char key) const;

    // Shows the whole state again: the mode buttons from `base`, the entry display, the bar at `sp`
    // and the stack display. Used after the state was put back from a saved copy; shows no box.
    void RefreshAll();

    // How many boxes Error has shown since construction; a paste stops at the first refusal.
    std::uint32_t ErrorCount() const { return errorCount_; }

    // Shows a refusal in a "Quorvel Error" box, or keeps its text while errors are held.
    void Error(const char* text);
    // From HoldErrors on, Error counts each refusal and keeps its text instead of showing it;
    // ShowHeldErrors shows the kept boxes in order and ends the hold. A refused paste puts the
    // entry back first, so its box never stands over part of a number.
    void HoldErrors();
    void ShowHeldErrors();
    // Range tests of stack #0 (and #1): 0 in range, -1 outside. Callers make sure the entries exist.
    std::int16_t MaxChk() const;
    std::int16_t Max2Chk() const;
    // The math-error hook: raises MEflag and shows the box for the kind. Always returns 1.
    std::int16_t matherr(exception* a);

    // Reads the longest decimal number at the start of text (0 when there is none): white space,
    // sign, digits with an optional point, optional exponent. No inf, nan or hexadecimal forms.
    static double ReadNumber(const char* text);

    // The state fields are those of TCalcFields; these live for one key or one display.
    // 1 once a mathematics call failed during the current key; cleared at the start of each key.
    std::int16_t MEflag = 0;
    // Stack display text being built, and one decimal line.
    char s1[BigDisplayDigits] = {};
    char xNum[BigDisplayDigits] = {};

  private:
    // Stack addressing: stack #k is ds[ndx - sp - 1 - k]; Below() entries lie at or below the view.
    int Below() const { return ndx - sp; }
    double& At(int k) { return ds[ndx - sp - 1 - k]; }
    double At(int k) const { return ds[ndx - sp - 1 - k]; }
    void InsertAtView();
    void RemoveAtView();
    // Brings sp down to ndx before a key inserts with the view below the bottom of the stack.
    void ClampViewForInsert();

    using Refresh = dispatch::Refresh;
    using Command = dispatch::Command;
    using UnaryFunction = dispatch::UnaryFunction;

    // The dispatch tables and their index by code (dispatch.cpp).
    struct Slot {
        const Command* command = nullptr;
        const UnaryFunction* unary = nullptr;
    };
    static const Command kCommands[];
    static const Command kUnaryCommand;        // shared by the rows of kUnaryFunctions
    static const Command kExponentSignCommand; // "-" and "+" while an exponent has no digit yet
    static const std::array<Slot, 256> kIndex;
    static const Command* FindCommand(unsigned char Key);
    // Whether the row's checks refuse the key (each refusal reported).
    bool Refused(const Command& c);
    // The next refresh is the full one, whatever the row says.
    void RefreshAllAfterKey() { refresh_ = Refresh::Full; }

    // The stack bar's position, brought into 0 to MaxStack.
    std::int16_t ClampedScrollPos();

    // Key cases; a row's checks have passed when they run.
    void DigitKey(char Key);
    void PointKey();
    void BackspaceKey();
    void SignKey();
    void ExponentKey();
    // Whether the entry ends in an exponent's "e+" or "e-": then "-" and "+" set that sign.
    bool ExponentSignPending() const;
    void ExponentSignKey(unsigned char Key);
    void ClearEntryKey();
    bool PushValueRefused();
    void PushKey();
    bool PopValueRefused();
    void PopKey();
    void ViewUpKey();
    void ViewDownKey();
    void SwapKey();
    void RotKey();
    void DupeKey();
    void AddKey();
    void SubtractKey();
    void MultiplyKey();
    void DivideKey();
    static const UnaryFunction kUnaryFunctions[];
    static const UnaryFunction* FindUnary(unsigned char Key);
    void UnaryKey(const UnaryFunction& f);
    void ModKey();
    void PowerKey();
    void PiKey();
    void SumKey(bool mean);
    void StdevKey();
    void ModeKey(unsigned char Key);

    // Mathematics calls that run the hook on exactly the failing conditions.
    double Pow(double x, double y, const char* name = "pow");
    // pow(x, 2.0)'s checks and hook, then x * x.
    double Square(const char* name, double x);
    // The hook's value when pow(x, y) fails (the hook has run), else none.
    std::optional<double> PowFailure(double x, double y, const char* name);
    double Exp(const char* name, double x);
    double Logarithm(const char* name, double x, double (*f)(double)); // log10, log
    double Sqrt(const char* name, double x);
    double Arc(const char* name, double x, double (*f)(double));  // asin, acos
    double Trig(const char* name, double x, double (*f)(double)); // sin, cos, tan
    double Fail(MathErrorKind kind, const char* name, double x, double y, double retval);

    void AppendStackLine(double v, char*& end, const char* limit);
    void FormatStackLine(double v, char* line, int size);

    // Stack lines already formatted, by value and mode: formatting a double costs far more than
    // the rest of a key, and most lines of a rebuilt display are the same as last time.
    struct CachedLine {
        std::uint64_t bits = 0;
        std::int16_t base = -1; // -1: slot unused
        char text[24] = {};
    };
    static constexpr int kLineCacheSize = 64;
    CachedLine lineCache_[kLineCacheSize];
    std::uint32_t errorCount_ = 0;
    // The boxes held since HoldErrors (-1: not holding). A paste stops at its first refused key,
    // which shows two at most (the exponent key's "e" and "+"); any further one is dropped.
    static constexpr int kHeldErrors = 4;
    const char* heldErrors_[kHeldErrors] = {};
    int heldCount_ = -1;
    Refresh refresh_ = Refresh::Full; // of the key being handled

    CalcView& view_;
};

} // namespace zorbel
