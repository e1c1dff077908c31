#include "zuk/edit.h"
#include "zuk/number_text.h"
#include "zuk/resources.h"
#include "zuk/zuk.h"

#include <cmath>

namespace zuk {

namespace {

ZukState gState;

// Routes the main window's messages to WNDPROC.
class MainWindowHandler final : public platform::WindowHandler {
  public:
    void onChar(platform::Window& w, int ch) override { WNDPROC(w, WM_CHAR, static_cast<unsigned>(ch)); }
    void onCommand(platform::Window& w, platform::ControlId id, platform::CommandSource) override {
        WNDPROC(w, WM_COMMAND, static_cast<unsigned>(id));
    }
    void onDestroy(platform::Window& w) override { WNDPROC(w, WM_DESTROY, 0); }
    void onEdit(platform::Window& w, platform::EditCommand command) override { EditDisplay(w, command); }
};

MainWindowHandler gMainHandler;

// Routes a dialog's messages to its procedure. A command the procedure leaves unhandled makes
// a control repaint (a moved check mark, a pushed look), and the dialog manager asks the
// procedure about that repaint next: a conversion completes there.
class ProcInstance final : public platform::WindowHandler {
  public:
    explicit ProcInstance(DialogProc proc) : proc_(proc) {}
    DialogProc proc() const { return proc_; }
    void onInit(platform::Window& w) override {
        gState.hDlg = &w;
        DescribeControls(w);
        proc_(w, WM_INITDIALOG, 0);
    }
    void onCommand(platform::Window& w, platform::ControlId id, platform::CommandSource) override {
        if (!proc_(w, WM_COMMAND, static_cast<unsigned>(id))) {
            proc_(w, WM_CTLCOLOR, 0);
        }
    }
    void onEditChange(platform::Window& w, platform::ControlId id) override {
        proc_(w, WM_COMMAND, static_cast<unsigned>(id) | EN_CHANGE << 16);
    }
    void onPaint(platform::Window& w) override { proc_(w, WM_PAINT, 0); }
    void onDestroy(platform::Window& w) override {
        if (gState.hDlg == &w) {
            gState.hDlg = nullptr;
        }
    }

  private:
    DialogProc proc_;
};

ProcInstance gDistanceInstance{DISTANCEPROC};
ProcInstance gWeightInstance{WEIGHTPROC};
ProcInstance gSpeedInstance{SPEEDPROC};
ProcInstance gPulseInstance{PULSEPROC};
ProcInstance gPaceTimeInstance{PACETIMEPROC};
ProcInstance gZonesInstance{ZONESPROC};

// The display's text, as far as the display holds it.
std::string readDisplayText(platform::Window& hwnd) {
    std::string text = hwnd.text(kDisplay);
    if (text.size() > kMaxDisplay) {
        text.resize(kMaxDisplay);
    }
    return text;
}

// The display's value read into `dest`; it keeps its value when the text holds no number.
void readDisplay(platform::Window& hwnd, double& dest) {
    ScanNumber(readDisplayText(hwnd), dest);
}

struct MenuDialog {
    const platform::DialogTemplate& dlgTemplate;
    ProcInstance& instance;
    DialogProc ZukState::*lpfn;
};

void runDialog(platform::Window& hwnd, const MenuDialog& d) {
    ZukState& s = gState;
    s.*d.lpfn = d.instance.proc();
    s.GhInst->openModal(d.dlgTemplate, hwnd, d.instance, [&hwnd, lpfn = d.lpfn](int) {
        gState.*lpfn = nullptr;
        ShowNum(hwnd, gState.Gval);
    });
}

void powError(const char* text) {
    gState.GhInst->messageBox(nullptr, text, "zuk");
}

bool isWhole(double y) {
    return std::isinf(y) || std::trunc(y) == y;
}

double power(double x, double y) {
    if ((x == 0 && y <= 0) || (x < 0 && !isWhole(y))) {
        powError("pow: DOMAIN error");
        return 0;
    }
    const double r = std::pow(x, y);
    if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) {
        powError("pow: OVERFLOW error");
    }
    return r;
}

} // namespace

ZukState& State() {
    return gState;
}

void ResetState() {
    gState = ZukState{};
}

platform::Window& StartUp(platform::Platform& platform) {
    ResetState();
    gState.GhInst = &platform;
    platform::Window& w = platform.createWindow(res::kZukDialog, gMainHandler, {.dialogKeys = false});
    gState.hwndMain = &w;
    DescribeControls(w);
    w.show();
    return w;
}

int WINMAIN(platform::Platform& platform) {
    StartUp(platform);
    return platform.run();
}

