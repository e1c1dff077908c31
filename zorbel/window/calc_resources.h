// The resources "Calc": the main dialog's template, its accelerator table and its icon.
//
// Every control that stands for a key has that key's code as its identifier, and every
// accelerator sends the same code, so clicks and keys meet in TCalc::CalcKey.
#pragma once

#include "platform/platform.h"
#include "platform/resources.h"

#include <array>
#include <string_view>

namespace zorbel::res {

// The tables read like a resource script only with the platform's names unqualified.
using namespace platform;

inline constexpr std::string_view kCalcName = "Calc";   // template, table, class, application
inline constexpr std::string_view kCalcIcon = "zorbel"; // embedded as ":/icons/zorbel.png"

// The displays (401, 402) and the mode buttons (75 to 77) are named by the engine.
inline constexpr ControlId kScroll = 405;   // the stack scroll bar
inline constexpr ControlId kBaseGroup = 74; // the frame around the mode buttons

// clang-format off
inline constexpr std::array<ControlTemplate, 52> kCalcControls{{
    // kind                          id    text      x    y    cx   cy   style
    {ControlKind::AutoRadioButton,   75,   "DEC",    4,   112, 25,  12,  kNoStyle},
    {ControlKind::AutoRadioButton,   77,   "SCI",    4,   126, 22,  12,  kNoStyle},
    {ControlKind::AutoRadioButton,   76,   "HEX",    4,   141, 24,  12,  kNoStyle},
    {ControlKind::PushButton,        9,    "Swap",   97,  60,  28,  11,  kNoStyle},
    {ControlKind::PushButton,        11,   "Rot",    97,  74,  28,  11,  kNoStyle},
    {ControlKind::PushButton,        12,   "Dupe",   97,  89,  28,  11,  kNoStyle},
    {ControlKind::PushButton,        10,   "Clear",  97,  104, 28,  11,  kNoStyle},
    {ControlKind::PushButton,        15,   "Sin",    227, 4,   24,  14,  kGroup},
    {ControlKind::PushButton,        14,   "Log",    260, 4,   24,  14,  kNoStyle},
    {ControlKind::PushButton,        17,   "Asin",   227, 22,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        18,   "Ln",     260, 22,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        19,   "Cos",    227, 40,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        20,   "Exp",    260, 40,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        21,   "Acos",   227, 59,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        22,   "Mod",    260, 59,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        23,   "Tan",    227, 78,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        24,   "Sum",    260, 78,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        25,   "Atan",   227, 96,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        26,   "Mean",   259, 96,  24,  14,  kNoStyle},
    {ControlKind::PushButton,        16,   "Sqrt",   227, 115, 24,  14,  kNoStyle},
    {ControlKind::PushButton,        27,   "Stdev",  259, 115, 24,  14,  kNoStyle},
    {ControlKind::PushButton,        13,   "Sqr",    227, 134, 24,  14,  kNoStyle},
    {ControlKind::PushButton,        29,   "Pi",     259, 134, 24,  14,  kNoStyle},
    {ControlKind::PushButton,        32,   "^",      227, 151, 24,  14,  kNoStyle},
    {ControlKind::PushButton,        33,   "1/x",    259, 151, 24,  14,  kNoStyle},
    {ControlKind::PushButton,        72,   "Help",   98,  135, 26,  18,  kGroup},
    {ControlKind::PushButton,        47,   "/",      36,  117, 24,  14,  kGroup},
    {ControlKind::PushButton,        43,   "+",      66,  118, 24,  14,  kGroup},
    {ControlKind::PushButton,        42,   "*",      36,  138, 24,  14,  kGroup},
    {ControlKind::PushButton,        45,   "-",      66,  138, 24,  14,  kGroup},
    {ControlKind::PushButton,        48,   "0",      16,  87,  32,  12,  kNoStyle},
    {ControlKind::PushButton,        46,   ".",      52,  87,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        51,   "3",      52,  73,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        50,   "2",      34,  73,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        49,   "1",      16,  73,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        54,   "6",      52,  59,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        53,   "5",      34,  59,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        52,   "4",      16,  59,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        57,   "9",      52,  45,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        56,   "8",      34,  45,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        55,   "7",      16,  45,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        78,   "+/-",    52,  31,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        8,    "<-",     34,  31,  14,  12,  kNoStyle},
    {ControlKind::PushButton,        67,   "C",      16,  31,  14,  12,  kGroup},
    {ControlKind::BlackFrame,        -1,   "",       10,  7,   78,  96,  kGroup},
    {ControlKind::PushButton,        37,   "<-POP",  94,  9,   31,  15,  kGroup},
    {ControlKind::PushButton,        39,   "PUSH->", 94,  29,  31,  15,  kNoStyle},
    {ControlKind::StaticLeft,        401,  "",       130, 8,   80,  144, kGroup | kBorder},
    {ControlKind::VScrollBar,        405,  "",       212, 8,   8,   144, kNoStyle},
    {ControlKind::StaticLeft,        402,  "",       13,  14,  72,  13,  kGroup | kBorder},
    {ControlKind::GroupBox,          74,   "",       2,   105, 31,  52,  kGroup},
    {ControlKind::PushButton,        69,   "e+/-",   68,  31,  14,  12,  kNoStyle},
}};

// Pop-up, visible at creation, title bar, system menu and minimize box; no maximize box, no
// sizing border, no menu. The icon comes from the window class (TCalc::GetWindowClass).
inline constexpr DialogTemplate kCalcDialog{
    kCalcName, "The Quorvel  v.1.0", 8, 25, 290, 167,
    kCaption | kSysMenu | kMinimizeBox | kVisible,
    DialogFont::System, kCalcControls,
};

// Character entries match exactly, so both cases of a letter need one; none uses a modifier.
inline constexpr std::array<Accelerator, 32> kCalcAccelerators{{
    // kind                  key        command
    {AccelKind::Char,        'n',       78},
    {AccelKind::Char,        'N',       78},
    {AccelKind::VirtualKey,  kVkUp,     38},
    {AccelKind::VirtualKey,  kVkLeft,   37},
    {AccelKind::Char,        'h',       72},
    {AccelKind::Char,        'H',       72},
    {AccelKind::VirtualKey,  kVkBack,   8},
    {AccelKind::VirtualKey,  kVkReturn, 39},
    {AccelKind::VirtualKey,  kVkDown,   40},
    {AccelKind::VirtualKey,  kVkRight,  39},
    {AccelKind::Char,        'e',       69},
    {AccelKind::Char,        'E',       69},
    {AccelKind::Char,        'C',       67},
    {AccelKind::Char,        'c',       67},
    {AccelKind::Char,        '_',       95},
    {AccelKind::Char,        '0',       48},
    {AccelKind::Char,        '1',       49},
    {AccelKind::Char,        '2',       50},
    {AccelKind::Char,        '3',       51},
    {AccelKind::Char,        '4',       52},
    {AccelKind::Char,        '5',       53},
    {AccelKind::Char,        '6',       54},
    {AccelKind::Char,        '7',       55},
    {AccelKind::Char,        '8',       56},
    {AccelKind::Char,        '9',       57},
    {AccelKind::Char,        '%',       37},
    {AccelKind::Char,        '/',       47},
    {AccelKind::Char,        '*',       42},
    {AccelKind::Char,        '-',       45},
    {AccelKind::Char,        '+',       43},
    {AccelKind::Char,        '=',       61},
    {AccelKind::Char,        '.',       46},
}};

// Names for assistive technology where a control has no caption to go by.
struct ControlName {
    ControlId id;
    std::string_view name;
};

inline constexpr std::array<ControlName, 4> kCalcControlNames{{
    // id          name
    {401,          "Stack"},
    {402,          "Entry"},
    {kScroll,      "Stack view"},
    {kBaseGroup,   "Mode"},
}};

// The context menu of both displays.
inline constexpr std::array<EditCommand, 4> kCalcEditMenu{
    EditCommand::Copy, EditCommand::Paste, EditCommand::Undo, EditCommand::Redo,
};
// clang-format on

} // namespace zorbel::res
