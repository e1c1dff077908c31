// libFuzzer target: bytes become a user's actions on the training calculator (typed
// characters, clicks, menu and dialog commands, stray command numbers, edit-field texts,
// copy, paste of texts near the number grammar, undo and redo),
// played on the headless backend. After every action the program's invariants are checked;
// a violation aborts with a line saying which.
#include "platform/headless/headless_platform.h"
#include "zuk/conversions.h"
#include "zuk/edit.h"
#include "zuk/number_text.h"
#include "zuk/zuk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using platform::HeadlessPlatform;
using platform::HeadlessWindow;

[[noreturn]] void violated(const char* what, const std::string& detail) {
    std::fprintf(stderr, "invariant violated: %s (%s)\n", what, detail.c_str());
    std::abort();
}

// What can be clicked, chosen from the menu or typed into, read from the templates.
std::vector<int> ControlIds(const platform::DialogTemplate& t, bool editsOnly) {
    std::vector<int> ids;
    for (const platform::ControlTemplate& c : t.controls) {
        if (!editsOnly || c.kind == platform::ControlKind::Edit) {
            ids.push_back(c.id);
        }
    }
    return ids;
}

const std::vector<int> kKeypadIds = ControlIds(zuk::res::kZukDialog, false);

const std::vector<int> kMenuIds = [] {
    std::vector<int> ids{zuk::kCmdHelp, 0};
    for (const zuk::MenuDialog& d : zuk::kMenuDialogs) {
        ids.push_back(d.command);
    }
    return ids;
}();

// Every control of every dialog, and the ids a dialog's Enter and Esc send.
const std::vector<int> kDialogIds = [] {
    std::vector<int> ids{platform::kIdOk, platform::kIdCancel};
    for (const zuk::MenuDialog& d : zuk::kMenuDialogs) {
        const std::vector<int> more = ControlIds(*d.dlgTemplate, false);
        ids.insert(ids.end(), more.begin(), more.end());
    }
    return ids;
}();

