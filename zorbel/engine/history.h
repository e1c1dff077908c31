// Undo and redo, copy and paste around one calculator engine.
//
// The window (and the key runner, and the tests) hand every key and every end of a scroll action
// to a History instead of calling TCalc::CalcKey and TCalc::ScrollEnded directly; the History
// calls them unchanged and keeps the state each step started from. A step is an event after which
// the state (stack, view offset, entry text and state, dd, mode) differs from before; an event
// that changes nothing, such as a refused key, adds no step and keeps what can be redone.
// Storage is a fixed ring of states made at construction: handling an event allocates nothing.
#pragma once

#include "zorbel/engine/calc.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zorbel {

class History {
  public:
    static constexpr int kSteps = 100; // undo reaches back this many steps

    // Keeps `calc` for its whole life; the engine must outlive it. Starts with nothing to undo.
    explicit History(TCalc& calc);
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // A key for the engine (a button click, after an automatic radio button checked itself, or an
    // accelerator): runs TCalc::CalcKey(key) and records a step if the state changed. A new step
    // drops everything that could be redone.
    void Key(unsigned char key);

    // The end of a scroll action on the stack bar: runs TCalc::ScrollEnded and records a step if
    // the view offset changed.
    void ScrollEnded();

    // Writes the text a copy takes into out (see TCalc::CopyText; 81 bytes always suffice) and
    // returns true, or returns false with out empty when there is nothing to copy. For Ctrl+C and
    // the context menu's Copy; the caller puts the text on the clipboard. Changes no state.
    bool Copy(char* out, std::size_t size);

    // Enters text (the clipboard's, any length, NUL bytes included) as one step. Returns false,
    // changing nothing, when the text is not a number as IsNumberText reads it (the window beeps
    // then). On an empty entry outside hexadecimal mode, a number longer than typing allows (up
    // to the 80 characters the entry shows) whose value lies in MINE..MAXE and whose exponent
    // typing would take is entered whole, as the text typing would have built. Otherwise presses
    // the keys in order, appending to an entry being edited just as typing does; at the first
    // key the engine refuses, the entry is put back as it was before the paste and then the
    // refusing key's box shows. A digit or point that would make the entry cut a negative
    // exponent's third digit (and so name another number) is refused the same way, with
    // "Can't add character\ne -value too big.". Returns true then too: the box tells the user.
    // `decimalSeparator` is the user's (Platform::decimalSeparator): it decides what a lone ","
    // or "." before three digits is.
    bool Paste(std::string_view text, char decimalSeparator = '.');

    // Whether text is a number Paste takes: a number by platform::readPastedNumber (digit groups
    // and the decimal separator read by its rule), so an optional sign, digits with at most one
    // point, then optionally "e" or "E", an optional sign and at least one digit. The minus sign
    // is typed as a user types it: "+/-" right after the last digit before the exponent, then
    // "e+/-" (twice for a negative exponent) and the exponent's digits without their leading zeros.
    static bool IsNumberText(std::string_view text, char decimalSeparator = '.');

    // Puts back the state the last step started from, refreshing both displays, the bar and the
    // mode buttons; shows no box. Returns false, doing nothing, when there is nothing to undo.
    bool Undo();

    // Puts back the state the last undone step ended in. Returns false, doing nothing, when
    // nothing was undone since the last new step.
    bool Redo();

    // How many steps Undo and Redo can take now (for enabling menu entries).
    int UndoSteps() const { return undo_; }
    int RedoSteps() const { return redo_; }

  private:
    static constexpr int kSlots = kSteps + 1; // the current state plus one per step

    // A snapshot is the engine's own state part (TCalcFields): taken whole, put back whole.
    void Save(TCalcFields& s) const;
    void Load(const TCalcFields& s);
    // The two ways of Paste, given the number as platform::readPastedNumber writes it: the whole
    // text at once (false when it does not qualify), or key by key with the state put back at a
    // refusal.
    bool EnterWhole(std::string_view plain);
    void TypeKeys(std::string_view plain);
    // Runs action as one step.
    template <class Action> void Step(Action action);

    TCalc& calc_;
    TCalcFields states_[kSlots];
    int cur_ = 0;  // slot of the state the engine is in
    int undo_ = 0; // steps before cur_
    int redo_ = 0; // steps after cur_
};

} // namespace zorbel
