// The training calculator: a keypad window with an infix entry machine, three unit-conversion
// dialogs and a target-heart-rate dialog, written against platform/platform.h only.
//
// The program is plain functions over a few program-wide values, gathered in ZukState. The
// main window (MainWindow) owns them and hands them to every procedure it calls, so two
// programs can run side by side in one process and every test starts with fresh values.
// Messages reach the procedures through the handlers the main window holds; tests may also
// call the procedures directly with a window's state.
#pragma once

#include "platform/platform.h"
#include "zuk/pace.h"
#include "zuk/resources.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zuk {

enum ParseState : std::int16_t {
    N1 = 0,  // the display holds the first operand, or a result; digits edit it
    NOP = 1, // an operator has been chosen; the display still shows the first operand
    N2 = 2,  // the second operand is being typed into the display
};

// A conversion dialog's recorded units: command numbers, 0 = none chosen.
struct UnitChoice {
    std::int16_t from = 0;
    std::int16_t to = 0;
};

struct ZukState;
using DialogProc = bool (*)(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam);

struct ZukState {
    platform::Platform* GhInst = nullptr; // runs the dialogs, boxes, beeps and help
    platform::Window* hwndMain = nullptr; // the main window while it exists
    platform::Window* hDlg = nullptr;     // the menu dialog while it runs
    double Gval = 0; // value of the display as last set by ShowNum, AddDigit, RemoveDigit
    ParseState At = N1;
    // ShowNum wrote the display: a digit or point starts a new number, and an operator or "="
    // takes Gval, the result in full, instead of reading its six decimals.
    bool ResultShown = false;

    // Kept by WNDPROC from call to call.
    std::int16_t nOp = 0; // character code of the pending operator
    double n1 = 0;        // first operand; also receives each result
    double n2 = 0;        // second operand
    // The procedure of each menu dialog while it runs, else null.
    DialogProc lpfnDistanceProc = nullptr;
    DialogProc lpfnWeightProc = nullptr;
    DialogProc lpfnSpeedProc = nullptr;
    DialogProc lpfnPulseProc = nullptr;
    DialogProc lpfnPaceTimeProc = nullptr;
    DialogProc lpfnZonesProc = nullptr;

    // Kept by each conversion dialog's procedure.
    UnitChoice distance;
    UnitChoice weight;
    UnitChoice speed;
    // The pace-and-time dialog's fields while it runs; afresh at each opening.
    PaceSheet paceSheet;
};

inline constexpr std::string_view szAppName = "ZUK";
inline constexpr std::string_view kHelpFile = "pulvo.hlp";
inline constexpr std::size_t kMaxDisplay = 19; // characters the display holds

// The messages the procedures take, with their old desktop numbers.
enum Message : unsigned {
    WM_DESTROY = 0x0002,
    WM_PAINT = 0x000F,
    WM_CTLCOLOR = 0x0019, // a control is about to repaint
    WM_CHAR = 0x0102,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
};

// The notification in the high word of a WM_COMMAND's wParam (the low word is the control's
// id): the user changed the text of an edit field.
inline constexpr unsigned EN_CHANGE = 0x0300;

// The control of a WM_COMMAND's wParam, and whether it tells of an edit field's change.
inline platform::ControlId CommandId(unsigned wParam) {
    return static_cast<platform::ControlId>(wParam & 0xFFFF);
}
inline bool IsEditChange(unsigned wParam) {
    return wParam >> 16 == EN_CHANGE;
}

// The main window: it owns the program's values and the handlers that route the backend's
// calls to its procedure WNDPROC and to the procedures of the menu dialogs.
class MainWindow final : public platform::WindowHandler {
  public:
    // Start-up up to the message loop: fresh values on `platform`, the window created from the
    // template ZUK (every character reaches it as a character) and shown. `platform` must
    // outlive this object.
    explicit MainWindow(platform::Platform& platform);
    // Destroys the window if it still exists (WM_DESTROY runs as on closing it).
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The window made at start-up. Once WM_DESTROY has run it is gone (hwndMain is then null):
    // compare its address only.
    platform::Window& window() const { return window_; }
    ZukState& state() { return state_; }
    const ZukState& state() const { return state_; }

