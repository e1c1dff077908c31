// The training calculator: a keypad window with an infix entry machine, three unit-conversion
// dialogs and a target-heart-rate dialog, written against platform/platform.h only.
//
// The program is plain functions over a few program-wide values, gathered in ZukState so a
// test or a fuzzer can start many sessions in one process: StartUp() begins every session
// with fresh values. Messages reach the procedures through the handlers that StartUp and
// the menu commands install; tests may also call the procedures directly.
#pragma once

#include "platform/platform.h"
#include "zuk/resources.h"

#include <cstdint>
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

using DialogProc = bool (*)(platform::Window& hDlg, unsigned message, unsigned wParam);

struct ZukState {
    platform::Platform* GhInst = nullptr; // runs the dialogs, boxes, beeps and help
    platform::Window* hwndMain = nullptr; // the main window while it exists
    platform::Window* hDlg = nullptr;     // the menu dialog while it runs
    double Gval = 0; // value of the display as last set by ShowNum, AddDigit, RemoveDigit
    ParseState At = N1;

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
};

// The program-wide values of the running session.
ZukState& State();
// Back to the start values, with no platform and no window.
void ResetState();

inline constexpr std::string_view szAppName = "ZUK";
inline constexpr std::string_view kHelpFile = "pulvo.hlp";
inline constexpr int kDisplay = 27;            // the display button; "Clr" shares the id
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

// Start-up up to the message loop: fresh program-wide values on `platform`, the main window
// created from the template ZUK (every character reaches it as a character) and shown.
platform::Window& StartUp(platform::Platform& platform);

// The program entry: StartUp, then the message loop; returns the quit code.
int WINMAIN(platform::Platform& platform);

// The main window's procedure; WM_CHAR, WM_COMMAND and WM_DESTROY do something. Returns 0.
long WNDPROC(platform::Window& hwnd, unsigned message, unsigned wParam);

// The command a typed character (0 to 255) asks for: the character upper-cased, Enter as "=".
int CharCommand(int ch);

// Display editing and results, all on control 27 of `hwnd`.
void ShowNum(platform::Window& hwnd, double n);
void AddDigit(platform::Window& hwnd, char c);
void RemoveDigit(platform::Window& hwnd);
double CalcIt(double n1, int nOp, double n2);

// Dialog procedures: true when the message was handled.
bool DISTANCEPROC(platform::Window& hDlg, unsigned message, unsigned wParam);
bool WEIGHTPROC(platform::Window& hDlg, unsigned message, unsigned wParam);
bool SPEEDPROC(platform::Window& hDlg, unsigned message, unsigned wParam);
bool PULSEPROC(platform::Window& hDlg, unsigned message, unsigned wParam);
bool PACETIMEPROC(platform::Window& hDlg, unsigned message, unsigned wParam);
bool ZONESPROC(platform::Window& hDlg, unsigned message, unsigned wParam);

// The fields a key script reports for the dialog with this template name: edit fields and
// result texts, in this order; empty for a dialog without fields.
std::span<const platform::ControlId> ReportedFields(std::string_view templateName);

// Bad input in a dialog's field: a beep, and the field takes the focus with its text selected.
void RefuseField(platform::Window& hDlg, platform::ControlId id);

// The recorded units of the conversion dialog with this template name, or null for any other.
UnitChoice* ChoiceOf(std::string_view templateName);

} // namespace zuk