// The edit fields of every dialog, and 0 for none.
const std::vector<int> kFieldIds = [] {
    std::vector<int> ids{0};
    for (const zuk::MenuDialog& d : zuk::kMenuDialogs) {
        const std::vector<int> more = ControlIds(*d.dlgTemplate, true);
        ids.insert(ids.end(), more.begin(), more.end());
    }
    return ids;
}();

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int pick(const std::vector<int>& ids) { return ids[byte() % ids.size()]; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

struct Column {
    const zuk::Conversion& conv;
    const char* name;
};

void checkConversion(const Column& c, const zuk::UnitChoice& choice, const HeadlessWindow* open) {
    const bool from =
        choice.from == 0 || (choice.from >= c.conv.firstSource && choice.from <= c.conv.lastSource);
    const bool to = choice.to == 0 || (choice.to >= c.conv.firstTarget && choice.to <= c.conv.lastTarget);
    if (!from || !to) {
        violated("recorded unit outside its column", c.name);
    }
    if (choice.from != 0 && choice.to != 0) {
        violated("both units recorded after an event", c.name);
    }
    if (open == nullptr) {
        if (choice.from != 0 || choice.to != 0) {
            violated("a choice outlives its dialog", c.name);
        }
        return;
    }
    std::vector<int> want;
    for (int id : {static_cast<int>(choice.from), static_cast<int>(choice.to)}) {
        if (id != 0) {
            want.push_back(id);
        }
    }
    std::vector<int> got = open->checkedIds();
    if (want.size() == 2 && want[0] > want[1]) {
        std::swap(want[0], want[1]);
    }
    std::vector<int> sorted = got;
    std::sort(sorted.begin(), sorted.end());
    if (sorted != want) {
        violated("check marks differ from the recorded units", c.name);
    }
}

void check(HeadlessPlatform& p, const zuk::ZukState& s, HeadlessWindow& main, std::size_t boxesBefore) {
    const std::string display = main.text(zuk::kDisplay);
    if (display.size() > zuk::kMaxDisplay) {
        violated("display longer than 19 characters", display);
    }
    if (s.At != zuk::N1 && s.At != zuk::NOP && s.At != zuk::N2) {
        violated("entry state out of range", std::to_string(s.At));
    }
    // The display shows Gval: either as its text, or as the digits that set it.
    double shown = 0;
    if (zuk::ScanNumber(display, shown) && !(shown == s.Gval) && display != zuk::DisplayText(s.Gval)) {
        violated("display and Gval disagree", display + " vs " + zuk::DisplayText(s.Gval));
    }
    if (main.isEnabled() == (p.activeModal() != nullptr)) {
        violated("main window enabled while a dialog runs, or blocked without one", "");
    }
    const HeadlessWindow* dlg = p.activeModal();
    if (p.windows().size() > 2) {
        violated("more than one dialog", std::to_string(p.windows().size()));
    }
    if (s.hDlg != dlg) {
        violated("the running dialog is not the open one", "");
    }
    const std::string name = dlg ? std::string(dlg->name()) : "";
    for (const zuk::MenuDialog& d : zuk::kMenuDialogs) {
        if ((s.*d.lpfn != nullptr) != (name == d.dlgTemplate->name)) {
            violated("procedure instance without its dialog", std::string(d.dlgTemplate->name));
        }
    }
    checkConversion({zuk::kDistance, "DISTANCE"}, s.distance, name == "DISTANCE" ? dlg : nullptr);
    checkConversion({zuk::kWeight, "WEIGHT"}, s.weight, name == "WEIGHT" ? dlg : nullptr);
    checkConversion({zuk::kSpeed, "SPEED"}, s.speed, name == "SPEED" ? dlg : nullptr);
    const auto& boxes = p.boxes();
    for (std::size_t i = boxesBefore; i < boxes.size(); ++i) {
        const auto& b = boxes[i];
        const bool pow =
            b.caption == "zuk" && (b.text == "pow: DOMAIN error" || b.text == "pow: OVERFLOW error");
        const bool pulse = b.caption == "Target Heart Rate:" && b.owner == "PULSE";
        if (!pow && !pulse) {
            violated("unexpected message box", b.caption + ": " + b.text);
        }
    }
    if (p.quitCalled()) {
        violated("the program quit", "");
    }
}

// What a refused key must leave as it was.
struct Snapshot {
    std::string display;
    double gval, n1, n2;
    int at, op;

    static Snapshot of(const zuk::ZukState& s, HeadlessWindow& main) {
        return {main.text(zuk::kDisplay), s.Gval, s.n1, s.n2, s.At, s.nOp};
    }
    static bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
    bool operator==(const Snapshot& o) const {
        return display == o.display && same(gval, o.gval) && same(n1, o.n1) && same(n2, o.n2) && at == o.at &&
               op == o.op;
    }
};

// A clipboard text: mostly characters of the number grammar, now and then any byte.
std::string clipboardText(Input& in) {
    static constexpr char kAlphabet[] = "0123456789.,' -+eE\t\n";
    std::string text(in.byte() % 32, ' ');
    for (char& c : text) {
        const std::uint8_t b = in.byte();
        c = b < 224 ? kAlphabet[b % (sizeof kAlphabet - 1)] : static_cast<char>(in.byte());
    }
    return text;
}

// Copy and paste on the main window, with nothing else going on: what each must do.
void checkEdit(HeadlessPlatform& p, const zuk::ZukState& s, HeadlessWindow& main, bool paste,
               const Snapshot& before, int beeps, const std::string& clipboard) {
    const int beeped = p.beeps() - beeps;
    const Snapshot after = Snapshot::of(s, main);
    if (!paste) {
        if (!(after == before)) {
            violated("copy changed the calculator", before.display);
        }
        const bool empty = before.display.empty();
        if (beeped != (empty ? 1 : 0) || p.clipboardText() != (empty ? clipboard : before.display)) {
            violated("copy did not take the display", before.display + " -> " + p.clipboardText());
        }
        return;
    }
    if (p.clipboardText() != clipboard) {
        violated("paste changed the clipboard", clipboard);
    }
    if (!zuk::PasteKeys(clipboard, p.decimalSeparator())) {
        if (beeped != 1 || !(after == before)) {
            violated("a text the keypad cannot type was not refused alone", clipboard);
        }
        return;
    }
    // A number is taken whole, or refused whole with one beep.
    if (beeped > 1) {
        violated("a paste beeped more than once", clipboard);
    }
    if (beeped == 1 && !(after == before)) {
        violated("a refused paste changed the calculator", clipboard);
    }
    if (beeped == 0 && after.at == zuk::NOP) {
        violated("a pasted number left the operator pending", clipboard);
    }
}

// Returns 1 for a copy and 2 for a paste (its text in `pasted`) on the main window, else 0.
int play(HeadlessPlatform& p, zuk::MainWindow& program, HeadlessWindow& main, Input& in,
         std::string& pasted) {
    HeadlessWindow* dlg = p.activeModal();
    HeadlessWindow& active = dlg ? *dlg : main;
    switch (in.byte() % 13) {
    case 0:
    case 1:
    case 2: { // a typed character
        const int ch = in.byte();
        if (ch == 0 && !dlg) {
            program.WNDPROC(main, zuk::WM_CHAR, 0);
        } else {
            p.typeChar(active, ch);
        }
        break;
    }
    case 3:
        p.click(main, in.pick(kKeypadIds));
        break;
    case 4:
        p.menu(main, in.pick(kMenuIds));
        break;
    case 5:
        if (in.byte() & 1) {
            p.click(active, in.pick(kDialogIds));
        } else {
            p.command(active, in.pick(kDialogIds));
        }
        break;
    case 6: { // a stray command number
        const int hi = in.byte();
        p.command(active, hi << 8 | in.byte());
        break;
    }
    case 7: { // an edit field's new text: mostly of digits, points and colons, now and then any byte
        static constexpr char kAlphabet[] = "0123456789.:: ";
        const int id = in.pick(kFieldIds);
        std::string text(in.byte() % 24, ' ');
        for (char& c : text) {
            const std::uint8_t b = in.byte();
            c = b < 192 ? kAlphabet[b % (sizeof kAlphabet - 1)] : static_cast<char>(in.byte());
        }
        if (dlg) {
            p.setEditText(*dlg, id, text);
        }
        break;
    }
    case 8: // flashes held, or let go
        if (in.byte() & 1) {
            p.completeFlashes();
            p.setFlashDeferred(false);
        } else {
            p.setFlashDeferred(true);
        }
        break;
    case 9: // the user tries to close a dialog; only the main window has a close button
        if (dlg) {
            p.close(*dlg);
        } else {
            p.paint(main);
        }
        break;
    case 10:
        p.shortcut(active, 'c');
        return dlg ? 0 : 1;
    case 11:
        pasted = clipboardText(in);
        p.setClipboardText(pasted);
        p.shortcut(active, 'v');
        return dlg ? 0 : 2;
    case 12: // undo or redo, or an entry of the display's edit menu
        if (in.byte() & 1) {
            p.shortcut(active, in.byte() & 1 ? 'z' : 'y');
            break;
        }
        if (in.byte() & 1) {
            p.chooseEditMenu(active, zuk::kDisplay, platform::EditCommand::Copy);
            return dlg ? 0 : 1;
        }
        pasted = p.clipboardText();
        p.chooseEditMenu(active, zuk::kDisplay, platform::EditCommand::Paste);
        return dlg ? 0 : 2;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HeadlessPlatform p;
    zuk::MainWindow program(p);
    const zuk::ZukState& s = program.state();
    HeadlessWindow& main = HeadlessPlatform::of(program.window());
    Input in(data, size);
    check(p, s, main, 0);
    while (!in.empty()) {
        const std::size_t boxes = p.boxes().size();
        const int beeps = p.beeps();
        // One event at a time: nothing held back by a flash before or after it.
        const bool alone = !p.flashPending() && p.activeModal() == nullptr;
        const Snapshot before = Snapshot::of(s, main);
        const std::string clipboard = p.clipboardText();
        const HeadlessWindow* openBefore = p.activeModal();
        std::string pasted;
        const int edit = play(p, program, main, in, pasted);
        if (p.flashPending()) {
            continue;
        }
        check(p, s, main, boxes);
        // Solve, Show and every refusal leave Gval; only Use pace, which closes, sets it.
        if (openBefore != nullptr && p.activeModal() == openBefore &&
            (openBefore->name() == "PACETIME" || openBefore->name() == "ZONES") &&
            !Snapshot::same(s.Gval, before.gval)) {
            violated("Gval changed while a dialog stays open", std::string(openBefore->name()));
        }
        if (alone && edit != 0) {
            checkEdit(p, s, main, edit == 2, before, beeps, edit == 2 ? pasted : clipboard);
        }
        if (alone && p.beeps() > beeps && p.activeModal() == nullptr && !(Snapshot::of(s, main) == before)) {
            violated("a refused key changed the calculator",
                     before.display + " -> " + main.text(zuk::kDisplay));
        }
    }
    p.setFlashDeferred(false);
    while (p.flashPending()) {
        p.completeFlashes();
    }
    check(p, s, main, 0);
    return 0;
}
