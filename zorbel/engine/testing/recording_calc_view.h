// A CalcView that stands for the window after its first paint and records what it was shown.
//
// Used by the engine's tests and its fuzz target (the key-script runner drives the real program
// on the headless backend instead). Message boxes return at once. The scroll bar clamps to 0..100 like the
// real one; the three mode buttons behave as an automatic radio group when clicked through Press().
#pragma once

#include "zorbel/engine/calc.h"
#include "zorbel/engine/calc_view.h"
#include "zorbel/engine/history.h"

#include <string>
#include <vector>

namespace zorbel::testing {

struct Box {
    std::string caption;
    std::string text;
};

class RecordingCalcView : public CalcView {
  public:
    static constexpr int kScrollMax = 100;

    // Forgets what the previous event showed (boxes, help calls, the stack-refresh mark); the
    // displays, the bar and the radio buttons keep their state.
    void BeginEvent();

    // A click on radio button 75, 76 or 77: it becomes the only checked one of the group.
    void ClickRadio(int id);
    bool RadioChecked(int id) const;

    void setEntryText(const char* text) override;
    void setStackText(const char* text) override;
    int scrollPos() const override { return scroll; }
    void setScrollPos(int pos) override;
    void setRadioChecked(int id, bool checked) override;
    void messageBox(const char* caption, const char* text) override;
    void help(const char* file, int command, unsigned long data) override;

    std::string entry;
    std::string stack;
    int scroll = 0;
    bool radio[3] = {true, false, false}; // DEC, HEX, SCI: "DEC" is checked by the first paint
    std::vector<Box> boxes;
    std::vector<std::string> helpCalls; // "FILE COMMAND DATA", e.g. "zorbel.hlp HELP_INDEX 3"
    bool stackRefreshed = false;
};

// One user action as the window delivers it: a radio click moves the check mark before the
// engine sees the key; any other code goes straight to CalcKey.
void Press(TCalc& calc, RecordingCalcView& view, int key);

// A finished scroll action that left the bar at pos (clamped into 0..100).
void Scroll(TCalc& calc, RecordingCalcView& view, int pos);

// The same two actions handed to a history, as the window hands them over.
void Press(History& history, RecordingCalcView& view, int key);
void Scroll(History& history, RecordingCalcView& view, int pos);

} // namespace zorbel::testing
