// Stack movement: the two moves at the view, PUSH, POP, the view keys, Swap, Rot and Dupe.
#include "zorbel/engine/calc.h"

#include "zorbel/engine/messages.h"

#include <cmath>

namespace zorbel {

// Opens a slot just above stack #0; the hidden entries move up and stay hidden. Callers have
// made sure that ndx is below the capacity and that sp is not above ndx.
void TCalc::InsertAtView() {
    ++ndx;
    for (int i = ndx - 1; i > ndx - sp - 1; --i) {
        ds[i] = ds[i - 1];
    }
}

// Takes stack #0 out; the hidden entries move down. Callers have made sure it exists.
void TCalc::RemoveAtView() {
    for (int i = ndx - sp - 1; i < ndx - 1; ++i) {
        ds[i] = ds[i + 1];
    }
    --ndx;
}

// With the view moved below the bottom of the stack there is no slot at the view; the new entry
// goes to the bottom and the view follows it.
void TCalc::ClampViewForInsert() {
    if (sp > ndx) {
        sp = ndx;
    }
}

bool TCalc::PushValueRefused() {
    dd = ReadNumber(Number);
    if (dd > MAXE || dd < MINE) {
        Error(msg::kPushOutOfRange);
        dd = 0.0;
        return true;
    }
    return false;
}

void TCalc::PushKey() {
    if (std::fabs(dd) < 1e-99) {
        Error(msg::kPushTooSmall);
        return;
    }
    ClampViewForInsert();
    InsertAtView();
    At(0) = dd;
    dd = 0.0;
    SetDisplay(0.0);
    Cstate = EMPTY;
}

bool TCalc::PopValueRefused() {
    if (base == isDec && (dd > MAXD || dd < MIND)) {
        Error(msg::kPopGoToSci);
        return true;
    }
    if (dd > MAXE || dd < MINE) {
        Error(msg::kPopCantSave);
        dd = 0.0;
        return true;
    }
    return false;
}

void TCalc::PopKey() {
    // Tested before the removal, so a value the entry cannot hold stays on the stack.
    if (MaxChk() == -1) {
        Error(msg::kPopOutOfRange);
        return;
    }
    dd = At(0);
    RemoveAtView();
    SetDisplay(dd);
    Cstate = WITHNUM;
}

void TCalc::ViewUpKey() {
    sp = ClampedScrollPos();
    if (sp > 0) {
        --sp;
    }
    view_.setScrollPos(sp);
}

void TCalc::ViewDownKey() {
    sp = ClampedScrollPos();
    if (sp < StackCapacity) {
        ++sp;
    }
    view_.setScrollPos(sp);
}

void TCalc::SwapKey() {
    double t = At(0);
    At(0) = At(1);
    At(1) = t;
}

void TCalc::RotKey() {
    double old0 = At(0);
    At(0) = At(1);
    At(1) = At(2);
    At(2) = old0;
}

void TCalc::DupeKey() {
    InsertAtView();
    At(0) = At(1);
}

} // namespace zorbel
