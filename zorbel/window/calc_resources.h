// The resources "Calc": the main dialog's template, its accelerator table and its icon.
//
// Every control that stands for a key has that key's code as its identifier, and every
// accelerator sends the same code, so clicks and keys meet in TCalc::CalcKey.
#pragma once

#include "zorbel/engine/calc.h"

#include "platform/platform.h"
#include "platform/resources.h"

#include <array>
#include <string_view>

namespace zorbel::res {

// The tables read like a resource script only with the platform's names unqualified.
using namespace platform;

inline constexpr std::string_view kCalcName = "Calc";   // template, table, class, application
inline constexpr std::string_view kCalcIcon = "zorbel"; // embedded as ":/icons/zorbel.png"

// Key codes as the engine names them; the digits and operators are their own characters.
using K = zorbel::TCalc;

// The displays and the mode buttons are named by the engine.
inline constexpr ControlId kStack = K::BIG_STAT; // the stack display
inline constexpr ControlId kEntry = K::LIL_STAT; // the entry display
inline constexpr ControlId kScroll = 405;        // the stack scroll bar
inline constexpr ControlId kBaseGroup = 74;      // the frame around the mode buttons
inline constexpr ControlId kNoId = -1;           // a control nothing refers to

// clang-format off
inline constexpr auto kCalcControls = std::to_array<ControlTemplate>({
    // kind                          id                 text      x    y    cx   cy   style
    {ControlKind::AutoRadioButton,   K::KeyDec,         "DEC",    4,   112, 25,  12,  kNoStyle},
    {ControlKind::AutoRadioButton,   K::KeySci,         "SCI",    4,   126, 22,  12,  kNoStyle},
    {ControlKind::AutoRadioButton,   K::KeyHex,         "HEX",    4,   141, 24,  12,  kNoStyle},
    {ControlKind::PushButton,        K::KeySwap,        "Swap",   97,  60,  28,  11,  kNoStyle},
    {ControlKind::PushButton,        K::KeyRot,         "Rot",    97,  74,  28,  11,  kNoStyle},
    {ControlKind::PushButton,        K::KeyDupe,        "Dupe",   97,  89,  28,  11,  kNoStyle},
    {ControlKind::PushButton,        K::KeyClearStack,  "Clear",  97,  104, 28,  11,  kNoStyle},
    {ControlKind::PushButton,        K::KeySin,         "Sin",    227, 4,   24,  14,  kGroup},
    {ControlKind::PushButton,        K::KeyLog,         "Log",    260, 4,   24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeyAsin,        "Asin",   227, 22,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeyLn,          "Ln",     260, 22,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeyCos,         "Cos",    227, 40,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeyExp,         "Exp",    260, 40,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeyAcos,        "Acos",   227, 59,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeyMod,         "Mod",    260, 59,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeyTan,         "Tan",    227, 78,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeySum,         "Sum",    260, 78,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeyAtan,        "Atan",   227, 96,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeyMean,        "Mean",   259, 96,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeySqrt,        "Sqrt",   227, 115, 24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeyStdev,       "Stdev",  259, 115, 24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeySqr,         "Sqr",    227, 134, 24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeyPi,          "Pi",     259, 134, 24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeyPower,       "^",      227, 151, 24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeyRecip,       "1/x",    259, 151, 24,  14,  kNoStyle},
    {ControlKind::PushButton,        K::KeyHelp,        "Help",   98,  135, 26,  18,  kGroup},
    {ControlKind::PushButton,        K::KeyDiv,         "/",      36,  117, 24,  14,  kGroup},
    {ControlKind::PushButton,        K::KeyAdd,         "+",      66,  118, 24,  14,  kGroup},
    {ControlKind::PushButton,        K::KeyMul,         "*",      36,  138, 24,  14,  kGroup},
    {ControlKind::PushButton,        K::KeySub,         "-",      66,  138, 24,  14,  kGroup},
    {ControlKind::PushButton,        '0',               "0",      16,  87,  32,  12,  kNoStyle},
    {ControlKind::PushButton,        K::KeyPoint,       ".",      52,  87,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        '3',               "3",      52,  73,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        '2',               "2",      34,  73,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        '1',               "1",      16,  73,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        '6',               "6",      52,  59,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        '5',               "5",      34,  59,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        '4',               "4",      16,  59,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        '9',               "9",      52,  45,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        '8',               "8",      34,  45,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        '7',               "7",      16,  45,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        K::KeySign,        "+/-",    52,  31,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        K::KeyBackspace,   "<-",     34,  31,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        K::KeyClearEntry,  "C",      16,  31,  14,  12,  kGroup},
    {ControlKind::BlackFrame,        kNoId,             "",       10,  7,   78,  96,  kGroup},
    {ControlKind::PushButton,        K::KeyPop,         "<-POP",  94,  9,   31,  15,  kGroup},
    {ControlKind::PushButton,        K::KeyPush,        "PUSH->", 94,  29,  31,  15,  kNoStyle},
    {ControlKind::StaticLeft,        kStack,            "",       130, 8,   80,  144, kGroup | kBorder},
    {ControlKind::VScrollBar,        kScroll,           "",       212, 8,   8,   144, kNoStyle},
    {ControlKind::StaticLeft,        kEntry,            "",       13,  14,  72,  13,  kGroup | kBorder},
    {ControlKind::GroupBox,          kBaseGroup,        "",       2,   105, 31,  52,  kGroup},
    {ControlKind::PushButton,        K::KeyExponent,    "e+/-",   68,  31,  14,  12,  kNoStyle},
});

// Tab visits every control that works in screen order, from the entry display (where the
// focus starts): the keypad row by row, the operators, the modes, the stack column, the
// functions row by row, and last the stack display.
inline constexpr auto kCalcTabOrder = std::to_array<ControlId>({
    kEntry,
    K::KeyClearEntry, K::KeyBackspace, K::KeySign, K::KeyExponent,
    '7', '8', '9',
    '4', '5', '6',
    '1', '2', '3',
    '0', K::KeyPoint,
    K::KeyDiv, K::KeyAdd,
    K::KeyMul, K::KeySub,
    K::KeyDec, K::KeySci, K::KeyHex,
    K::KeyPop, K::KeyPush, K::KeySwap, K::KeyRot, K::KeyDupe, K::KeyClearStack, K::KeyHelp,
    K::KeySin, K::KeyLog,
    K::KeyAsin, K::KeyLn,
    K::KeyCos, K::KeyExp,
    K::KeyAcos, K::KeyMod,
    K::KeyTan, K::KeySum,
    K::KeyAtan, K::KeyMean,
    K::KeySqrt, K::KeyStdev,
    K::KeySqr, K::KeyPi,
    K::KeyPower, K::KeyRecip,
    kStack,
});

// Pop-up, visible at creation, title bar, system menu and minimize box; no maximize box, no
// sizing border, no menu. The icon comes from the window class (TCalc::GetWindowClass).
inline constexpr DialogTemplate kCalcDialog{
    kCalcName, "The Quorvel  v.1.0", 8, 25, 290, 167,
    kCaption | kSysMenu | kMinimizeBox | kVisible,
    DialogFont::System, kCalcControls, {}, {}, kCalcTabOrder,
};

// Ctrl plus a letter types that letter's control code (Ctrl+A is 1).
constexpr int Ctrl(char letter) {
    return letter & 0x1f;
}

// Character entries match exactly, so both cases of a letter need one. The entries up to "."
// are the calculator's own. Then "," is the point too, in the layouts whose decimal separator it
// is (a number being typed has no other use for it). The entries after it give every function,
// statistic, mode and stack operation a key: a lower-case letter, with Shift its inverse or
// partner (s Sin, S Asin; q Sqr, Q Sqrt; l Log, L Ln), either case where there is no pair,
// Ctrl+S, Ctrl+A (average) and Ctrl+T for the statistics, d, i (scIentific) and # (as in #ff) for
// the modes, and Ctrl with a letter of the name where its plain letter is taken for the stack
// operations: Ctrl+W (sWap), Ctrl+R (Rot), Ctrl+D (Dupe), Ctrl+L (cLear, as a terminal clears
// its screen).
inline constexpr auto kCalcAccelerators = std::to_array<Accelerator>({
    // kind                  key        command
    {AccelKind::Char,        'n',       K::KeySign},
    {AccelKind::Char,        'N',       K::KeySign},
    {AccelKind::VirtualKey,  kVkUp,     K::KeyUp},
    {AccelKind::VirtualKey,  kVkLeft,   K::KeyPop},
    {AccelKind::Char,        'h',       K::KeyHelp},
    {AccelKind::Char,        'H',       K::KeyHelp},
    {AccelKind::VirtualKey,  kVkBack,   K::KeyBackspace},
    {AccelKind::VirtualKey,  kVkReturn, K::KeyPush},
    {AccelKind::VirtualKey,  kVkDown,   K::KeyDown},
    {AccelKind::VirtualKey,  kVkRight,  K::KeyPush},
    {AccelKind::Char,        'e',       K::KeyExponent},
    {AccelKind::Char,        'E',       K::KeyExponent},
    {AccelKind::Char,        'C',       K::KeyClearEntry},
    {AccelKind::Char,        'c',       K::KeyClearEntry},
    {AccelKind::Char,        '_',       '_'},
    {AccelKind::Char,        '0',       '0'},
    {AccelKind::Char,        '1',       '1'},
    {AccelKind::Char,        '2',       '2'},
    {AccelKind::Char,        '3',       '3'},
    {AccelKind::Char,        '4',       '4'},
    {AccelKind::Char,        '5',       '5'},
    {AccelKind::Char,        '6',       '6'},
    {AccelKind::Char,        '7',       '7'},
    {AccelKind::Char,        '8',       '8'},
    {AccelKind::Char,        '9',       '9'},
    {AccelKind::Char,        '%',       K::KeyPop},
    {AccelKind::Char,        '/',       K::KeyDiv},
    {AccelKind::Char,        '*',       K::KeyMul},
    {AccelKind::Char,        '-',       K::KeySub},
    {AccelKind::Char,        '+',       K::KeyAdd},
    {AccelKind::Char,        '=',       '='},
    {AccelKind::Char,        '.',       K::KeyPoint},
    {AccelKind::Char,        ',',       K::KeyPoint},
    {AccelKind::Char,        's',       K::KeySin},
    {AccelKind::Char,        'S',       K::KeyAsin},
    {AccelKind::Char,        'o',       K::KeyCos},
    {AccelKind::Char,        'O',       K::KeyAcos},
    {AccelKind::Char,        't',       K::KeyTan},
    {AccelKind::Char,        'T',       K::KeyAtan},
    {AccelKind::Char,        'q',       K::KeySqr},
    {AccelKind::Char,        'Q',       K::KeySqrt},
    {AccelKind::Char,        'l',       K::KeyLog},
    {AccelKind::Char,        'L',       K::KeyLn},
    {AccelKind::Char,        'x',       K::KeyExp},
    {AccelKind::Char,        'X',       K::KeyExp},
    {AccelKind::Char,        'm',       K::KeyMod},
    {AccelKind::Char,        'M',       K::KeyMod},
    {AccelKind::Char,        '^',       K::KeyPower},
    {AccelKind::Char,        'r',       K::KeyRecip},
    {AccelKind::Char,        'R',       K::KeyRecip},
    {AccelKind::Char,        'p',       K::KeyPi},
    {AccelKind::Char,        'P',       K::KeyPi},
    {AccelKind::Char,        Ctrl('S'), K::KeySum},
    {AccelKind::Char,        Ctrl('A'), K::KeyMean},
    {AccelKind::Char,        Ctrl('T'), K::KeyStdev},
    {AccelKind::Char,        'd',       K::KeyDec},
    {AccelKind::Char,        'D',       K::KeyDec},
    {AccelKind::Char,        'i',       K::KeySci},
    {AccelKind::Char,        'I',       K::KeySci},
    {AccelKind::Char,        '#',       K::KeyHex},
    {AccelKind::Char,        Ctrl('W'), K::KeySwap},
    {AccelKind::Char,        Ctrl('R'), K::KeyRot},
    {AccelKind::Char,        Ctrl('D'), K::KeyDupe},
    {AccelKind::Char,        Ctrl('L'), K::KeyClearStack},
});

// Names for assistive technology where a control has no caption to go by.
struct ControlName {
    ControlId id;
    std::string_view name;
};

inline constexpr auto kCalcControlNames = std::to_array<ControlName>({
    // id          name
    {kStack,       "Stack"},
    {kEntry,       "Entry"},
    {kScroll,      "Stack view"},
    {kBaseGroup,   "Mode"},
});

// The context menu of both displays.
inline constexpr auto kCalcEditMenu = std::to_array<EditCommand>({
    EditCommand::Copy, EditCommand::Paste, EditCommand::Undo, EditCommand::Redo,
});
// clang-format on

} // namespace zorbel::res
