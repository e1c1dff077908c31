#include "zorbel/engine/testing/recording_calc_view.h"

namespace zorbel::testing {

namespace {
int RadioIndex(int id) {
    switch (id) {
    case TCalc::KeyDec:
        return 0;
    case TCalc::KeyHex:
        return 1;
    case TCalc::KeySci:
        return 2;
    default:
        return -1;
    }
}
} // namespace

void RecordingCalcView::BeginEvent() {
    boxes.clear();
    helpCalls.clear();
    stackRefreshed = false;
}

void RecordingCalcView::ClickRadio(int id) {
    int index = RadioIndex(id);
    if (index < 0)
        return;
    for (int i = 0; i < 3; ++i)
        radio[i] = i == index;
}

bool RecordingCalcView::RadioChecked(int id) const {
    int index = RadioIndex(id);
    return index >= 0 && radio[index];
}

void RecordingCalcView::setEntryText(const char* text) {
    entry = text;
}

void RecordingCalcView::setStackText(const char* text) {
    stack = text;
    stackRefreshed = true;
}

void RecordingCalcView::setScrollPos(int pos) {
    scroll = pos < 0 ? 0 : (pos > kScrollMax ? kScrollMax : pos);
}

void RecordingCalcView::setRadioChecked(int id, bool checked) {
    int index = RadioIndex(id);
    if (index >= 0)
        radio[index] = checked;
}

void RecordingCalcView::messageBox(const char* caption, const char* text) {
    boxes.push_back({caption, text});
}

void RecordingCalcView::help(const char* file, int command, unsigned long data) {
    std::string call = file;
    call += ' ';
    if (command == 3)
        call += "HELP_INDEX";
    else if (command == 2)
        call += "HELP_QUIT";
    else
        call += std::to_string(command);
    call += ' ';
    call += std::to_string(data);
    helpCalls.push_back(call);
}

void Press(TCalc& calc, RecordingCalcView& view, int key) {
    if (key == TCalc::KeyDec || key == TCalc::KeyHex || key == TCalc::KeySci)
        view.ClickRadio(key);
    calc.CalcKey(static_cast<unsigned char>(key));
}

void Scroll(TCalc& calc, RecordingCalcView& view, int pos) {
    view.setScrollPos(pos);
    calc.ScrollEnded();
}

void Press(History& history, RecordingCalcView& view, int key) {
    if (key == TCalc::KeyDec || key == TCalc::KeyHex || key == TCalc::KeySci)
        view.ClickRadio(key);
    history.Key(static_cast<unsigned char>(key));
}

void Scroll(History& history, RecordingCalcView& view, int pos) {
    view.setScrollPos(pos);
    history.ScrollEnded();
}

} // namespace zorbel::testing