    // The window's procedure; WM_CHAR, WM_COMMAND and WM_DESTROY do something. Returns 0.
    long WNDPROC(platform::Window& hwnd, unsigned message, unsigned wParam);

    void onChar(platform::Window& w, int ch) override;
    void onCommand(platform::Window& w, platform::ControlId id, platform::CommandSource) override;
    void onDestroy(platform::Window& w) override;
    void onEdit(platform::Window& w, platform::EditCommand command) override;

  private:
    struct Dialogs;
    // Runs the menu dialog of `command`; false when no dialog has that command.
    bool runDialog(platform::Window& hwnd, unsigned command);

    ZukState state_;
    std::unique_ptr<Dialogs> dialogs_;
    platform::Window& window_;
};

// The program entry: start-up, then the message loop; returns the quit code.
int WINMAIN(platform::Platform& platform);

// The command a typed character (0 to 255) asks for: the character upper-cased, Enter as "=",
// the comma as the point.
int CharCommand(int ch);

// Display editing and results, all on control 27 of `hwnd`. ShowNum leaves a result that the
// next digit or point replaces as it replaces "0"; AddDigit refuses a digit beyond 19
// characters with a beep.
void ShowNum(ZukState& s, platform::Window& hwnd, double n);
void AddDigit(ZukState& s, platform::Window& hwnd, char c);
void RemoveDigit(ZukState& s, platform::Window& hwnd);
// Reports a power the mathematics cannot compute in a box, as the math library does.
double CalcIt(ZukState& s, double n1, int nOp, double n2);

// The display's text after digit or point `c` is typed on `text`, before the 19-character
// limit: `c` alone on "0", on a shown result and on a text of no number; `text` itself for a
// second point; else `text` and `c`.
std::string TypedText(std::string_view text, char c, bool resultShown);
// The display's text once the digit and point keys `keys` are typed in the present state, or none
// as soon as a key would take it beyond the display's 19 characters (the rest is not looked at).
std::optional<std::string> TextAfterKeys(const ZukState& s, platform::Window& hwnd, std::string_view keys);

// Dialog procedures: true when the message was handled.
bool DISTANCEPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam);
bool WEIGHTPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam);
bool SPEEDPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam);
bool PULSEPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam);
bool PACETIMEPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam);
bool ZONESPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam);

// A dialog of the menu: the command that opens it, its template, its procedure, and the slot
// that holds the procedure while the dialog runs.
struct MenuDialog {
    int command;
    const platform::DialogTemplate* dlgTemplate;
    DialogProc proc;
    DialogProc ZukState::*lpfn;
};

inline constexpr auto kMenuDialogs = std::to_array<MenuDialog>({
  // command     template              procedure     running procedure
    {kCmdDistance, &res::kDistanceDialog, DISTANCEPROC, &ZukState::lpfnDistanceProc},
    {kCmdWeight,   &res::kWeightDialog,   WEIGHTPROC,   &ZukState::lpfnWeightProc  },
    {kCmdSpeed,    &res::kSpeedDialog,    SPEEDPROC,    &ZukState::lpfnSpeedProc   },
    {kCmdPulse,    &res::kPulseDialog,    PULSEPROC,    &ZukState::lpfnPulseProc   },
    {kCmdPaceTime, &res::kPaceTimeDialog, PACETIMEPROC, &ZukState::lpfnPaceTimeProc},
    {kCmdZones,    &res::kZonesDialog,    ZONESPROC,    &ZukState::lpfnZonesProc   },
});

// Bad input in a dialog's field: a beep, and the field takes the focus with its text selected.
void RefuseField(ZukState& s, platform::Window& hDlg, platform::ControlId id);
// Sets a control's text only when it differs, so that an unchanged field sends no change.
void SetChanged(platform::Window& hDlg, platform::ControlId id, const std::string& text);

// True for the template names of the three conversion dialogs.
bool IsConversionDialog(std::string_view templateName);
// The recorded units of the conversion dialog with this template name, or null for any other.
UnitChoice* ChoiceOf(ZukState& s, std::string_view templateName);
const UnitChoice* ChoiceOf(const ZukState& s, std::string_view templateName);

} // namespace zuk
