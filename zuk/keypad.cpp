#include "zuk/announcements.h"
#include "zuk/control_names.h"
#include "zuk/edit.h"
#include "zuk/number_text.h"
#include "zuk/resources.h"
#include "zuk/zuk.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zuk {

namespace {

// Routes a dialog's messages to its procedure, with the main window's values. A command the
// procedure leaves unhandled makes a control repaint (a moved check mark, a pushed look), and
// the dialog manager asks the procedure about that repaint next: a conversion completes there.
class ProcInstance final : public platform::WindowHandler {
  public:
    ProcInstance(ZukState& s, DialogProc proc) : s_(s), proc_(proc) {}
    DialogProc proc() const { return proc_; }
    void onInit(platform::Window& w) override {
        s_.hDlg = &w;
        DescribeControls(w);
        proc_(s_, w, WM_INITDIALOG, 0);
    }
    void onCommand(platform::Window& w, platform::ControlId id, platform::CommandSource) override {
        if (!proc_(s_, w, WM_COMMAND, static_cast<unsigned>(id))) {
            proc_(s_, w, WM_CTLCOLOR, 0);
        }
    }
    void onEditChange(platform::Window& w, platform::ControlId id) override {
        proc_(s_, w, WM_COMMAND, static_cast<unsigned>(id) | EN_CHANGE << 16);
    }
    void onPaint(platform::Window& w) override { proc_(s_, w, WM_PAINT, 0); }
    void onDestroy(platform::Window& w) override {
        if (s_.hDlg == &w) {
            s_.hDlg = nullptr;
        }
    }

  private:
    ZukState& s_;
    DialogProc proc_;
};

// The display's text, as far as the display holds it.
std::string ReadDisplayText(platform::Window& hwnd) {
    std::string text = hwnd.text(kDisplay);
    if (text.size() > kMaxDisplay) {
        text.resize(kMaxDisplay);
    }
    return text;
}

// The display's value read into `dest`; it keeps its value when the text holds no number.
void ReadDisplay(platform::Window& hwnd, double& dest) {
    ScanNumber(ReadDisplayText(hwnd), dest);
}

void PowError(ZukState& s, const char* text) {
    s.GhInst->messageBox(nullptr, text, "zuk");
}

bool IsWhole(double y) {
    return std::isinf(y) || std::trunc(y) == y;
}

double Power(ZukState& s, double x, double y) {
    if ((x == 0 && y <= 0) || (x < 0 && !IsWhole(y))) {
        PowError(s, "pow: DOMAIN error");
        return 0;
    }
    const double r = std::pow(x, y);
    if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) {
        PowError(s, "pow: OVERFLOW error");
    }
    return r;
}

} // namespace

// The procedure instances of the menu dialogs, in the order of kMenuDialogs, bound to the
// window's values.
struct MainWindow::Dialogs {
    explicit Dialogs(ZukState& s) {
        instances.reserve(kMenuDialogs.size());
        for (const MenuDialog& d : kMenuDialogs) {
            instances.emplace_back(s, d.proc);
        }
    }
    std::vector<ProcInstance> instances;
};

namespace {

platform::Window& StartUp(ZukState& s, platform::Platform& platform, platform::WindowHandler& handler) {
    s.GhInst = &platform;
    platform::Window& w = platform.createWindow(res::kZukDialog, handler, {.dialogKeys = false});
    s.hwndMain = &w;
    return w;
}

} // namespace

MainWindow::MainWindow(platform::Platform& platform)
    : dialogs_(std::make_unique<Dialogs>(state_)), window_(StartUp(state_, platform, *this)) {
    DescribeControls(window_);
    window_.show();
}

MainWindow::~MainWindow() {
    if (state_.hwndMain != nullptr) {
        state_.hwndMain->destroy();
    }
}

void MainWindow::onChar(platform::Window& w, int ch) {
    WNDPROC(w, WM_CHAR, static_cast<unsigned>(ch));
}

void MainWindow::onCommand(platform::Window& w, platform::ControlId id, platform::CommandSource) {
    WNDPROC(w, WM_COMMAND, static_cast<unsigned>(id));
}

void MainWindow::onDestroy(platform::Window& w) {
    WNDPROC(w, WM_DESTROY, 0);
}