long WNDPROC(platform::Window& hwnd, unsigned message, unsigned wParam) {
    ZukState& s = gState;
    switch (message) {
    case WM_DESTROY:
        s.GhInst->help(&hwnd, kHelpFile, platform::HelpCommand::Quit, 0);
        s.hwndMain = nullptr;
        s.GhInst->quit(0);
        return 0;
    case WM_CHAR: {
        const int ch = CharCommand(static_cast<int>(wParam & 0xFF));
        if (!hwnd.hasControl(ch)) {
            s.GhInst->beep();
            return 0;
        }
        hwnd.flash(ch, 3, [&hwnd, ch] { WNDPROC(hwnd, WM_COMMAND, static_cast<unsigned>(ch)); });
        return 0;
    }
    case WM_COMMAND:
        hwnd.focusWindow();
        switch (wParam) {
        case kDisplay:
            hwnd.setText(kDisplay, "0");
            s.Gval = 0;
            break;
        case 8:
            RemoveDigit(hwnd);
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
            AddDigit(hwnd, static_cast<char>(wParam));
            break;
        case '=':
            if (s.At == N2) {
                readDisplay(hwnd, s.n2);
                s.n1 = CalcIt(s.n1, s.nOp, s.n2);
                ShowNum(hwnd, s.n1);
                s.At = N1;
            }
            break;
        case '+':
        case '-':
        case '*':
        case '^':
        case '/':
            if (s.At == N1) {
                readDisplay(hwnd, s.n1);
                s.nOp = static_cast<std::int16_t>(wParam);
                s.At = NOP;
            }
            break;
        case kCmdDistance:
            runDialog(hwnd, {res::kDistanceDialog, gDistanceInstance, &ZukState::lpfnDistanceProc});
            break;
        case kCmdWeight:
            runDialog(hwnd, {res::kWeightDialog, gWeightInstance, &ZukState::lpfnWeightProc});
            break;
        case kCmdSpeed:
            runDialog(hwnd, {res::kSpeedDialog, gSpeedInstance, &ZukState::lpfnSpeedProc});
            break;
        case kCmdPulse:
            runDialog(hwnd, {res::kPulseDialog, gPulseInstance, &ZukState::lpfnPulseProc});
            break;
        case kCmdPaceTime:
            runDialog(hwnd, {res::kPaceTimeDialog, gPaceTimeInstance, &ZukState::lpfnPaceTimeProc});
            break;
        case kCmdZones:
            runDialog(hwnd, {res::kZonesDialog, gZonesInstance, &ZukState::lpfnZonesProc});
            break;
        case kCmdHelp:
            s.GhInst->help(&hwnd, kHelpFile, platform::HelpCommand::Index, 3);
            break;
        default:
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
    return ch == 13 ? '=' : ch;
}

void ShowNum(platform::Window& hwnd, double n) {
    hwnd.setText(kDisplay, DisplayText(n));
    gState.Gval = n;
}

void AddDigit(platform::Window& hwnd, char c) {
    std::string szBfrAD = readDisplayText(hwnd);
    if (szBfrAD == "0" || HoldsNoNumber(szBfrAD)) {
        szBfrAD = std::string(1, c);
    } else {
        const bool dot = szBfrAD.find('.') != std::string::npos;
        if (c == '.' && dot) {
            // The text stays, but is still read: a result shown rounded becomes what it shows.
        } else if (szBfrAD.size() >= kMaxDisplay) {
            gState.GhInst->beep();
            return;
        } else {
            szBfrAD += c;
        }
    }
    ScanNumber(szBfrAD, gState.Gval);
    hwnd.setText(kDisplay, szBfrAD);
}

void RemoveDigit(platform::Window& hwnd) {
    std::string szBfrAD = readDisplayText(hwnd);
    if (szBfrAD.size() == 1) {
        szBfrAD = "0";
    } else if (!szBfrAD.empty()) {
        szBfrAD.pop_back();
    }
    ScanNumber(szBfrAD, gState.Gval);
    hwnd.setText(kDisplay, szBfrAD);
}

double CalcIt(double n1, int nOp, double n2) {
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
        return power(n1, n2);
    default:
        return 0;
    }
}

UnitChoice* ChoiceOf(std::string_view templateName) {
    if (templateName == res::kDistanceDialog.name) {
        return &gState.distance;
    }
    if (templateName == res::kWeightDialog.name) {
        return &gState.weight;
    }
    if (templateName == res::kSpeedDialog.name) {
        return &gState.speed;
    }
    return nullptr;
}

} // namespace zuk