void MainWindow::onEdit(platform::Window& w, platform::EditCommand command) {
    EditDisplay(*this, w, command);
}

int WINMAIN(platform::Platform& platform) {
    const MainWindow zuk(platform);
    return platform.run();
}

namespace {

// The value of the display into `dest`: a shown result nobody edited by its full value, not by
// its six decimals (1/7*7 gives 1); any other text as it reads.
void DisplayValue(const ZukState& s, platform::Window& hwnd, double& dest) {
    if (s.ResultShown) {
        dest = s.Gval;
    } else {
        ReadDisplay(hwnd, dest);
    }
}

// '=' on a complete pair: the pending operation's result is shown and is the next first operand.
// A divisor of 0 is refused instead: a beep, and nothing changes, so another divisor can be typed.
bool Equals(ZukState& s, platform::Window& hwnd) {
    double n2 = s.n2;
    DisplayValue(s, hwnd, n2);
    if (s.nOp == '/' && n2 == 0) {
        s.GhInst->beep();
        hwnd.announce(DivisionByZeroText());
        return false;
    }
    s.n2 = n2;
    s.n1 = CalcIt(s, s.n1, s.nOp, s.n2);
    ShowNum(s, hwnd, s.n1);
    s.At = N1;
    return true;
}

} // namespace

bool MainWindow::runDialog(platform::Window& hwnd, unsigned command) {
    ZukState& s = state_;
    const auto* d = std::ranges::find(kMenuDialogs, static_cast<int>(command), &MenuDialog::command);
    if (d == kMenuDialogs.end()) {
        return false;
    }
    ProcInstance& instance = dialogs_->instances[static_cast<std::size_t>(d - kMenuDialogs.begin())];
    s.*d->lpfn = instance.proc();
    s.GhInst->openModal(*d->dlgTemplate, hwnd, instance, [&s, &hwnd, lpfn = d->lpfn](int) {
        s.*lpfn = nullptr;
        ShowNum(s, hwnd, s.Gval);
        hwnd.focusControl(kDisplay);
    });
    return true;
}

long MainWindow::WNDPROC(platform::Window& hwnd, unsigned message, unsigned wParam) {
    ZukState& s = state_;
    switch (message) {
    case WM_DESTROY:
        s.GhInst->help(&hwnd, kHelpFile, platform::HelpCommand::Quit, 0);
        s.hwndMain = nullptr;
        s.GhInst->quit(0);
        return 0;
    case WM_CHAR: {
        // A character beyond Latin-1 (a euro sign) is no key either.
        const int ch = wParam <= 0xFF ? CharCommand(static_cast<int>(wParam)) : 0;
        if (ch == 0 || !hwnd.hasControl(ch)) {
            s.GhInst->beep();
            return 0;
        }
        hwnd.flash(ch, 3, [this, &hwnd, ch] { WNDPROC(hwnd, WM_COMMAND, static_cast<unsigned>(ch)); });
        return 0;
    }
    case WM_COMMAND:
        // The keyboard stays with the window after a click, on its display, which a screen
        // reader then reads.
        hwnd.focusControl(kDisplay);
        switch (wParam) {
        case kDisplay:
            hwnd.setText(kDisplay, "0");
            s.Gval = 0;
            s.ResultShown = false;
            break;
        case kBackspace:
            RemoveDigit(s, hwnd);
            break;
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
        case '.':
            if (s.At == NOP) {
                hwnd.setText(kDisplay, "");
                s.At = N2;
            }
            AddDigit(s, hwnd, static_cast<char>(wParam));
            break;
        case '=':
            if (s.At == N2) {
                Equals(s, hwnd);
            }
            break;
        case '+':
        case '-':
        case '*':
        case '^':
        case '/':
            // An operator on a second operand first computes the pending one: 2 + 3 * gives 5.
            if (s.At == N2 && !Equals(s, hwnd)) {
                break;
            }
            if (s.At == NOP) {
                // Right after an operator the last one typed wins: 5 - + 3 gives 8.
                hwnd.announce(ReplacedOperatorText(static_cast<int>(wParam), s.nOp));
            } else {
                DisplayValue(s, hwnd, s.n1);
                s.At = NOP;
            }
            s.nOp = static_cast<std::int16_t>(wParam);
            // The display keeps its text; set again, it lets a screen reader's character echo
            // say the typed operator, as it says a typed digit.
            hwnd.setText(kDisplay, hwnd.text(kDisplay));
            break;
        case kCmdHelp:
            s.GhInst->help(&hwnd, kHelpFile, platform::HelpCommand::Index, 3);
            break;
        default:
            runDialog(hwnd, wParam); // a menu dialog's command, else nothing
            break;
        }
        return 0;
    default:
        return 0;
    }
}

int CharCommand(int ch) {
    // Upper-cased as the C locale does: only a to z change.
    if (ch >= 'a' && ch <= 'z') {
        return ch - 'a' + 'A';
    }
    // While a number is typed a comma can only mean its point, in every keyboard layout.
    if (ch == ',') {
        return '.';
    }
    return ch == '\r' ? '=' : ch;
}

void ShowNum(ZukState& s, platform::Window& hwnd, double n) {
    hwnd.setText(kDisplay, DisplayText(n));
    s.Gval = n;
    s.ResultShown = true;
}

std::string TypedText(std::string_view text, char c, bool resultShown) {
    if (resultShown || text == "0" || HoldsNoNumber(text)) {
        return std::string(1, c);
    }
    if (c == '.' && text.find('.') != std::string_view::npos) {
        // The text stays, but is still read: a result shown rounded becomes what it shows.
        return std::string(text);
    }
    return std::string(text) + c;
}

std::optional<std::string> TextAfterKeys(const ZukState& s, platform::Window& hwnd, std::string_view keys) {
    // A digit in NOP starts the second operand on an empty display.
    std::string text = s.At == NOP ? std::string() : ReadDisplayText(hwnd);
    bool resultShown = s.At != NOP && s.ResultShown;
    for (char c : keys) {
        text = TypedText(text, c, resultShown);
        resultShown = false;
        // After the first key no key shortens the text: once too long it stays too long.
        if (text.size() > kMaxDisplay) {
            return std::nullopt;
        }
    }
    return text;
}

void AddDigit(ZukState& s, platform::Window& hwnd, char c) {
    std::string szBfrAD = TypedText(ReadDisplayText(hwnd), c, s.ResultShown);
    if (szBfrAD.size() > kMaxDisplay) {
        s.GhInst->beep();
        return;
    }
    s.ResultShown = false;
    ScanNumber(szBfrAD, s.Gval);
    hwnd.setText(kDisplay, szBfrAD);
}

void RemoveDigit(ZukState& s, platform::Window& hwnd) {
    s.ResultShown = false; // what is left of a result is edited from here on
    std::string szBfrAD = ReadDisplayText(hwnd);
    if (szBfrAD.size() == 1) {
        szBfrAD = "0";
    } else if (!szBfrAD.empty()) {
        szBfrAD.pop_back();
    }
    ScanNumber(szBfrAD, s.Gval);
    hwnd.setText(kDisplay, szBfrAD);
}

double CalcIt(ZukState& s, double n1, int nOp, double n2) {
    switch (nOp) {
    case '+':
        return n1 + n2;
    case '-':
        return n1 - n2;
    case '*':
        return n1 * n2;
    case '/':
        return n2 == 0 ? 0 : n1 / n2;
    case '^':
        return Power(s, n1, n2);
    default:
        return 0;
    }
}

namespace {

UnitChoice ZukState::*ChoiceMember(std::string_view templateName) {
    if (templateName == res::kDistanceDialog.name) {
        return &ZukState::distance;
    }
    if (templateName == res::kWeightDialog.name) {
        return &ZukState::weight;
    }
    if (templateName == res::kSpeedDialog.name) {
        return &ZukState::speed;
    }
    return nullptr;
}

} // namespace

bool IsConversionDialog(std::string_view templateName) {
    return ChoiceMember(templateName) != nullptr;
}

UnitChoice* ChoiceOf(ZukState& s, std::string_view templateName) {
    UnitChoice ZukState::*member = ChoiceMember(templateName);
    return member ? &(s.*member) : nullptr;
}

const UnitChoice* ChoiceOf(const ZukState& s, std::string_view templateName) {
    UnitChoice ZukState::*member = ChoiceMember(templateName);
    return member ? &(s.*member) : nullptr;
}

} // namespace zuk
